// SPDX-License-Identifier: MIT
#include "percentframe.h"

#include "elements/core/pixelmath.h"

PercentFrame::PercentFrame(int width, int height, bool xFlip, int penWidth)
    : m_width(width)
    , m_height(height)
    , m_xFlip(xFlip)
    , m_penWidth(penWidth)
{
}

double PercentFrame::SX(double x) const
{
    // Example with width 200 and pen width 2: x = 25 gives 50, or 150 when flipped; x = 100 gives
    // 200, which is pulled in to 198.
    double v = m_width * x * 0.01;
    if (m_xFlip)
        v = m_width - v;
    if (v < 0)
        v = 0;
    if (v >= m_width)
        v = m_width - m_penWidth;
    return v;
}

double PercentFrame::SY(double y) const
{
    // Example with height 100: y = 30 gives row 70; y = 0 gives 100, which is pulled in by the pen
    // width; y above 100 goes negative and becomes 0.
    double v = m_height - m_height * y * 0.01;
    if (v < 0)
        v = 0;
    if (v >= m_height)
        v = m_height - m_penWidth;
    return v;
}

QPoint PercentFrame::Point(double x, double y) const
{
    return QPoint(TruncPixel(SX(x)), TruncPixel(SY(y)));
}

QPolygon PercentFrame::Polygon(const QList<QPointF> &points) const
{
    QPolygon polygon;
    polygon.reserve(points.size());
    for (const QPointF &p : points)
        polygon << Point(p.x(), p.y());
    return polygon;
}
