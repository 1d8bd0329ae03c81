// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QDateTime>

// A period with inclusive bounds.
struct Period
{
    QDateTime start;
    QDateTime end;
};

// The shift period of a calendar day: shift 1 the first shift, 2 the second, any other
// value the whole shift day, which begins `dateIncrement` days after `date` at
// `firstChangeStart` o'clock.
Period ShiftPeriod(const QDate &date, int shift, int firstChangeStart, int dateIncrement);
