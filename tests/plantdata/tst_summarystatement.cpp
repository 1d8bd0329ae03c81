// SPDX-License-Identifier: MIT
#include "plantdata/summarystatement.h"

#include <QtTest>

// Checks the shift, day and month bounds that SvodTablePeriods returns for a date and shift
// calendar, and the select text that SvodRowSelect builds for one row of the summary.
class tst_SummaryStatement : public QObject
{
    Q_OBJECT

private slots:
    void periods_data();
    void periods();
    void boundsAreWholeHours();
    void intervalNameLiteral_data();
    void intervalNameLiteral();
};

namespace {
// Parses the fixed "yyyy-MM-dd HH:mm:ss" form used in the tables below; text in any other form
// gives an invalid QDateTime, so a mistyped bound fails its comparison.
QDateTime At(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
}

void tst_SummaryStatement::periods_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("firstChangeStart");
    QTest::addColumn<int>("dateIncrement");
    // shift 1, shift 2, day, month: start and end each
    QTest::addColumn<QStringList>("bounds");

    // Shifts start at 07:00 with no day offset: shift 1 runs 07:00 to 18:59:59 and shift 2 runs
    // 19:00 to 06:59:59 the next morning. The day covers both shifts, and the month starts on the
    // 1st at 07:00 and ends with this day.
    QTest::newRow("defaults") << QDate(2009, 1, 7) << 7 << 0
                              << QStringList{"2009-01-07 07:00:00", "2009-01-07 18:59:59", "2009-01-07 19:00:00",
                                             "2009-01-08 06:59:59", "2009-01-07 07:00:00", "2009-01-08 06:59:59",
                                             "2009-01-01 07:00:00", "2009-01-08 06:59:59"};
    // The increment of -1 moves every bound back one day, the month start as well, so it falls on
    // 2008-12-31 07:00 and not on the 1st.
    QTest::newRow("one day earlier") << QDate(2009, 1, 7) << 7 << -1
                                     << QStringList{"2009-01-06 07:00:00", "2009-01-06 18:59:59", "2009-01-06 19:00:00",
                                                    "2009-01-07 06:59:59", "2009-01-06 07:00:00", "2009-01-07 06:59:59",
                                                    "2008-12-31 07:00:00", "2009-01-07 06:59:59"};
    // On the first of the month the month and day periods start at the same moment.
    QTest::newRow("first of the month") << QDate(
        2009, 3, 1) << 7 << 0 << QStringList{"2009-03-01 07:00:00", "2009-03-01 18:59:59", "2009-03-01 19:00:00",
                                             "2009-03-02 06:59:59", "2009-03-01 07:00:00", "2009-03-02 06:59:59",
                                             "2009-03-01 07:00:00", "2009-03-02 06:59:59"};
    // A first shift at 08:00 moves every bound by an hour, and the day that begins on 31 December
    // ends in the next year at 2010-01-01 07:59:59.
    QTest::newRow("shift day from 8") << QDate(
        2009, 12, 31) << 8 << 0 << QStringList{"2009-12-31 08:00:00", "2009-12-31 19:59:59", "2009-12-31 20:00:00",
                                               "2010-01-01 07:59:59", "2009-12-31 08:00:00", "2010-01-01 07:59:59",
                                               "2009-12-01 08:00:00", "2010-01-01 07:59:59"};
}

void tst_SummaryStatement::periods()
{
    QFETCH(QDate, day);
    QFETCH(int, firstChangeStart);
    QFETCH(int, dateIncrement);
    QFETCH(QStringList, bounds);

    const SvodPeriods p = SvodTablePeriods(day, ShiftCalendar(firstChangeStart, dateIncrement));
    const QList<QDateTime> actual{p.shift1.start, p.shift1.end, p.shift2.start, p.shift2.end,
                                  p.day.start,    p.day.end,    p.month.start,  p.month.end};
    // The bounds list follows the order of actual: shift 1, shift 2, day, month, each as a start
    // and an end.
    for (qsizetype i = 0; i < bounds.size(); ++i)
        QCOMPARE(actual[i], At(bounds[i]));
}

void tst_SummaryStatement::boundsAreWholeHours()
{
    // Bounds given with minutes and seconds are widened to whole hours: 07:30:15 falls back to
    // 07:00:00, and 08:10:20 is pushed out to 08:59:59.
    const QString row = SvodRowSelect(1, QStringLiteral("x"), {At("2009-01-07 07:30:15"), At("2009-01-07 08:10:20")});
    QVERIFY(row.contains(QLatin1String("RecMoment >= '2009-01-07 07:00:00' and RecMoment <= '2009-01-07 08:59:59'")));
    QVERIFY(!row.contains(QLatin1String("07:30")));
    QVERIFY(!row.contains(QLatin1String("08:10")));
}

void tst_SummaryStatement::intervalNameLiteral_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("literal");
    // A plain name is quoted as it stands.
    QTest::newRow("plain") << QStringLiteral("Смена 1") << QStringLiteral("'Смена 1' as time_name");
    // Each single quote, double quote and backslash gets a backslash in front of it.
    QTest::newRow("quotes and backslash")
        << QStringLiteral("a'b\"c\\d") << QStringLiteral("'a\\'b\\\"c\\\\d' as time_name");
    // An empty name becomes NULL, not an empty quoted string.
    QTest::newRow("empty") << QString() << QStringLiteral("NULL as time_name");
}

void tst_SummaryStatement::intervalNameLiteral()
{
    QFETCH(QString, name);
    QFETCH(QString, literal);
    const QString row = SvodRowSelect(2, name, {At("2009-01-07 07:00:00"), At("2009-01-07 18:59:59")});
    // The row must start with "select <number> as NPP, " followed directly by the name literal; on
    // failure the whole statement is printed.
    QVERIFY2(row.startsWith(QStringLiteral("select 2 as NPP, ") + literal), qPrintable(row));
}

QTEST_APPLESS_MAIN(tst_SummaryStatement)
#include "tst_summarystatement.moc"
