// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QSize>
#include <QSizeF>

// The three ways element geometry is given relative to the element's rectangle, each
// ending in pixels truncated toward zero: fractions of the size, percentages (y from
// the top, or upward from the bottom for the elements that measure heights so), and a
// virtual coordinate space of its own scaled to the size. Mirroring turns x into
// width - x (percentages: 100 - x); nothing is mirrored vertically.
namespace ElementCoords {
QPoint Fraction(const QSize &size, double fx, double fy);
QPoint Percent(const QSize &size, double x, double y);
QPoint PercentFromBottom(const QSize &size, double x, double y);
QPoint Virtual(const QSize &size, const QSizeF &virtualSize, double vx, double vy);

inline double Mirror(double x, double width, bool mirrored)
{
    return mirrored ? width - x : x;
}
inline double MirrorPercent(double x, bool mirrored)
{
    return mirrored ? 100 - x : x;
}
}   // namespace ElementCoords
