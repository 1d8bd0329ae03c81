// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/arrow.h"
#include "elements/plant/columnmixer.h"
#include "elements/plant/columnvessel.h"
#include "elements/plant/lumpmotion.h"
#include "paintcounter.h"
#include "renderedelement.h"
#include "shownpicture.h"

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

// The diagram's instance, 125 x 185, on black.
void MakeDiagramMixer(TColumnMixer &mixer)
{
    mixer.resize(125, 185);
    mixer.SetColor(ColorValues::clBlack);
    mixer.GetBackBrush()->SetColor(ColorValues::clGray);
    mixer.GetWaterBrush()->SetColor(ColorValues::clAqua);
    mixer.GetPen()->SetColor(ColorValues::clNavy);
    mixer.SetFlakeBottom(40);
    mixer.SetConusWidth(50);
    mixer.SetConusLeft(30);
    mixer.SetWaterLevel(80);
    mixer.SetSpeedK(0.25);
}

// The pixel of a point given in percent, y upward, on the 125 x 185 mixer.
QPoint At(double x, double y)
{
    return QPoint(int(125 * x / 100), int(185 - 185 * y / 100));
}

const QColor kAqua = ToQColor(ColorValues::clAqua);
const QColor kGray = ToQColor(ColorValues::clGray);
const QColor kBlack = ToQColor(ColorValues::clBlack);
const QColor kRed = ToQColor(ColorValues::clRed);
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
    void levelNeverAboveTheSideWall();
    void suspensionPixels_data();
    void suspensionPixels();
    void leavingLumpDoesNotSkipTheNext();
    void badRecordsAreRefused();
    void lumpsThatStandStillStopAtTheCap();
    void bubbleIsRedWithAquaRim();
    void lumpsKeepTheirKindsColoursInAnyOrder();
    void mirrorMovesTheLumps();
    void stepRepaintsOnlyWhereLumpsMove();
    void movingLumpsLeaveNoTrace();
};

void tst_ColumnMixer::liquidOutline_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<QList<QPointF>>("expected");

    QTest::newRow("dry below 1") << 0.5 << QList<QPointF>{};
    QTest::newRow("neck only") << 5.0 << QList<QPointF>{{50, 5}, {60, 5}, {60, 0}, {50, 0}};
    // Half way up the cone the top edge is half way between neck and column width.
    QTest::newRow("part-filled cone") << 20.0
                                      << QList<QPointF>{{40, 20}, {70, 20}, {60, 10}, {60, 0}, {50, 0}, {50, 10}};
    QTest::newRow("column below the side chamber")
        << 35.0 << QList<QPointF>{{30, 35}, {80, 35}, {80, 30}, {60, 10}, {60, 0}, {50, 0}, {50, 10}, {30, 30}};
    QTest::newRow("column and side chamber") << 80.0 << QList<QPointF>{{0, 80}, {80, 80}, {80, 30}, {60, 10}, {60, 0},
                                                                       {50, 0}, {50, 10}, {30, 30}, {30, 40}, {0, 40}};
    QTest::newRow("no higher than the side wall")
        << 95.0 << QList<QPointF>{{0, 80}, {80, 80}, {80, 30}, {60, 10}, {60, 0},
                                  {50, 0}, {50, 10}, {30, 30}, {30, 40}, {0, 40}};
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
    QTest::newRow("falls through air") << Lump(50, 95, 4, 0, -2) << 0.25 << true << Lump(50, 94, 4, 0, -4);
    // Moves to (85.5, 87.5), 1.41 from the wall foot (86.5, 86.5): the velocity turns
    // along the wall normal with its speed 2.83 kept, and the lump is pushed out to
    // touch the wall.
    QTest::newRow("bounces off the hopper wall")
        << Lump(85, 88, 4, 2, 0) << 0.25 << true
        << Lump(86.5 - 2 * std::sqrt(2.0), 86.5 + 2 * std::sqrt(2.0), 4, -2, 2);
    // Its centre has crossed the wall: it goes back to the hopper side.
    QTest::newRow("crossed the hopper wall")
        << Lump(90, 88, 4, 4, 0) << 0.25 << true
        << Lump(89.25 - 2 * std::sqrt(2.0), 89.25 + 2 * std::sqrt(2.0), 4, std::sqrt(10.0), -std::sqrt(10.0));
    // Under the level: VY -3 - 1 = -4, then both velocities damped by 0.7.
    QTest::newRow("damped in the column") << Lump(55, 60, 4, 1, -3) << 0.25 << true << Lump(55.25, 59, 4, 0.7, -2.8);
    QTest::newRow("bounces off the left column wall")
        << Lump(33, 60, 4, -4, 0) << 0.25 << true << Lump(35, 59.75, 4, 2.8, -0.7);
    QTest::newRow("bounces off the right column wall")
        << Lump(77, 60, 4, 4, 0) << 0.25 << true << Lump(75, 59.75, 4, -2.8, -0.7);
    QTest::newRow("leaves below the cone top") << Lump(55, 35, 4, 0, -4) << 0.25 << false << Lump(55, 33.75, 4, 0, -5);
    QTest::newRow("stays put with SpeedK 0") << Lump(20, 90, 4, -6, -2) << 0.0 << true << Lump(20, 90, 4, -6, -4);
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
    vessel.ConusWidth = 70;   // right wall at 100
    LumpMotion motion = DiagramMotion();
    TRockBall ball = Lump(95, 95, 4, 4, 0);
    QVERIFY(motion.Step(ball, vessel, 80));
    QCOMPARE(ball.X, 96.0);
    QCOMPARE(ball.VX, 4.0);
}

