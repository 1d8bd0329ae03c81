// SPDX-License-Identifier: MIT
#include "trendchart/leveltable.h"

#include <QTest>

// Data-driven Qt tests for LevelTable, a grid of cells addressed by series and slot. Across the
// cases, series 0..15 and slots 0..2999 act as the valid range, and writes or reads outside it are
// ignored.
class tst_LevelTable : public QObject
{
    Q_OBJECT

private slots:
    void mergeSamples_data();
    void mergeSamples();
    void alarmSticks();
    void shownValue_data();
    void shownValue();
    void resetSeries();
    void scan_data();
    void scan();
};

void tst_LevelTable::mergeSamples_data()
{
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<bool>("hasRange");

    // A single sample sets only Lo: Hi stays 0 and HasRange stays false until a second, different
    // value arrives. The "repeated" row shows that an equal value opens no range.
    QTest::newRow("single") << QList<double>{5} << 5.0 << 0.0 << false;
    QTest::newRow("lower second") << QList<double>{5, 3} << 3.0 << 5.0 << true;
    QTest::newRow("higher second") << QList<double>{5, 7} << 5.0 << 7.0 << true;
    QTest::newRow("repeated") << QList<double>{5, 5} << 5.0 << 0.0 << false;
    QTest::newRow("inside range") << QList<double>{5, 7, 6} << 5.0 << 7.0 << true;
    QTest::newRow("widens both ways") << QList<double>{3, 5, 1, 9, 4} << 1.0 << 9.0 << true;
    QTest::newRow("negative and zero") << QList<double>{0, -2} << -2.0 << 0.0 << true;
    // Values a text column may give ("NaN", "inf") are no samples.
    QTest::newRow("not a number skipped") << QList<double>{qQNaN(), 5, qQNaN()} << 5.0 << 0.0 << false;
    // The infinities are dropped like NaN, so only 5 and 7 are merged and they form the range
    // 5..7.
    QTest::newRow("infinities skipped") << QList<double>{qInf(), 5, -qInf(), 7} << 5.0 << 7.0 << true;
}

void tst_LevelTable::mergeSamples()
{
    QFETCH(QList<double>, samples);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(bool, hasRange);

    // Every sample of a row goes into series 3, slot 100 with no alarm, so Lo and Hi depend only
    // on the row's list and its order.
    LevelTable table;
    for (double sample : samples)
        table.Merge(3, 100, sample, false);
    const TLevelPoint &point = table.At(3, 100);
    QVERIFY(point.Present);
    QCOMPARE(point.Lo, lo);
    QCOMPARE(point.Hi, hi);
    QCOMPARE(point.HasRange, hasRange);
    QVERIFY(!point.Alarm);
    // The neighbours and the other series are untouched.
    QVERIFY(!table.At(3, 99).Present);
    QVERIFY(!table.At(3, 101).Present);
    QVERIFY(!table.At(2, 100).Present);
}

void tst_LevelTable::alarmSticks()
{
    LevelTable table;
    // Once the second merge sets Alarm, the later merge without an alarm leaves it set. The
    // neighbouring slot 1 is never flagged.
    table.Merge(0, 0, 1, false);
    table.Merge(0, 0, 2, true);
    table.Merge(0, 0, 3, false);
    QVERIFY(table.At(0, 0).Alarm);
    QVERIFY(!table.At(0, 1).Alarm);
}

void tst_LevelTable::shownValue_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("slot");
    QTest::addColumn<double>("expected");

    // Each row reads one cell of the fixture written below. A result of -1 marks an empty or
    // out-of-range cell, while the last row's 0.0 shows that a stored zero differs from empty.
    QTest::newRow("single value") << 0 << 10 << 7.5;
    // Slot 11 receives 5 and then 3, giving Lo 3 and Hi 5, and ShownValue returns Lo.
    QTest::newRow("range shows Lo") << 0 << 11 << 3.0;
    QTest::newRow("empty slot") << 0 << 12 << -1.0;
    QTest::newRow("series 16") << 16 << 10 << -1.0;
    QTest::newRow("series -1") << -1 << 10 << -1.0;
    QTest::newRow("slot 3000") << 0 << 3000 << -1.0;
    QTest::newRow("slot -1") << 0 << -1 << -1.0;
    QTest::newRow("last slot") << 15 << 2999 << 0.0;
}

