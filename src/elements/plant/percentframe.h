// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygon>

// Maps percentages of an element's rectangle to pixels for the vessel elements
// (column mixer, collectors): x from the left edge, mirrored when flipped, y upward
// from the bottom edge. A value left of or above the rectangle is pulled onto the
// edge; one at or past the right or bottom edge is pulled in by the pen width so the
// outline stays visible.
class PercentFrame
{
public:
    PercentFrame(int width, int height, bool xFlip, int penWidth);

    double SX(double x) const;
    double SY(double y) const;
    // The pixel of a percentage point, each coordinate truncated toward zero.
    QPoint Point(double x, double y) const;
    QPolygon Polygon(const QList<QPointF> &points) const;

private:
    int m_width;
    int m_height;
    bool m_xFlip;
    int m_penWidth;
};
