// SPDX-License-Identifier: MIT
#include "chartmath.h"

#include <cmath>

namespace {
constexpr double kTieTolerance = 1e-6;
constexpr double kSecondsPerDay = 86400.0;
}

// For example, 2.5 goes to 2 and 3.5 to 4, since only an even floor is kept. Values away from a
// tie use std::round.
double RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    if (std::fabs(value - floor - 0.5) < kTieTolerance)
        return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    return std::round(value);
}

double SecondsBetween(double fromDays, double toDays)
{
    // Days times 86400 give seconds. Rounding the thousandfold value and then dividing by 1000
    // keeps exactly three decimal places.
    return std::round((toDays - fromDays) * kSecondsPerDay * 1000.0) / 1000.0;
}
