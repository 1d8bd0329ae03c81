// SPDX-License-Identifier: MIT
#include "pixelmath.h"

#include <cmath>

namespace {
// Far outside any surface, yet far from the integer limits so that sums stay valid.
constexpr double kPixelLimit = 1.0e7;

double Bounded(double value)
{
    if (std::isnan(value))
        return 0;
    if (value > kPixelLimit)
        return kPixelLimit;
    if (value < -kPixelLimit)
        return -kPixelLimit;
    return value;
}
}

int TruncPixel(double value)
{
    return static_cast<int>(std::trunc(Bounded(value)));
}

int RoundPixel(double value)
{
    return static_cast<int>(std::nearbyint(Bounded(value)));
}

int TruncExact(double value)
{
    return TruncPixel(std::round(value * 1e6) / 1e6);
}

int BoundedPixels(int value)
{
    return TruncPixel(value);
}
