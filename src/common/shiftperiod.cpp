// SPDX-License-Identifier: MIT
#include "shiftperiod.h"

namespace {
constexpr qint64 kHalfDayLessOneSecond = 11 * 3600 + 59 * 60 + 59;
constexpr qint64 kDayLessOneSecond = 23 * 3600 + 59 * 60 + 59;
}

Period ShiftPeriod(const QDate &date, int shift, int firstChangeStart, int dateIncrement)
{
    QDateTime start(date.addDays(dateIncrement), QTime(0, 0));
    start = start.addSecs(qint64(firstChangeStart) * 3600);
    if (shift == 1)
        return {start, start.addSecs(kHalfDayLessOneSecond)};
    if (shift == 2) {
        start = start.addSecs(12 * 3600);
        return {start, start.addSecs(kHalfDayLessOneSecond)};
    }
    return {start, start.addSecs(kDayLessOneSecond)};
}
