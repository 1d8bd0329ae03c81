// SPDX-License-Identifier: MIT
#include "elements/columnvessel.h"
#include "elements/lumpmotion.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(TRockBall)

namespace {
// The diagram's mixer: column from 30 to 80, neck from 50 to 60, cone from 10 to 30,
// side chamber from 40 to 80; the hopper wall is the line y = x from (80, 80).
ColumnVessel DiagramVessel()
{
    ColumnVessel v;
    v.FlakeTop = 80;
    v.FlakeBottom = 40;
    v.ConusTop = 30;
    v.NeckTop = 10;
    v.ConusWidth = 50;
    v.ConusLeft = 30;
    v.NeckWidth = 10;
    return v;
}

LumpMotion DiagramMotion()
{
    LumpMotion m;
    m.SpeedK = 0.25;
    return m;
}

TRockBall Lump(double x, double y, double r, double vx, double vy)
{
    TRockBall b;
    b.X = x;
    b.Y = y;
    b.R = r;
    b.VX = vx;
    b.VY = vy;
    return b;
}
}

class tst_ColumnMixer : public QObject
{
    Q_OBJECT

private slots:
    void liquidOutline_data();
    void liquidOutline();
    void lumpStep_data();
    void lumpStep();
    void lumpOnTheWallLineStaysFinite();
    void degenerateHopperHasNoWall();
};

void tst_ColumnMixer::liquidOutline_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<QList<QPointF>>("expected");

    QTest::newRow("dry below 1") << 0.5 << QList<QPointF>{};
    QTest::newRow("neck only") << 5.0
                               << QList<QPointF>{{50, 5}, {60, 5}, {60, 0}, {50, 0}};
    // Half way up the cone the top edge is half way between neck and column width.
    QTest::newRow("part-filled cone")
        << 20.0 << QList<QPointF>{{40, 20}, {70, 20}, {60, 10}, {60, 0}, {50, 0}, {50, 10}};
    QTest::newRow("column below the side chamber")
        << 35.0
        << QList<QPointF>{{30, 35}, {80, 35}, {80, 30}, {60, 10}, {60, 0}, {50, 0},
                          {50, 10}, {30, 30}};
    QTest::newRow("column and side chamber")
        << 80.0
        << QList<QPointF>{{0, 80}, {80, 80}, {80, 30}, {60, 10}, {60, 0}, {50, 0},
                          {50, 10}, {30, 30}, {30, 40}, {0, 40}};
    QTest::newRow("no higher than the side wall")
        << 95.0
        << QList<QPointF>{{0, 80}, {80, 80}, {80, 30}, {60, 10}, {60, 0}, {50, 0},
                          {50, 10}, {30, 30}, {30, 40}, {0, 40}};
}

void tst_ColumnMixer::liquidOutline()
{
    QFETCH(double, level);
    QFETCH(QList<QPointF>, expected);
    const QList<QPointF> outline = DiagramVessel().LiquidOutline(level);
    QCOMPARE(outline.size(), expected.size());
    for (int i = 0; i < outline.size(); ++i) {
        QVERIFY2(qFuzzyCompare(outline[i].x() + 1, expected[i].x() + 1)
                     && qFuzzyCompare(outline[i].y() + 1, expected[i].y() + 1),
                 qPrintable(QStringLiteral("point %1").arg(i)));
    }
}