void tst_LevelTable::shownValue()
{
    QFETCH(int, series);
    QFETCH(int, slot);
    QFETCH(double, expected);

    LevelTable table;
    table.Merge(0, 10, 7.5, false);
    table.Merge(0, 11, 5, false);
    table.Merge(0, 11, 3, false);
    table.Merge(15, 2999, 0, false);
    table.Merge(16, 10, 1, false);    // ignored, must not touch memory
    table.Merge(0, 3000, 1, false);   // ignored
    QCOMPARE(table.ShownValue(series, slot), expected);
}

void tst_LevelTable::resetSeries()
{
    LevelTable table;
    table.Merge(1, 5, 2, true);
    table.Merge(2, 5, 2, true);
    // ResetSeries clears both Present and Alarm of series 1 only. The call with 16 lies outside
    // the table and must change nothing.
    table.ResetSeries(1);
    table.ResetSeries(16);
    QVERIFY(!table.At(1, 5).Present);
    QVERIFY(!table.At(1, 5).Alarm);
    QVERIFY(table.At(2, 5).Present);
    // Reset clears every series, after which ShownValue falls back to -1.
    table.Reset();
    QVERIFY(!table.At(2, 5).Present);
    QCOMPARE(table.ShownValue(2, 5), -1.0);
}

void tst_LevelTable::scan_data()
{
    QTest::addColumn<int>("seriesCount");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<bool>("presentOnly");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");

    // Series 0: 10 at slot 2, range 8..30 at slot 4. Series 1: -5 at slot 3.
    QTest::newRow("first series, present") << 1 << 10 << true << true << 8.0 << 30.0;
    QTest::newRow("two series") << 2 << 10 << true << true << -5.0 << 30.0;
    // A slot count of 4 scans slots 0..3, leaving out the range at slot 4. Only the 10 at slot 2
    // remains, so lo = hi = 10.
    QTest::newRow("range slot cut off") << 1 << 4 << true << true << 10.0 << 10.0;
    // With presentOnly false, empty cells take part as 0. That pulls lo down to 0 although no
    // sample lies below 8.
    QTest::newRow("empty slots count as 0") << 1 << 10 << false << true << 0.0 << 30.0;
    // Slots 0 and 1 are both empty, so found is false and lo and hi stay 0.
    QTest::newRow("nothing present") << 1 << 2 << true << false << 0.0 << 0.0;
    // Counts past the table are clamped, giving the same result as the "two series" row.
    QTest::newRow("counts beyond the table") << 40 << 9000 << true << true << -5.0 << 30.0;
}

void tst_LevelTable::scan()
{
    QFETCH(int, seriesCount);
    QFETCH(int, slotCount);
    QFETCH(bool, presentOnly);
    QFETCH(bool, found);
    QFETCH(double, lo);
    QFETCH(double, hi);

    LevelTable table;
    table.Merge(0, 2, 10, false);
    table.Merge(0, 4, 8, false);
    table.Merge(0, 4, 30, false);
    table.Merge(1, 3, -5, false);
    // Scan covers the first seriesCount series over the first slotCount slots. A ranged cell
    // contributes both its Lo and its Hi, here 8 and 30.
    const LevelTable::Range range = table.Scan(seriesCount, slotCount, presentOnly);
    QCOMPARE(range.found, found);
    QCOMPARE(range.lo, lo);
    QCOMPARE(range.hi, hi);
}

QTEST_APPLESS_MAIN(tst_LevelTable)
#include "tst_leveltable.moc"
