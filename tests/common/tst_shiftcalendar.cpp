// SPDX-License-Identifier: MIT
#include "common/formatdatetime.h"
#include "common/shiftcalendar.h"

#include <QtTest>

#include <ctime>

// Shift periods are wall-clock hours on every day, also on the days the clocks are put
// forward or back (run in a zone with daylight saving and in one without), and the
// shift day running at a moment is the one whose period holds it.
class tst_ShiftCalendar : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, so a zone set by UseZone never reaches the next test or row.
    void cleanup();
    void periods_data();
    void periods();
    void choices_data();
    void choices();
    void shiftDayAt_data();
    void shiftDayAt();

private:
    // Sets TZ and then calls tzset, so the local-time conversions of QDateTime read the new zone;
    // the order matters because tzset reads TZ when it is called.
    static void UseZone(const QByteArray &zone);
};

namespace {
QString Text(const QDateTime &moment)
{
    // Formats with the program's own FormatDateTime pattern, which lays out the same fields as the
    // pattern At parses, so the expected strings of the rows compare as wall-clock text.
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), moment);
}

QDateTime At(const QString &text)
{
    // Parses a wall-clock text as local time in the zone set by UseZone; a text that does not fit
    // the pattern gives an invalid QDateTime.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// "yyyy-mm-dd hh:00:00" `hours` after 00:00 of `day`, counted on the wall clock.
QString WallHour(const QDate &day, int hours, const char *minutesSeconds)
{
    // Floor division of hours by 24, also for negative hours: 31 gives 1 day and hour 7; -1 gives
    // -((23 + 1) / 24) = -1 day and hour 23; -24 gives -1 day and hour 0.
    const int days = hours >= 0 ? hours / 24 : -((23 - hours) / 24);
    // The day is moved by whole calendar days and the rest is padded to two digits, so the clock
    // change is never counted: day 28 March with 7 + 23 = 30 hours gives "2026-03-29 06" plus the
    // suffix.
    return QStringLiteral("%1 %2%3")
        .arg(day.addDays(days).toString(Qt::ISODate))
        .arg(hours - days * 24, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(minutesSeconds));
}
}

void tst_ShiftCalendar::UseZone(const QByteArray &zone)
{
    // TZ must be set before tzset, which reads it.
    qputenv("TZ", zone);
    tzset();
}

void tst_ShiftCalendar::cleanup()
{
    // With TZ unset, tzset returns to the system's own zone.
    qunsetenv("TZ");
    tzset();
}

void tst_ShiftCalendar::periods_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("firstChangeStart");
    // How many calendar days the first change of a shift day lies from that shift day's date: 0
    // for the same date, -1 for the date before.
    QTest::addColumn<int>("dateIncrement");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    // Clocks go forward in the night to 29 March and back in the night to 25 October
    // in Berlin; Moscow keeps its time all year.
    const QList<QDate> days = {QDate(2026, 3, 29), QDate(2026, 10, 25), QDate(2026, 3, 28), QDate(2026, 10, 24)};
    // Berlin has both clock changes in 2026 and Moscow none; the days before each change are
    // listed too, because their second shift runs through the night of the change.
    for (const QByteArray &zone : {QByteArray("Europe/Berlin"), QByteArray("Europe/Moscow")}) {
        for (const QDate &day : days) {
            for (const int hour : {7, 8}) {
                // With -1 the shift day carries the next date: shift day 29 March then begins on
                // 28 March at the given hour.
                for (const int increment : {0, -1}) {
                    const QDate first = day.addDays(increment);
                    const QString name = QStringLiteral("%1 %2 from %3 h%4")
                                             .arg(QLatin1String(zone), day.toString(Qt::ISODate))
                                             .arg(hour)
                                             .arg(increment ? QStringLiteral(", a day earlier") : QString());
                    // A first shift covers twelve wall-clock hours: from 7 on 29 March it runs
                    // 07:00:00 to 18:59:59, although in Berlin the clocks skipped an hour earlier
                    // that night.
                    QTest::newRow(qPrintable(name + QStringLiteral(", first shift")))
                        << zone << day << hour << increment << int(PeriodKind::FirstShift)
                        << WallHour(first, hour, ":00:00") << WallHour(first, hour + 11, ":59:59");
                    // The second shift ends just before the next day's change: from 7 on 28 March
                    // it runs 2026-03-28 19:00:00 to 2026-03-29 06:59:59, so it is one real hour
                    // short in Berlin and one hour long on 24 October.
                    QTest::newRow(qPrintable(name + QStringLiteral(", second shift")))
                        << zone << day << hour << increment << int(PeriodKind::SecondShift)
                        << WallHour(first, hour + 12, ":00:00") << WallHour(first, hour + 23, ":59:59");
                    QTest::newRow(qPrintable(name + QStringLiteral(", whole day")))
                        << zone << day << hour << increment << int(PeriodKind::WholeDay)
                        << WallHour(first, hour, ":00:00") << WallHour(first, hour + 23, ":59:59");
                }
            }
        }
    }
    // With the change at midnight the shift day is the calendar day, even when that day is 23 real
    // hours long.
    QTest::newRow("shift day from midnight") << QByteArray("Europe/Berlin") << QDate(2026, 3, 29) << 0 << 0
                                             << int(PeriodKind::WholeDay) << "2026-03-29 00:00:00"
                                             << "2026-03-29 23:59:59";
    // An hour past 23 is not clamped: 31 hours after 7 January is 8 January 07:00, and the first
    // shift ends at hour 31 + 11 = 42, that is 18:59:59.
    QTest::newRow("hour beyond the day") << QByteArray("Europe/Moscow") << QDate(2009, 1, 7) << 31 << 0
                                         << int(PeriodKind::FirstShift) << "2009-01-08 07:00:00"
                                         << "2009-01-08 18:59:59";
}

