// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <cmath>

// Sample times as whole milliseconds since 1899-12-30, so that the ten-second fill
// steps, the five-minute gap and the one-minute cursor steps compare exactly.
constexpr qint64 kMsPerDay = 86400000;

inline qint64 DaysToMs(double days)
{
    return std::llround(days * double(kMsPerDay));
}
inline double MsToDays(qint64 ms)
{
    return double(ms) / double(kMsPerDay);
}
