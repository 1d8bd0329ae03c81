// SPDX-License-Identifier: MIT
#include "elements/conveyorloop.h"

#include <QtTest>

#include <cmath>
#include <numbers>

namespace {
// The diagram's conveyor: 181 x 50 pixels, virtual 150 x 50, pulleys of radius 8 at
// (15, 25) and (165, 25), ten carriers. The loop is 2 * (150 + 8 pi) long.
ConveyorLoop::Shape DiagramShape(double position)
{
    ConveyorLoop::Shape shape;
    shape.VirtW = 150;
    shape.VirtH = 50;
    shape.X1 = 15;
    shape.Y1 = 25;
    shape.X2 = 165;
    shape.Y2 = 25;
    shape.R = 8;
    shape.ScoopCount = 10;
    shape.Position = position;
    return shape;
}

constexpr double kPi = std::numbers::pi;
}

class tst_AniTrans : public QObject
{
    Q_OBJECT

private slots:
    void diagramScaleAndPulleys();
    void carrierPerStep_data();
    void carrierPerStep();
    void loopSegments_data();
    void loopSegments();
    void coincidentPulleys();
};

void tst_AniTrans::diagramScaleAndPulleys()
{
    const ConveyorLoop loop(DiagramShape(0), 181, 50, false);
    QCOMPARE(loop.Scale(), 51.0 / 50.0);
    const auto pulley = loop.CircleCorners(QPointF(15, 25), 8);
    QCOMPARE(pulley.first, QPoint(7, 16));
    QCOMPARE(pulley.second, QPoint(23, 33));
    const auto hub = loop.CircleCorners(QPointF(15, 25), 4);
    QCOMPARE(hub.first, QPoint(11, 20));
    QCOMPARE(hub.second, QPoint(19, 29));
}

void tst_AniTrans::carrierPerStep_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("xFlip");
    QTest::addColumn<QPoint>("screen");
    QTest::addColumn<double>("angle");

    // Carrier 1 sits one pitch (35.03) along the upper run; one step down in Position
    // moves it 1 % of the loop (3.50) back towards pulley 1.
    QTest::newRow("first carrier at the start") << 0.0 << 0 << false << QPoint(15, 16) << kPi;
    QTest::newRow("second carrier") << 0.0 << 1 << false << QPoint(51, 16) << kPi;
    QTest::newRow("second carrier one step on") << 99.0 << 1 << false << QPoint(47, 16) << kPi;
    QTest::newRow("second carrier mirrored") << 0.0 << 1 << true << QPoint(130, 16) << kPi;
    QTest::newRow("a quarter loop on") << 25.0 << 0 << false << QPoint(105, 16) << kPi;
    // The first carrier wraps round to the end of the turn at pulley 1.
    QTest::newRow("first carrier one step on")
        << 99.0 << 0 << false << QPoint(12, 17) << -2.922676727053892;
    QTest::newRow("half a loop: end of the turn at pulley 2")
        << 50.0 << 0 << false << QPoint(168, 33) << -kPi / 2;
    QTest::newRow("a whole loop is the start again")
        << 100.0 << 1 << false << QPoint(51, 16) << kPi;
}

void tst_AniTrans::carrierPerStep()
{
    QFETCH(double, position);
    QFETCH(int, index);
    QFETCH(bool, xFlip);
    QFETCH(QPoint, screen);
    QFETCH(double, angle);

    const ConveyorLoop loop(DiagramShape(position), 181, 50, xFlip);
    const auto carrier = loop.CarrierAt(loop.CarrierPosition(index));
    QVERIFY(carrier);
    QCOMPARE(loop.ToScreen(carrier->place), screen);
    QVERIFY2(std::abs(carrier->angle - angle) < 1e-9, qPrintable(QString::number(carrier->angle)));
}

void tst_AniTrans::loopSegments_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<double>("angle");

    const double turn = 8 * kPi;
    QTest::newRow("end of the upper run") << 150.0 << QPointF(165, 33) << kPi;
    QTest::newRow("quarter turn at pulley 2") << 150 + turn / 2 << QPointF(173, 25) << kPi / 4;
    QTest::newRow("middle of the return run") << 150 + turn + 75 << QPointF(90, 17) << -kPi / 2;
    QTest::newRow("quarter turn at pulley 1")
        << 300 + turn + turn / 2 << QPointF(7, 25) << -3 * kPi / 4;
}

void tst_AniTrans::loopSegments()
{
    QFETCH(double, s);
    QFETCH(QPointF, place);
    QFETCH(double, angle);

    const ConveyorLoop loop(DiagramShape(0), 181, 50, false);
    const auto carrier = loop.CarrierAt(s);
    QVERIFY(carrier);
    QVERIFY(std::abs(carrier->place.x() - place.x()) < 1e-9);
    QVERIFY(std::abs(carrier->place.y() - place.y()) < 1e-9);
    QVERIFY(std::abs(carrier->angle - angle) < 1e-9);
    QVERIFY(!loop.CarrierAt(-1));
}

void tst_AniTrans::coincidentPulleys()
{
    // Both pulleys in one place: the loop is the pulley's rim, carriers still go round.
    ConveyorLoop::Shape shape = DiagramShape(0);
    shape.X2 = shape.X1;
    shape.Y2 = shape.Y1;
    const ConveyorLoop loop(shape, 181, 50, false);
    QVERIFY(std::abs(loop.Length() - 16 * kPi) < 1e-9);
    for (int i = 0; i < shape.ScoopCount; ++i) {
        const auto carrier = loop.CarrierAt(loop.CarrierPosition(i));
        QVERIFY(carrier);
        QVERIFY(std::isfinite(carrier->place.x()) && std::isfinite(carrier->place.y()));
        QVERIFY(std::abs(std::hypot(carrier->place.x() - 15, carrier->place.y() - 25) - 8) < 1e-9);
    }
}

QTEST_MAIN(tst_AniTrans)
#include "tst_anitrans.moc"
