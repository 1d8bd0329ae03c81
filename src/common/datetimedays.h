// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>

// Moments held as days since 1899-12-30 00:00 local time, the fraction being the time
// of day; one minute is 1/1440, one second 1/86400.
constexpr double kOneMinute = 1.0 / 1440.0;
constexpr double kOneSecond = 1.0 / 86400.0;

// An invalid moment gives 0, the zero moment.
double DateTimeToDays(const QDateTime &moment);
// Rounded to the nearest millisecond, so that sums of spans land on whole seconds. A
// count that is not finite or lies beyond any calendar gives the zero moment.
QDateTime DaysToDateTime(double days);
double NowDays();
// The zero moment, 1899-12-30 00:00.
QDateTime ZeroDateTime();