void tst_ColumnMixer::levelNeverAboveTheSideWall()
{
    TColumnMixer mixer;
    MakeDiagramMixer(mixer);
    mixer.SetWaterLevel(90);
    QCOMPARE(mixer.GetWaterLevel(), 80.0);
    mixer.SetWaterLevel(0);
    QCOMPARE(mixer.GetWaterLevel(), 0.0);
}

void tst_ColumnMixer::suspensionPixels_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("80: side chamber filled") << 80.0 << At(10, 60) << kAqua;
    QTest::newRow("80: column filled") << 80.0 << At(55, 70) << kAqua;
    QTest::newRow("80: hopper stays dry") << 80.0 << At(50, 90) << kGray;
    QTest::newRow("0.5: dry neck") << 0.5 << At(55, 3) << kGray;
    QTest::newRow("5: neck filled") << 5.0 << At(55, 3) << kAqua;
    QTest::newRow("5: cone dry") << 5.0 << At(55, 20) << kGray;
    QTest::newRow("20: cone filled below the level") << 20.0 << At(55, 18) << kAqua;
    QTest::newRow("20: cone dry above the level") << 20.0 << At(55, 25) << kGray;
    QTest::newRow("35: side chamber dry") << 35.0 << At(10, 60) << kGray;
    QTest::newRow("outside the vessel") << 80.0 << At(90, 50) << kBlack;
}

void tst_ColumnMixer::suspensionPixels()
{
    QFETCH(double, level);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    TColumnMixer mixer;
    MakeDiagramMixer(mixer);
    mixer.SetWaterLevel(level);
    QCOMPARE(RenderElement(&mixer).pixelColor(pixel), colour);
}

void tst_ColumnMixer::leavingLumpDoesNotSkipTheNext()
{
    TColumnMixer mixer;
    MakeDiagramMixer(mixer);
    const TRockBall leaving = Lump(55, 35, 4, 0, -4);
    const TRockBall sinking = Lump(55, 60, 4, 1, -3);
    const TRockBall falling = Lump(50, 95, 4, 0, -2);
    QVERIFY(mixer.AddBall(&leaving));
    QVERIFY(mixer.AddBall(&sinking));
    QVERIFY(mixer.AddBall(&falling));
    QVERIFY(mixer.NextStep());
    QCOMPARE(mixer.BallCount(), 2);
    QCOMPARE(mixer.Ball(0).Y, 59.0);
    QVERIFY(std::abs(mixer.Ball(0).VY + 2.8) < 1e-9);
    QCOMPARE(mixer.Ball(1).Y, 94.0);
    QCOMPARE(mixer.Ball(1).VY, -4.0);
}

void tst_ColumnMixer::badRecordsAreRefused()
{
    TColumnMixer mixer;
    QVERIFY(!mixer.AddBall(nullptr));
    const TRockBall ball = Lump(55, 60, 4, 0, 0);
    QVERIFY(mixer.AddBall(&ball));
    QVERIFY(!mixer.DeleteBall(-1));
    QVERIFY(!mixer.DeleteBall(1));
    QCOMPARE(mixer.BallCount(), 1);
    QVERIFY(mixer.DeleteBall(0));
    QCOMPARE(mixer.BallCount(), 0);
}

void tst_ColumnMixer::lumpsThatStandStillStopAtTheCap()
{
    // At a speed of 0 no lump leaves, while the diagram adds one every few ticks.
    TColumnMixer mixer;
    mixer.SetSpeedK(0);
    const TRockBall ball = Lump(55, 60, 4, 0, 0);
    for (int lump = 0; lump < TColumnMixer::kMaxBalls; ++lump)
        QVERIFY(mixer.AddBall(&ball));
    mixer.NextStep();
    QVERIFY(!mixer.AddBall(&ball));
    QCOMPARE(mixer.BallCount(), TColumnMixer::kMaxBalls);
}

