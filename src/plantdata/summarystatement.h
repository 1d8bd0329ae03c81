// SPDX-License-Identifier: MIT
#pragma once

#include "common/shiftcalendar.h"

#include <QDate>
#include <QString>

// The four intervals of the hydrocyclone summary for a chosen day: the two shifts, the
// whole shift day and the month from the start of its first shift day to the end of the
// chosen shift day.
struct SvodPeriods
{
    Period shift1;
    Period shift2;
    Period day;
    Period month;
};

SvodPeriods SvodTablePeriods(const QDate &day, const ShiftCalendar &calendar);

// One row of the summary: number, interval name, working time under load (C1), without
// load (C2) and in total (C3) as "HH:MM" from the count of one-minute rows, and the coal
// weighed in, tonnes (C4). The bounds are taken to whole hours.
QString SvodRowSelect(int number, const QString &name, const Period &period);

// The four rows "Смена 1", "Смена 2", "За сутки", "С начала месяца" in one statement.
QString SvodStatement(const SvodPeriods &periods);
