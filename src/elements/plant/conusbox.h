// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QPolygon>

class ElementCanvas;

// A box with a conical bottom and an outlet (DownW wide), on BackColor: the cone starts
// at ConusH and is symmetric, or with HalfConus has one vertical side (on the left when
// XFlip). Liquid (WaterColor) fills it up to WaterH, in the box or in the cone; the
// empty part of the vessel shows the panel Color. Heights are percentages of the
// height from the bottom, widths percentages of the width. The outline along the top
// edge and the line between box and cone show only when ShowTopLine and ShowConusTop
// ask for them.
class TConusBox : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int BackColor READ GetBackColor WRITE SetBackColor)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(int WaterColor READ GetWaterColor WRITE SetWaterColor)
    Q_PROPERTY(int ConusH READ GetConusH WRITE SetConusH)
    Q_PROPERTY(bool ShowTopLine READ GetShowTopLine WRITE SetShowTopLine)
    Q_PROPERTY(bool ShowConusTop READ GetShowConusTop WRITE SetShowConusTop)
    Q_PROPERTY(int DownW READ GetDownW WRITE SetDownW)
    Q_PROPERTY(int WaterH READ GetWaterH WRITE SetWaterH)
    Q_PROPERTY(bool HalfConus READ GetHalfConus WRITE SetHalfConus)
    Q_PROPERTY(bool XFlip READ GetXFlip WRITE SetXFlip)

public:
    explicit TConusBox(QWidget *parent = nullptr);

    int GetBackColor() const { return m_backColor; }
    void SetBackColor(int value);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    int GetWaterColor() const { return m_waterColor; }
    void SetWaterColor(int value);
    int GetConusH() const { return m_conusH; }
    void SetConusH(int value);
    bool GetShowTopLine() const { return m_showTopLine; }
    void SetShowTopLine(bool value);
    bool GetShowConusTop() const { return m_showConusTop; }
    void SetShowConusTop(bool value);
    int GetDownW() const { return m_downW; }
    void SetDownW(int value);
    int GetWaterH() const { return m_waterH; }
    void SetWaterH(int value);
    bool GetHalfConus() const { return m_halfConus; }
    void SetHalfConus(bool value);
    bool GetXFlip() const { return m_xFlip; }
    void SetXFlip(bool value);

    double CalcXVal(double percent) const { return percent * width() * 0.01; }
    double CalcYVal(double percent) const { return percent * height() * 0.01; }

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    template <class Value>
    void SetValue(Value &stored, const Value &value);
    // The cone, from the box bottom down to the outlet.
    QPolygon Cone() const;
    // The liquid inside the cone, for a level below the cone top.
    QPolygon ConeLiquid() const;
    // Hides the line between box and cone under the colour on both sides of it.
    void HideConusTop(ElementCanvas &canvas, int color) const;

    ElementPen *m_pen;
    int m_backColor;
    int m_waterColor;
    int m_conusH = 80;
    bool m_showTopLine = false;
    bool m_showConusTop = false;
    int m_downW = 10;
    int m_waterH = 40;
    bool m_halfConus = false;
    bool m_xFlip = false;
};
