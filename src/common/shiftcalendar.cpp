// SPDX-License-Identifier: MIT
#include "shiftcalendar.h"

#include "programstate.h"

namespace {
constexpr int kSecondsPerDay = 24 * 3600;
constexpr int kHalfDayLessOneSecond = 12 * 3600 - 1;
constexpr int kDayLessOneSecond = kSecondsPerDay - 1;

// Whole days and the rest, the rest never negative.
int FloorDiv(int value, int by)
{
    return value / by - (value % by < 0 ? 1 : 0);
}

// The wall-clock moment `seconds` after `moment`: the time of day moves on and the
// carry goes to the date, so an hour put forward or back in between does not count.
QDateTime WallClockAfter(const QDateTime &moment, int seconds)
{
    const int total = moment.time().msecsSinceStartOfDay() / 1000 + seconds;
    const int days = FloorDiv(total, kSecondsPerDay);
    return QDateTime(moment.date().addDays(days), QTime(0, 0).addSecs(total - days * kSecondsPerDay));
}
}

ShiftCalendar::ShiftCalendar(int firstChangeStart, int dateIncrement)
    : m_firstChangeStart(firstChangeStart)
    , m_dateIncrement(dateIncrement)
{
}

ShiftCalendar ShiftCalendar::Current()
{
    const TClientSettings &settings = ClientSettings();
    return ShiftCalendar(settings.FirstChangeStart, settings.DateIncrement);
}

PeriodKind ShiftCalendar::KindOfChoice(int shiftChoice)
{
    switch (shiftChoice) {
    case 1: return PeriodKind::FirstShift;
    case 2: return PeriodKind::SecondShift;
    default: break;
    }
    return PeriodKind::WholeDay;
}

QDateTime ShiftCalendar::StartOf(const QDate &day) const
{
    return WallClockAfter(QDateTime(day.addDays(m_dateIncrement), QTime(0, 0)), m_firstChangeStart * 3600);
}

Period ShiftCalendar::PeriodOf(const QDate &day, PeriodKind kind) const
{
    const QDateTime start = StartOf(day);
    switch (kind) {
    case PeriodKind::FirstShift:
        return {start, WallClockAfter(start, kHalfDayLessOneSecond)};
    case PeriodKind::SecondShift: {
        const QDateTime second = WallClockAfter(start, 12 * 3600);
        return {second, WallClockAfter(second, kHalfDayLessOneSecond)};
    }
    case PeriodKind::WholeDay:
        break;
    }
    return {start, WallClockAfter(start, kDayLessOneSecond)};
}

QDate ShiftCalendar::ShiftDayAt(const QDateTime &moment) const
{
    // The shift day that begins on the moment's own date, moved back or on until its
    // period holds the moment.
    QDate day = moment.date().addDays(-m_dateIncrement - FloorDiv(m_firstChangeStart, 24));
    while (StartOf(day) > moment)
        day = day.addDays(-1);
    while (StartOf(day.addDays(1)) <= moment)
        day = day.addDays(1);
    return day;
}

QDateTime ShiftCalendar::NextShiftDayStart(const QDateTime &moment) const
{
    return StartOf(ShiftDayAt(moment).addDays(1));
}
