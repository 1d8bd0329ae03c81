// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QPolygon>

class ElementCanvas;

// A slurry box in section on the panel's Color: an open box with a partition at L1
// percent of the inner width and a sump sloping down from it to the right wall,
// SubHPercent of the height deep, filled with slurry (Brush) to WPercent of the depth
// above the sump; walls and partition in Pen. Transparent draws over the parent
// without the background.
class TShlamBox : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(double L1 READ GetL1 WRITE SetL1)
    Q_PROPERTY(double SubHPercent READ GetSubHPercent WRITE SetSubHPercent)
    Q_PROPERTY(double WPercent READ GetWPercent WRITE SetWPercent)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)

public:
    static constexpr int kMargin = 4;

    // The box at a given size, in pixels: partition x, sump top, slurry surface, right
    // wall and bottom.
    struct Shape
    {
        int partition = 0;
        int sumpTop = 0;
        int surface = 0;
        int right = 0;
        int bottom = 0;
        QPolygon Sump() const;
    };
    static Shape ComputeShape(const QSize &size, double l1, double subHPercent, double wPercent);

    explicit TShlamBox(QWidget *parent = nullptr);

    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    double GetL1() const { return m_l1; }
    void SetL1(double value);
    double GetSubHPercent() const { return m_subHPercent; }
    void SetSubHPercent(double value);
    double GetWPercent() const { return m_wPercent; }
    void SetWPercent(double value);
    bool GetTransparent() const { return IsSurfaceTransparent(); }
    void SetTransparent(bool transparent) { SetSurfaceTransparent(transparent); }

    Shape CurrentShape() const { return ComputeShape(size(), m_l1, m_subHPercent, m_wPercent); }

    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    void SetValue(double &stored, double value);
    void DrawSlurry(ElementCanvas &canvas, const Shape &shape) const;
    void DrawWalls(ElementCanvas &canvas, const Shape &shape) const;

    ElementPen *m_pen;
    ElementBrush *m_brush;
    double m_l1 = 30;
    double m_subHPercent = 20;
    double m_wPercent = 30;
};
