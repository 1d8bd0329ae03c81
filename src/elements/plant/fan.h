// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QPointF>
#include <QPolygon>

// A fan or impeller seen along its axis: a round casing (CirclePen, CircleBrush) on the
// panel Color and BladeCount pointed blades (RotorColor) turned by RotorAlpha degrees
// counter-clockwise, each BladeWidth percent of the height wide and BladeLength percent
// of half the width long, ending in a point EdgeLength percent of its length long.
class TFan : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementBrush *CircleBrush READ GetCircleBrush WRITE SetCircleBrush)
    Q_PROPERTY(ElementPen *CirclePen READ GetCirclePen WRITE SetCirclePen)
    Q_PROPERTY(int RotorColor READ GetRotorColor WRITE SetRotorColor)
    Q_PROPERTY(int BladeCount READ GetBladeCount WRITE SetBladeCount)
    Q_PROPERTY(int RotorAlpha READ GetRotorAlpha WRITE SetRotorAlpha)
    Q_PROPERTY(int BladeWidth READ GetBladeWidth WRITE SetBladeWidth)
    Q_PROPERTY(int BladeLength READ GetBladeLength WRITE SetBladeLength)
    Q_PROPERTY(int EdgeLength READ GetEdgeLength WRITE SetEdgeLength)

public:
    explicit TFan(QWidget *parent = nullptr);

    ElementBrush *GetCircleBrush() const { return m_circleBrush; }
    void SetCircleBrush(ElementBrush *brush);
    ElementPen *GetCirclePen() const { return m_circlePen; }
    void SetCirclePen(ElementPen *pen);
    int GetRotorColor() const { return m_rotorColor; }
    void SetRotorColor(int value);
    int GetBladeCount() const { return m_bladeCount; }
    // Kept within 0..32.
    void SetBladeCount(int value);
    int GetRotorAlpha() const { return m_rotorAlpha; }
    void SetRotorAlpha(int value);
    int GetBladeWidth() const { return m_bladeWidth; }
    // Kept within 1..100.
    void SetBladeWidth(int value);
    int GetBladeLength() const { return m_bladeLength; }
    // Kept within 1..100.
    void SetBladeLength(int value);
    int GetEdgeLength() const { return m_edgeLength; }
    // Kept within 1..90.
    void SetEdgeLength(int value);

    // The point turned about the origin by `angle` radians (counter-clockwise with y
    // upward).
    static QPointF RotatePoint(const QPointF &point, double angle);
    // The blades as drawn, in pixels.
    QList<QPolygon> Blades() const;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    void SetClamped(int &stored, int value, int low, int high);

    ElementBrush *m_circleBrush;
    ElementPen *m_circlePen;
    int m_rotorColor;
    int m_bladeCount = 3;
    int m_rotorAlpha = 0;
    int m_bladeWidth = 10;
    int m_bladeLength = 98;
    int m_edgeLength = 20;
};
