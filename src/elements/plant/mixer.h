// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QPainterPath>

class ElementCanvas;

// An open stirred tank: walls (Pen) with rounded bottom corners on the Brush
// background, the liquid (WaterColor) up to WaterLevel, and a stirrer (RotorPen) of
// BladeCount blades turned by Alpha, each a spoke from the hub with a crossbar of
// angular width Beta at its tip. Lengths are percentages of the smaller side.
class TMixer : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int RotorCenterTop READ GetRotorCenterTop WRITE SetRotorCenterTop)
    Q_PROPERTY(double RotorR1 READ GetRotorR1 WRITE SetRotorR1)
    Q_PROPERTY(double RotorR2 READ GetRotorR2 WRITE SetRotorR2)
    Q_PROPERTY(double Beta READ GetBeta WRITE SetBeta)
    Q_PROPERTY(int Alpha READ GetAlpha WRITE SetAlpha)
    Q_PROPERTY(double WaterLevel READ GetWaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(double WallBottomR READ GetWallBottomR WRITE SetWallBottomR)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(int WaterColor READ GetWaterColor WRITE SetWaterColor)
    Q_PROPERTY(ElementPen *RotorPen READ GetRotorPen WRITE SetRotorPen)
    Q_PROPERTY(int BladeCount READ GetBladeCount WRITE SetBladeCount)

public:
    explicit TMixer(QWidget *parent = nullptr);

    int GetRotorCenterTop() const { return m_rotorCenterTop; }
    void SetRotorCenterTop(int value);
    double GetRotorR1() const { return m_rotorR1; }
    void SetRotorR1(double value);
    double GetRotorR2() const { return m_rotorR2; }
    void SetRotorR2(double value);
    double GetBeta() const { return m_beta; }
    void SetBeta(double value);
    int GetAlpha() const { return m_alpha; }
    void SetAlpha(int value);
    double GetWaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double value);
    double GetWallBottomR() const { return m_wallBottomR; }
    void SetWallBottomR(double value);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    int GetWaterColor() const { return m_waterColor; }
    void SetWaterColor(int value);
    ElementPen *GetRotorPen() const { return m_rotorPen; }
    void SetRotorPen(ElementPen *pen);
    int GetBladeCount() const { return m_bladeCount; }
    void SetBladeCount(int value);

    // A length in percent of the smaller side, in pixels.
    double CalcVal(double percent) const;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    template <class Value>
    void SetValue(Value &stored, const Value &value);
    // The inside of the walls, with the rounded bottom corners.
    QPainterPath Interior() const;
    void DrawLiquid(QPainter &painter) const;
    void DrawWalls(ElementCanvas &canvas) const;
    void DrawStirrer(ElementCanvas &canvas) const;

    ElementPen *m_pen;
    ElementBrush *m_brush;
    ElementPen *m_rotorPen;
    int m_rotorCenterTop = 30;
    double m_rotorR1 = 5;
    double m_rotorR2 = 25;
    double m_beta = 30;
    int m_alpha = 0;
    double m_waterLevel = 80;
    double m_wallBottomR = 5;
    int m_waterColor;
    int m_bladeCount = 4;
};
