// SPDX-License-Identifier: MIT
#include "lookuptable.h"

LookupTable::LookupTable(std::initializer_list<QPointF> points, bool noNegative)
    : m_points(points)
    , m_noNegative(noNegative)
{
}

double LookupTable::Value(double x) const
{
    if (m_points.isEmpty() || Count() > kMaxPoints)
        return 0;
    const double y = Interpolate(x);
    return (m_noNegative && y < 0) ? 0 : y;
}

double LookupTable::Interpolate(double x) const
{
    // One point gives a flat curve, and two give the line through them, extrapolated on both sides
    // without the search below.
    if (Count() == 1)
        return m_points[0].y();
    if (Count() == 2)
        return Line(0, 1, x);
    // An exact hit returns that point's y; with duplicate x values, the first in order wins.
    for (const QPointF &point : m_points) {
        if (point.x() == x)
            return point.y();
    }
    // first is the nearest point above x and second the nearest below, and Line interpolates
    // between them.
    int first = NearestAbove(x);
    int second = NearestBelow(x);
    if (first < 0 && second < 0)
        return 0;   // x is not a number
    if (first < 0) {
        // Beyond the top end: the highest point and the next one below it.
        first = second;
        second = NearestBelow(m_points[first].x());
    } else if (second < 0) {
        // Below the bottom end: the lowest point and the next one above it.
        second = NearestAbove(m_points[first].x());
    }
    // second stays -1 when all the nearest points share one x: with (5,1), (5,2), (5,3) and x = 7,
    // the result is the first point's y, 1.
    return second < 0 ? m_points[first].y() : Line(first, second, x);
}

int LookupTable::NearestAbove(double x) const
{
    int found = -1;
    for (int i = 0; i < Count(); ++i) {
        const double px = m_points[i].x();
        if (px > x && (found < 0 || px < m_points[found].x()))
            found = i;
    }
    return found;
}

int LookupTable::NearestBelow(double x) const
{
    int found = -1;
    for (int i = 0; i < Count(); ++i) {
        const double px = m_points[i].x();
        if (px < x && (found < 0 || px > m_points[found].x()))
            found = i;
    }
    return found;
}

double LookupTable::Line(int first, int second, double x) const
{
    const QPointF a = m_points[first];
    const QPointF b = m_points[second];
    // Two points with the same x would divide by zero, so the first one's y is taken.
    if (a.x() == b.x())
        return a.y();
    // Example with (0,0), (2,6), (100,15) at x = -1: the points (0,0) and (2,6) give 0 + (-1) * 6
    // / 2 = -3, which NoNegative turns into 0.
    return a.y() + (x - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
}
