// SPDX-License-Identifier: MIT
#include "elementcoords.h"

#include "pixelmath.h"

namespace ElementCoords {

QPoint Fraction(const QSize &size, double fx, double fy)
{
    // Example: a width of 250 with fx 0.5 gives x 125; fractions give 0.5, not 50.
    return QPoint(TruncPixel(size.width() * fx), TruncPixel(size.height() * fy));
}

QPoint Percent(const QSize &size, double x, double y)
{
    return QPoint(TruncPixel(size.width() * x / 100), TruncPixel(size.height() * y / 100));
}

QPoint PercentFromBottom(const QSize &size, double x, double y)
{
    // y is measured up from the bottom: a height of 200 with y 25 gives 200 - 50 = 150.
    return QPoint(TruncPixel(size.width() * x / 100), TruncPixel(size.height() - size.height() * y / 100));
}

QPoint Virtual(const QSize &size, const QSizeF &virtualSize, double vx, double vy)
{
    // A non-positive virtual extent gives a scale of 0, collapsing that axis to 0 instead of
    // dividing by zero.
    const double sx = virtualSize.width() > 0 ? size.width() / virtualSize.width() : 0;
    const double sy = virtualSize.height() > 0 ? size.height() / virtualSize.height() : 0;
    return QPoint(TruncPixel(vx * sx), TruncPixel(vy * sy));
}

}   // namespace ElementCoords