void tst_ColumnMixer::lumpStep_data()
{
    QTest::addColumn<TRockBall>("before");
    QTest::addColumn<double>("speedK");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<TRockBall>("after");

    // Above the level the air acceleration pulls it down: VY -2 -> -4, Y += 0.25 * -4.
    QTest::newRow("falls through air")
        << Lump(50, 95, 4, 0, -2) << 0.25 << true << Lump(50, 94, 4, 0, -4);
    // Moves to (85.5, 87.5), 1.41 from the wall foot (86.5, 86.5): the velocity turns
    // along the wall normal with its speed 2.83 kept, and the lump is pushed out to
    // touch the wall.
    QTest::newRow("bounces off the hopper wall")
        << Lump(85, 88, 4, 2, 0) << 0.25 << true
        << Lump(86.5 - 2 * std::sqrt(2.0), 86.5 + 2 * std::sqrt(2.0), 4, -2, 2);
    // Its centre has crossed the wall: it goes back to the hopper side.
    QTest::newRow("crossed the hopper wall")
        << Lump(90, 88, 4, 4, 0) << 0.25 << true
        << Lump(89.25 - 2 * std::sqrt(2.0), 89.25 + 2 * std::sqrt(2.0), 4,
                std::sqrt(10.0), -std::sqrt(10.0));
    // Under the level: VY -3 - 1 = -4, then both velocities damped by 0.7.
    QTest::newRow("damped in the column")
        << Lump(55, 60, 4, 1, -3) << 0.25 << true << Lump(55.25, 59, 4, 0.7, -2.8);
    QTest::newRow("bounces off the left column wall")
        << Lump(33, 60, 4, -4, 0) << 0.25 << true << Lump(35, 59.75, 4, 2.8, -0.7);
    QTest::newRow("bounces off the right column wall")
        << Lump(77, 60, 4, 4, 0) << 0.25 << true << Lump(75, 59.75, 4, -2.8, -0.7);
    QTest::newRow("leaves below the cone top")
        << Lump(55, 35, 4, 0, -4) << 0.25 << false << Lump(55, 33.75, 4, 0, -5);
    QTest::newRow("stays put with SpeedK 0")
        << Lump(20, 90, 4, -6, -2) << 0.0 << true << Lump(20, 90, 4, -6, -4);
}

void tst_ColumnMixer::lumpStep()
{
    QFETCH(TRockBall, before);
    QFETCH(double, speedK);
    QFETCH(bool, stays);
    QFETCH(TRockBall, after);

    LumpMotion motion = DiagramMotion();
    motion.SpeedK = speedK;
    TRockBall ball = before;
    QCOMPARE(motion.Step(ball, DiagramVessel(), 80), stays);
    const double tolerance = 1e-9;
    QVERIFY2(std::abs(ball.X - after.X) < tolerance, qPrintable(QString::number(ball.X)));
    QVERIFY2(std::abs(ball.Y - after.Y) < tolerance, qPrintable(QString::number(ball.Y)));
    QVERIFY2(std::abs(ball.VX - after.VX) < tolerance, qPrintable(QString::number(ball.VX)));
    QVERIFY2(std::abs(ball.VY - after.VY) < tolerance, qPrintable(QString::number(ball.VY)));
}

void tst_ColumnMixer::lumpOnTheWallLineStaysFinite()
{
    // A centre exactly on the wall has no direction to the wall; it is sent into the
    // hopper along the wall normal instead of turning into a lump without coordinates.
    LumpMotion motion = DiagramMotion();
    motion.SpeedK = 0;
    TRockBall ball = Lump(90, 90, 4, 0, 0);
    QVERIFY(motion.Step(ball, DiagramVessel(), 80));
    const double h = 2 * std::sqrt(2.0);
    QVERIFY(std::abs(ball.X - (90 - h)) < 1e-9);
    QVERIFY(std::abs(ball.Y - (90 + h)) < 1e-9);
    QVERIFY(std::abs(ball.VX + std::sqrt(2.0)) < 1e-9);
    QVERIFY(std::abs(ball.VY - std::sqrt(2.0)) < 1e-9);
}

void tst_ColumnMixer::degenerateHopperHasNoWall()
{
    ColumnVessel vessel = DiagramVessel();
    vessel.ConusWidth = 70;     // right wall at 100
    LumpMotion motion = DiagramMotion();
    TRockBall ball = Lump(95, 95, 4, 4, 0);
    QVERIFY(motion.Step(ball, vessel, 80));
    QCOMPARE(ball.X, 96.0);
    QCOMPARE(ball.VX, 4.0);
}

QTEST_MAIN(tst_ColumnMixer)
#include "tst_columnmixer.moc"
