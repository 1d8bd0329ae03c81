// SPDX-License-Identifier: MIT
#include "diagram/lookuptable.h"

#include <QtTest>

#include <limits>

// The lookup curve: interpolation between the enclosing points, extrapolation through
// the two nearest points at the ends, the special counts, and the conveyor's coal size.
class tst_LookupTable : public QObject
{
    Q_OBJECT

private slots:
    void coalSize_data();
    void coalSize();
    void curves_data();
    void curves();
    void countsOutsideTheTable();
    void notANumberHasNoEnclosingPoints();
};

namespace {
using Points = QList<QPointF>;

// Adds the points in the given order and only then sets the no-negative flag, so the rows below
// can rely on insertion order when equal x values tie.
LookupTable Table(const Points &points, bool noNegative)
{
    LookupTable table;
    for (const QPointF &point : points)
        table.Add(point.x(), point.y());
    table.SetNoNegative(noNegative);
    return table;
}
}

void tst_LookupTable::coalSize_data()
{
    QTest::addColumn<double>("feed");
    QTest::addColumn<double>("size");
    QTest::newRow("no feed") << 0.0 << 0.0;
    QTest::newRow("1 t/h, on the first piece") << 1.0 << 3.0;
    QTest::newRow("2 t/h, a table point") << 2.0 << 6.0;
    QTest::newRow("51 t/h, on the second piece") << 51.0 << 10.5;
    QTest::newRow("100 t/h") << 100.0 << 15.0;
    // Above 100 the curve is extended through the two highest points, (100, 15) and (101, 15),
    // whose slope is 0, so it stays at 15.
    QTest::newRow("150 t/h, flat beyond the top") << 150.0 << 15.0;
    // The line through (0, 0) and (2, 6) would give -15 at -5; with the no-negative flag the
    // result is cut to 0.
    QTest::newRow("negative feed cut to 0") << -5.0 << 0.0;
}

void tst_LookupTable::coalSize()
{
    QFETCH(double, feed);
    QFETCH(double, size);
    const LookupTable table({{0, 0}, {2, 6}, {100, 15}, {101, 15}}, true);
    QCOMPARE(table.Value(feed), size);
}

void tst_LookupTable::curves_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("noNegative");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // With the points given out of order, 7.5 still falls between (5, 20) and (10, 100): 20 + 2.5
    // * 16 = 60. The ends use slope 16 above (15 gives 180) and slope 4 below (-5 gives -20).
    const Points shuffled = {{10, 100}, {0, 0}, {5, 20}};
    QTest::newRow("one point everywhere") << Points{{3, 7}} << false << -100.0 << 7.0;
    QTest::newRow("two points, a line") << Points{{0, 1}, {2, 5}} << false << 3.0 << 7.0;
    // Two points with the same x define no slope, so every x gets the first point's y.
    QTest::newRow("two points, same x: the first y") << Points{{2, 1}, {2, 5}} << false << 9.0 << 1.0;
    QTest::newRow("any order, between") << shuffled << false << 7.5 << 60.0;
    QTest::newRow("any order, exact") << shuffled << false << 5.0 << 20.0;
    QTest::newRow("above the top, two highest") << shuffled << false << 15.0 << 180.0;
    QTest::newRow("below the bottom, two lowest") << shuffled << false << -5.0 << -20.0;
    QTest::newRow("below the bottom, cut to 0") << shuffled << true << -5.0 << 0.0;
    QTest::newRow("exact x, first of equal ones") << Points{{1, 1}, {4, 8}, {4, 9}} << false << 4.0 << 8.0;
    // The upper enclosing point of 2 is the first (4, y) point added, (4, 8), so the result is 0 +
    // 2 * 8 / 4 = 4 and the later (4, 20) plays no part.
    QTest::newRow("ties above: first found") << Points{{0, 0}, {4, 8}, {4, 20}} << false << 2.0 << 4.0;
    // When every point shares one x, both the upward and downward extension fall back to the first
    // point's y, 8.
    QTest::newRow("above, next lower has the same x") << Points{{4, 8}, {4, 20}, {4, 30}} << false << 6.0 << 8.0;
    QTest::newRow("below, next higher has the same x") << Points{{4, 8}, {4, 20}, {4, 30}} << false << 1.0 << 8.0;
}

void tst_LookupTable::curves()
{
    QFETCH(Points, points);
    QFETCH(bool, noNegative);
    QFETCH(double, x);
    QFETCH(double, y);
    QCOMPARE(Table(points, noNegative).Value(x), y);
}

void tst_LookupTable::countsOutsideTheTable()
{
    // A table with no points returns 0 for any x.
    QCOMPARE(LookupTable().Value(5), 0.0);
    Points line;
    // Fills the table to its limit with points on y = 2x, so 10.5 interpolates to 21.
    for (int i = 0; i < LookupTable::kMaxPoints; ++i)
        line.append(QPointF(i, 2.0 * i));
    LookupTable table = Table(line, false);
    QCOMPARE(table.Value(10.5), 21.0);
    // After one point past kMaxPoints, Count reports 100 and Value returns 0 even at an x the line
    // covered before.
    table.Add(1000, 1);
    QCOMPARE(table.Count(), 100);
    QCOMPARE(table.Value(10.5), 0.0);
}

void tst_LookupTable::notANumberHasNoEnclosingPoints()
{
    const LookupTable table({{0, 0}, {2, 6}, {100, 15}}, true);
    // NaN compares false with every x, so no pair of points encloses it and the result is 0.
    QCOMPARE(table.Value(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

QTEST_APPLESS_MAIN(tst_LookupTable)
#include "tst_lookuptable.moc"
