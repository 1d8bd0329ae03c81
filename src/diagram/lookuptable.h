// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointF>

#include <initializer_list>

// A curve given by up to 99 points (x, y) in any order, read by piecewise linear
// interpolation between the points that enclose x and linear extrapolation beyond the
// ends through the two nearest points. With NoNegative a result below 0 reads as 0.
// An empty table, or one of 100 points and more, reads 0 everywhere.
class LookupTable
{
public:
    static constexpr int kMaxPoints = 99;

    LookupTable() = default;
    LookupTable(std::initializer_list<QPointF> points, bool noNegative);

    void Add(double x, double y) { m_points.append(QPointF(x, y)); }
    int Count() const { return int(m_points.size()); }
    bool GetNoNegative() const { return m_noNegative; }
    void SetNoNegative(bool noNegative) { m_noNegative = noNegative; }

    double Value(double x) const;

private:
    double Interpolate(double x) const;
    // Index of the point nearest to x from strictly above (or below), first found on
    // ties; -1 when there is none.
    int NearestAbove(double x) const;
    int NearestBelow(double x) const;
    double Line(int first, int second, double x) const;

    QList<QPointF> m_points;
    bool m_noNegative = false;
};
