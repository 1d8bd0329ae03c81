// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QDateTime>

// A period with inclusive bounds.
struct Period
{
    QDateTime start;
    QDateTime end;

    bool Contains(const QDateTime &moment) const { return start <= moment && moment <= end; }
};

// The parts of a shift day a period can cover.
enum class PeriodKind { FirstShift, SecondShift, WholeDay };

// The shift days of the plant. The shift day of a calendar day begins `DateIncrement`
// days after it at `FirstChangeStart` o'clock and lasts 24 wall-clock hours: the first
// shift its first twelve, the second shift the rest. The bounds are the wall-clock
// hours on every day, also when the clocks are put forward or back that night.
class ShiftCalendar
{
public:
    ShiftCalendar(int firstChangeStart, int dateIncrement);
    // The calendar of the settings in force.
    static ShiftCalendar Current();
    // The shift choice 1 (first shift), 2 (second shift) or any other value (the
    // whole shift day) as a period kind.
    static PeriodKind KindOfChoice(int shiftChoice);

    // The period of a kind of the shift day of `day` (only its date counts).
    Period PeriodOf(const QDate &day, PeriodKind kind) const;
    // The shift day whose period holds `moment`: before the shift change of the morning
    // it is the shift day that began the calendar day before.
    QDate ShiftDayAt(const QDateTime &moment) const;
    // When the shift day after the one holding `moment` begins.
    QDateTime NextShiftDayStart(const QDateTime &moment) const;

private:
    QDateTime StartOf(const QDate &day) const;

    int m_firstChangeStart;
    int m_dateIncrement;
};
