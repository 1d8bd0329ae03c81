// SPDX-License-Identifier: MIT
#include "datetimedays.h"

#include <cmath>

namespace {
constexpr qint64 kMsPerDay = 86400000;
// Day counts beyond this (hundreds of millions of years) name no moment; they come only
// from damaged data and read as the zero moment, like counts that are not finite.
constexpr double kMaxDays = 1e11;

qint64 EpochJulianDay()
{
    return QDate(1899, 12, 30).toJulianDay();
}
}

double DateTimeToDays(const QDateTime &moment)
{
    if (!moment.isValid())
        return 0.0;
    const qint64 day = moment.date().toJulianDay() - EpochJulianDay();
    return double(day) + double(moment.time().msecsSinceStartOfDay()) / double(kMsPerDay);
}

QDateTime DaysToDateTime(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > kMaxDays)
        return ZeroDateTime();
    // Negative values keep the time of day as a positive fraction after the whole days.
    const double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * double(kMsPerDay));
    qint64 day = qint64(whole);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        day += days < 0 ? -1 : 1;
    }
    return QDateTime(QDate::fromJulianDay(EpochJulianDay() + day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

double NowDays()
{
    return DateTimeToDays(QDateTime::currentDateTime());
}

QDateTime ZeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}