void tst_ColumnMixer::bubbleIsRedWithAquaRim()
{
    TColumnMixer mixer;
    MakeDiagramMixer(mixer);
    mixer.GetWaterBrush()->SetColor(ColorValues::clBlue);
    TRockBall bubble = Lump(55, 60, 4, 0, 0);
    bubble.Kind = TRockBall::Bubble;
    mixer.AddBall(&bubble);
    mixer.UpdateChanges();
    // Centre (68.75, 74), radius 5: the ellipse (63, 69)-(73, 79).
    const QImage image = RenderElement(&mixer);
    QCOMPARE(image.pixelColor(68, 74), kRed);
    QCOMPARE(image.pixelColor(63, 74), kAqua);
}

// Lumps of one kind in a row, then of another, and back: each in its kind's colours,
// whichever kind was drawn before it.
void tst_ColumnMixer::lumpsKeepTheirKindsColoursInAnyOrder()
{
    TColumnMixer mixer;
    MakeDiagramMixer(mixer);
    mixer.SetFCoalColor(ColorValues::clBlack);
    mixer.SetRockColor(ColorValues::clYellow);
    const std::int32_t kinds[] = {TRockBall::Coal, TRockBall::Coal, TRockBall::Rock, TRockBall::Bubble,
                                  TRockBall::Rock, TRockBall::Coal};
    const QColor colours[] = {kBlack, kBlack, ToQColor(ColorValues::clYellow), kRed,
                              ToQColor(ColorValues::clYellow), kBlack};
    for (int i = 0; i < 6; ++i) {
        TRockBall lump = Lump(30 + 8 * i, 60, 2, 0, 0);
        lump.Kind = kinds[i];
        QVERIFY(mixer.AddBall(&lump));
    }
    mixer.UpdateChanges();
    const QImage image = RenderElement(&mixer);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(image.pixelColor(At(30 + 8 * i, 60)) == colours[i], qPrintable(QString::number(i)));
}

void tst_ColumnMixer::mirrorMovesTheLumps()
{
    TColumnMixer mixer;
    MakeDiagramMixer(mixer);
    const TRockBall coal = Lump(40, 60, 4, 0, 0);
    mixer.AddBall(&coal);
    mixer.UpdateChanges();
    QCOMPARE(RenderElement(&mixer).pixelColor(50, 74), kBlack);
    mixer.SetXFlip(true);
    const QImage mirrored = RenderElement(&mixer);
    QCOMPARE(mirrored.pixelColor(75, 74), kBlack);
    QCOMPARE(mirrored.pixelColor(50, 74), kAqua);
    // The side chamber is now on the right.
    QCOMPARE(mirrored.pixelColor(125 - At(10, 60).x(), At(10, 60).y()), kAqua);
}

// A step repaints the places the lumps left and reached, not the vessel: the cached
// picture stays clean and a widget over the mixer's far corner is left alone.
void tst_ColumnMixer::stepRepaintsOnlyWhereLumpsMove()
{
    QWidget host;
    host.resize(200, 200);
    auto *mixer = new TColumnMixer(&host);
    MakeDiagramMixer(*mixer);
    mixer->SetWaterLevel(80);
    auto *corner = new QWidget(&host);
    corner->setGeometry(0, 150, 20, 20);   // over the cone's lower left, far from the lumps
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter mixerPaints(mixer);
    PaintCounter cornerPaints(corner);
    const TRockBall lump = Lump(70, 95, 4, -6, -2);
    QVERIFY(mixer->AddBall(&lump));
    QCOMPARE(mixerPaints.Flush(), 1);
    QVERIFY(!mixer->IsDirty());

    mixer->NextStep();
    QVERIFY(!mixer->IsDirty());
    QCOMPARE(mixerPaints.Flush(), 1);
    QCOMPARE(cornerPaints.Flush(), 0);
    QVERIFY(mixer->LumpArea().width() < 20);
}

// Lumps fall, bounce and leave through the cone, repainting only their places, under a
// pipe drawn over the mixer; after every step the window shows what a full drawing gives.
void tst_ColumnMixer::movingLumpsLeaveNoTrace()
{
    QWidget host;
    host.resize(200, 200);
    auto *mixer = new TColumnMixer(&host);
    MakeDiagramMixer(*mixer);
    mixer->SetWaterLevel(80);
    auto *pipe = new TArrow(mixer);
    pipe->setGeometry(61, 148, 15, 37);
    pipe->SetAngle(-90);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (int step = 0; step < 60; ++step) {
        if (step % 6 == 3) {
            const TRockBall lump = Lump(88, 96, 4, -6 - step % 4, -2);
            mixer->AddBall(&lump);
        }
        mixer->NextStep();
        const QImage shown = ShownPicture(host);
        QCOMPARE(shown, FullDrawing(host));
    }
    QVERIFY(mixer->BallCount() > 0);
}

QTEST_MAIN(tst_ColumnMixer)
#include "tst_columnmixer.moc"