void tst_ShiftCalendar::periods()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    QFETCH(int, firstChangeStart);
    QFETCH(int, dateIncrement);
    QFETCH(int, kind);
    QFETCH(QString, start);
    QFETCH(QString, end);

    UseZone(zone);
    // A fresh calendar per row, built after UseZone, so it works in that row's zone.
    const Period period = ShiftCalendar(firstChangeStart, dateIncrement).PeriodOf(day, PeriodKind(kind));
    // Compared as wall-clock text, so a bound shifted by the clock change shows up as a wrong
    // hour.
    QCOMPARE(Text(period.start), start);
    QCOMPARE(Text(period.end), end);
    // The bounds are moments the local clock really shows.
    QVERIFY(period.start.isValid() && period.end.isValid());
}

void tst_ShiftCalendar::choices_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("kind");
    // Choices 1 to 3 are the entries of the shift list, in that order.
    QTest::newRow("first shift") << 1 << int(PeriodKind::FirstShift);
    QTest::newRow("second shift") << 2 << int(PeriodKind::SecondShift);
    QTest::newRow("both shifts") << 3 << int(PeriodKind::WholeDay);
    // A typed text (0) and no choice (-1) both fall back to the whole shift day.
    QTest::newRow("typed text") << 0 << int(PeriodKind::WholeDay);
    QTest::newRow("nothing chosen") << -1 << int(PeriodKind::WholeDay);
}

void tst_ShiftCalendar::choices()
{
    QFETCH(int, choice);
    QFETCH(int, kind);
    // Both sides are compared as int, so a wrong kind prints as a number.
    QCOMPARE(int(ShiftCalendar::KindOfChoice(choice)), kind);
}

void tst_ShiftCalendar::shiftDayAt_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("firstChangeStart");
    QTest::addColumn<int>("dateIncrement");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QDate>("shiftDay");
    QTest::addColumn<QString>("nextStart");

    const QByteArray berlin("Europe/Berlin");
    // With the change at 7, 03:00 on 13 December still belongs to the second shift of 12 December,
    // and the next shift day starts four hours later.
    QTest::newRow("night: the day before") << berlin << 7 << 0 << "2026-12-13 03:00:00" << QDate(2026, 12, 12)
                                           << "2026-12-13 07:00:00";
    QTest::newRow("a second before the change") << berlin << 7 << 0 << "2026-12-13 06:59:59" << QDate(2026, 12, 12)
                                                << "2026-12-13 07:00:00";
    // The change itself already belongs to the new shift day: a period's start is inside it.
    QTest::newRow("at the change") << berlin << 7 << 0 << "2026-12-13 07:00:00" << QDate(2026, 12, 13)
                                   << "2026-12-14 07:00:00";
    QTest::newRow("evening") << berlin << 7 << 0 << "2026-12-13 23:30:00" << QDate(2026, 12, 13)
                             << "2026-12-14 07:00:00";
    QTest::newRow("change at 8") << berlin << 8 << 0 << "2026-12-13 07:30:00" << QDate(2026, 12, 12)
                                 << "2026-12-13 08:00:00";
    // With the shift day named after the next date, from 13 December 07:00 on it is shift day 14
    // December, and the following one starts on 14 December 07:00.
    QTest::newRow("a day earlier") << berlin << 7 << -1 << "2026-12-13 07:00:00" << QDate(2026, 12, 14)
                                   << "2026-12-14 07:00:00";
    // 03:30 comes right after the skipped hour of 29 March; the moment still belongs to shift day
    // 28 March.
    QTest::newRow("after the clocks went forward") << berlin << 7 << 0 << "2026-03-29 03:30:00"
                                                   << QDate(2026, 3, 28) << "2026-03-29 07:00:00";
    // The last second before the change, after the hour on 25 October was repeated; shift day 24
    // October is then 25 real hours long.
    QTest::newRow("after the clocks went back") << berlin << 7 << 0 << "2026-10-25 06:59:59" << QDate(2026, 10, 24)
                                                << "2026-10-25 07:00:00";
    QTest::newRow("Moscow") << QByteArray("Europe/Moscow") << 7 << 0 << "2026-03-29 07:00:00" << QDate(2026, 3, 29)
                            << "2026-03-30 07:00:00";
}

void tst_ShiftCalendar::shiftDayAt()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, firstChangeStart);
    QFETCH(int, dateIncrement);
    QFETCH(QString, moment);
    QFETCH(QDate, shiftDay);
    QFETCH(QString, nextStart);

    UseZone(zone);
    const ShiftCalendar calendar(firstChangeStart, dateIncrement);
    // The three answers must agree: the day found, a whole-day period that holds the moment, and
    // the start of the following shift day.
    QCOMPARE(calendar.ShiftDayAt(At(moment)), shiftDay);
    QVERIFY(calendar.PeriodOf(shiftDay, PeriodKind::WholeDay).Contains(At(moment)));
    QCOMPARE(Text(calendar.NextShiftDayStart(At(moment))), nextStart);
}

// No application object is made, as the calendar needs none.
QTEST_APPLESS_MAIN(tst_ShiftCalendar)
#include "tst_shiftcalendar.moc"
