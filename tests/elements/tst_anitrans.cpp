// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/anitrans.h"
#include "elements/plant/conveyorloop.h"
#include "renderedelement.h"

#include <QtTest>

#include <cmath>
#include <numbers>

namespace {
// The diagram's conveyor: 181 x 50 pixels, virtual 150 x 50, pulleys of radius 8 at
// (15, 25) and (165, 25), ten carriers. The loop is 2 * (150 + 8 pi) long.
ConveyorLoop::Shape DiagramShape(double position)
{
    // The same geometry MakeDiagramConveyor sets on a widget, but given straight to ConveyorLoop,
    // so the tests can check positions without drawing. The loop is about 350.27 long, which makes
    // the carrier pitch about 35.03.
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

// Rk 4 gives the coal heaps a size of 4 px, which the pixel tests below depend on.
void MakeDiagramConveyor(TAniTrans &conveyor)
{
    conveyor.resize(181, 50);
    conveyor.SetVirtW(150);
    conveyor.SetVirtH(50);
    conveyor.SetX1(15);
    conveyor.SetY1(25);
    conveyor.SetX2(165);
    conveyor.SetY2(25);
    conveyor.SetR(8);
    conveyor.SetIntR(4);
    conveyor.SetRk(4);
    conveyor.SetScoopCount(10);
    conveyor.SetScoopLH(5);
}

// Expected pixel colours: black where the tests expect nothing drawn, teal for coal heaps, silver
// for the dot outline and cream for the hub fill.
const QColor kBlack = ToQColor(ColorValues::clBlack);
const QColor kTeal = ToQColor(ColorValues::clTeal);
const QColor kSilver = ToQColor(ColorValues::clSilver);
const QColor kCream = ToQColor(ColorValues::clCream);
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
    void wholeLoopDrawsTheSamePicture();
    void heapsRideTheUpperRunOnly();
    void dotsOnlyWithoutCoal();
    void runningBeltShowsAFreshDrawing_data();
    void runningBeltShowsAFreshDrawing();
    void mirroredHeapKeepsItsSize();
    void tinyElementCollapsesIntoTheCorner();
};

void tst_AniTrans::diagramScaleAndPulleys()
{
    const ConveyorLoop loop(DiagramShape(0), 181, 50, false);
    QCOMPARE(loop.Scale(), 51.0 / 50.0);
    // CircleCorners gives the top-left and bottom-right screen corners of a circle; the 8-unit
    // pulley spans 16 px across, from 7 to 23.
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
    // Carrier 1 sits at x = 15 + 35.03 on the upper run, which lands on screen column 51.
    QTest::newRow("second carrier") << 0.0 << 1 << false << QPoint(51, 16) << kPi;
    // Position 99 is 1 % of the loop, 3.50, behind 100, so carrier 1 moves from 51 back to 47.
    QTest::newRow("second carrier one step on") << 99.0 << 1 << false << QPoint(47, 16) << kPi;
    // Mirroring maps screen x to 181 - x, so column 51 becomes 130.
    QTest::newRow("second carrier mirrored") << 0.0 << 1 << true << QPoint(130, 16) << kPi;
    QTest::newRow("a quarter loop on") << 25.0 << 0 << false << QPoint(105, 16) << kPi;
    // The first carrier wraps round to the end of the turn at pulley 1.
    QTest::newRow("first carrier one step on") << 99.0 << 0 << false << QPoint(12, 17) << -2.922676727053892;
    // At position 50, carrier 0 is half the loop along, at 150 + 8 pi, exactly where the turn
    // round pulley 2 ends.
    QTest::newRow("half a loop: end of the turn at pulley 2") << 50.0 << 0 << false << QPoint(168, 33) << -kPi / 2;
    // Position 100 is a whole turn of the loop and gives the same place as position 0.
    QTest::newRow("a whole loop is the start again") << 100.0 << 1 << false << QPoint(51, 16) << kPi;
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

    // A turn covers half the rim of a radius-8 pulley, 8 pi long.
    const double turn = 8 * kPi;
    // In loop coordinates the upper run lies at y = 25 + 8 = 33 and the return run at 25 - 8 = 17;
    // on screen the upper run appears at the top.
    QTest::newRow("end of the upper run") << 150.0 << QPointF(165, 33) << kPi;
    QTest::newRow("quarter turn at pulley 2") << 150 + turn / 2 << QPointF(173, 25) << kPi / 4;
    QTest::newRow("middle of the return run") << 150 + turn + 75 << QPointF(90, 17) << -kPi / 2;
    // The whole return run, 150 long, comes before the turn at pulley 1, so that turn starts at
    // 300 + 8 pi.
    QTest::newRow("quarter turn at pulley 1") << 300 + turn + turn / 2 << QPointF(7, 25) << -3 * kPi / 4;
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
    // A negative distance along the loop yields no carrier.
    QVERIFY(!loop.CarrierAt(-1));
}

void tst_AniTrans::coincidentPulleys()
{
    // Both pulleys in one place: the loop is the pulley's rim, carriers still go round.
    ConveyorLoop::Shape shape = DiagramShape(0);
    shape.X2 = shape.X1;
    shape.Y2 = shape.Y1;
    const ConveyorLoop loop(shape, 181, 50, false);
    // With both straight runs of length 0, the loop is just the full rim, 2 pi * 8 = 16 pi.
    QVERIFY(std::abs(loop.Length() - 16 * kPi) < 1e-9);
    for (int i = 0; i < shape.ScoopCount; ++i) {
        const auto carrier = loop.CarrierAt(loop.CarrierPosition(i));
        QVERIFY(carrier);
        QVERIFY(std::isfinite(carrier->place.x()) && std::isfinite(carrier->place.y()));
        // Each carrier lies 8 from the shared centre (15, 25), so no carrier drifts off the rim.
        QVERIFY(std::abs(std::hypot(carrier->place.x() - 15, carrier->place.y() - 25) - 8) < 1e-9);
    }
}

void tst_AniTrans::wholeLoopDrawsTheSamePicture()
{
    TAniTrans conveyor;
    MakeDiagramConveyor(conveyor);
    conveyor.SetShowCoal(true);
    const QImage start = RenderElement(&conveyor);
    // Position 100 is a whole turn of the loop and must give exactly the picture at 0.
    conveyor.SetPosition(100);
    QCOMPARE(RenderElement(&conveyor), start);
    conveyor.SetPosition(99);
    QVERIFY(RenderElement(&conveyor) != start);
}

void tst_AniTrans::heapsRideTheUpperRunOnly()
{
    TAniTrans conveyor;
    MakeDiagramConveyor(conveyor);
    conveyor.SetShowCoal(true);
    const QImage image = RenderElement(&conveyor);
    // Carrier 1 is fixed at (51, 16); its heap of size 4 px peaks at (51, 11).
    QCOMPARE(image.pixelColor(51, 13), kTeal);
    QCOMPARE(image.pixelColor(51, 9), kBlack);
    // Carrier 6 is on the return run at (133, 33): no heap under the belt, no dot.
    for (int y = 34; y < 50; ++y)
        QVERIFY2(image.pixelColor(133, y) == kBlack, qPrintable(QString::number(y)));
    QCOMPARE(image.pixelColor(133, 30), kBlack);
}

void tst_AniTrans::dotsOnlyWithoutCoal()
{
    TAniTrans conveyor;
    MakeDiagramConveyor(conveyor);
    const QImage image = RenderElement(&conveyor);
    // The dot of carrier 6: the ellipse (130, 30)-(136, 36), outlined in the scoops'
    // pen and filled with the hubs' brush; no heaps anywhere.
    QCOMPARE(image.pixelColor(133, 30), kSilver);
    QCOMPARE(image.pixelColor(133, 33), kCream);
    // No pixel may be teal, since without coal no heap is drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixelColor(x, y) != kTeal);
}

void tst_AniTrans::runningBeltShowsAFreshDrawing_data()
{
    QTest::addColumn<bool>("scoops");
    QTest::addColumn<bool>("coal");
    QTest::newRow("dots") << false << false;
    QTest::newRow("heaps") << false << true;
    QTest::newRow("scoops") << true << false;
    QTest::newRow("scoops with coal") << true << true;
}

// The belt runs over the pulleys drawn once: at every step, and after the coal, the
// hubs' colour and the size changed on the way, the conveyor shows what one drawn
// from scratch with the same properties shows.
void tst_AniTrans::runningBeltShowsAFreshDrawing()
{
    QFETCH(bool, scoops);
    QFETCH(bool, coal);
    // Builds a conveyor from scratch with the given position, hub colour and width, plus the row's
    // scoop and coal settings.
    const auto make = [&](TAniTrans &conveyor, double position, int hubColor, int width) {
        MakeDiagramConveyor(conveyor);
        conveyor.SetBladeCount(6);
        conveyor.GetBladePen()->SetWidth(2);
        conveyor.SetShowScoops(scoops);
        conveyor.SetShowCoal(coal);
        conveyor.GetIntBrush()->SetColor(hubColor);
        conveyor.resize(width, 50);
        conveyor.SetPosition(position);
    };
    TAniTrans running;
    // The running conveyor starts at position 100, and each step moves 3 back: 99, 96 and so on
    // down to 0. That sequence hits 60, 30 and 15 exactly.
    make(running, 100, ColorValues::clCream, 181);
    int hubColor = ColorValues::clCream;
    int width = 181;
    for (int position = 99; position >= 0; position -= 3) {
        // The hub colour changes partway through, and the fresh conveyor gets the same colour from
        // then on.
        if (position == 60) {
            hubColor = ColorValues::clRed;
            running.GetIntBrush()->SetColor(hubColor);
        }
        // The width shrinks from 181 to 150 while the belt keeps running.
        if (position == 30) {
            width = 150;
            running.resize(width, 50);
        }
        if (position == 15)
            running.SetShowCoal(!coal);
        running.SetPosition(position);
        TAniTrans fresh;
        make(fresh, position, hubColor, width);
        // The fresh conveyor follows the coal toggle that the running conveyor got at position 15.
        fresh.SetShowCoal(position <= 15 ? !coal : coal);
        QCOMPARE(RenderElement(&running), RenderElement(&fresh));
    }
}

void tst_AniTrans::mirroredHeapKeepsItsSize()
{
    TAniTrans conveyor;
    MakeDiagramConveyor(conveyor);
    conveyor.SetShowCoal(true);
    conveyor.SetXFlip(true);
    const QImage image = RenderElement(&conveyor);
    // Carrier 1 is fixed at (181 - 51, 16).
    QCOMPARE(image.pixelColor(130, 13), kTeal);
    QCOMPARE(image.pixelColor(130, 9), kBlack);
    // The unmirrored spot at column 51 stays black, so the heap moved with the mirror and did not
    // stay behind.
    QCOMPARE(image.pixelColor(51, 13), kBlack);
}

void tst_AniTrans::tinyElementCollapsesIntoTheCorner()
{
    TAniTrans conveyor;
    MakeDiagramConveyor(conveyor);
    // At 9 px high the scale drops to 0, so the whole loop collapses to a point.
    conveyor.resize(181, 9);
    QCOMPARE(conveyor.Loop().Scale(), 0.0);
    const QImage image = RenderElement(&conveyor);
    // Everything drawn must stay within the first 4 columns; every pixel from x = 4 onward stays
    // black.
    for (int x = 4; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            QVERIFY(image.pixelColor(x, y) == kBlack);
}

QTEST_MAIN(tst_AniTrans)
#include "tst_anitrans.moc"
