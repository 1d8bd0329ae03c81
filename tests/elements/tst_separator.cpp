// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/separator.h"
#include "paintcounter.h"
#include "renderedelement.h"

#include <QtTest>

// Registering the type lets TRockBall serve as a QTest data column in the bounces rows.
Q_DECLARE_METATYPE(TRockBall)

namespace {
// The lump's own drift is set equal to its velocity, so a flow set to the same values leaves the
// velocity unchanged.
TRockBall Lump(double x, double y, double r, std::int32_t kind, double vx = 0, double vy = 0)
{
    TRockBall ball;
    ball.X = x;
    ball.Y = y;
    ball.R = r;
    ball.Kind = kind;
    ball.VX = vx;
    ball.VY = vy;
    ball.OwnVX = vx;
    ball.OwnVY = vy;
    return ball;
}

// A separator whose flow matches the lumps' own drift, so a step moves a lump by its
// velocity without relaxation.
void StillFlow(TSeparator &separator, double vx, double vy)
{
    separator.SetWaterVx(vx);
    separator.SetWaterVy(vy);
}
}

class tst_Separator : public QObject
{
    Q_OBJECT

private slots:
    // For 200 x 100 the ten grid bars sit at y 20 with a pitch of 16, each 8 long. Bar 0 spans x
    // 1..9 and bar 9 spans x 145..153.
    void bathOutlineAndGrid()
    {
        TSeparator separator;
        separator.resize(200, 100);
        QCOMPARE(
            separator.BathOutline(),
            QPolygon({{0, 0}, {0, 75}, {16, 75}, {144, 75}, {160, 75}, {160, 20}, {160, 100}, {200, 100}, {200, 0}}));
        const QList<QLine> bars = separator.GridBars();
        QCOMPARE(bars.size(), 10);
        for (int i = 0; i < bars.size(); ++i)
            QCOMPARE(bars[i], QLine(16 * i + 1, 20, 16 * i + 9, 20));
        // A space of 100 leaves no room for a bar between gaps, and a count of 0 gives no bars
        // either.
        separator.SetGridSpace(100);   // no bar left between the gaps
        QVERIFY(separator.GridBars().isEmpty());
        separator.SetGridCount(0);
        QVERIFY(separator.GridBars().isEmpty());
    }

    void bathPixels()
    {
        TSeparator separator;
        separator.resize(200, 100);
        separator.GetGridPen()->SetColor(ColorValues::clRed);
        TRockBall coal = Lump(50, 10, 3, TRockBall::Coal);
        separator.AddBall(&coal);
        const QImage image = RenderElement(&separator, Qt::white);
        // x 37 is inside bar 2 (x 33..41) and x 43 is in the gap after it (x 41..49), where the
        // medium shows through.
        QCOMPARE(image.pixelColor(37, 20), ToQColor(ColorValues::clRed));       // a grid bar
        QCOMPARE(image.pixelColor(43, 20), ToQColor(ColorValues::clBlue));      // a gap
        QCOMPARE(image.pixelColor(120, 50), ToQColor(ColorValues::clBlue));     // medium in the bath
        QCOMPARE(image.pixelColor(175, 90), ToQColor(ColorValues::clBlue));     // outlet compartment
        QCOMPARE(image.pixelColor(100, 90), ToQColor(ColorValues::clBlack));    // under the bath
        QCOMPARE(image.pixelColor(197, 50), ToQColor(ColorValues::clYellow));   // back wall
        // The lump placed at X 50 shows at pixel x 100 on this 200-wide separator.
        QCOMPARE(image.pixelColor(100, 10), ToQColor(ColorValues::clBlack));    // the coal lump
        // With level 30, row 15 is above the medium and shows silver while row 50 stays blue.
        separator.SetWaterLevel(30);
        const QImage lowered = RenderElement(&separator, Qt::white);
        QCOMPARE(lowered.pixelColor(120, 15), ToQColor(ColorValues::clSilver));   // above the medium
        QCOMPARE(lowered.pixelColor(120, 50), ToQColor(ColorValues::clBlue));
    }

    void averageVal_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("expected");
        // The expected 4 is (2 * 6 + 0) / 3, and an n of 1 or less returns b unchanged.
        QTest::newRow("n 3") << 6.0 << 0.0 << 3 << 4.0;
        QTest::newRow("n 1 takes b") << 6.0 << 2.0 << 1 << 2.0;
        QTest::newRow("n 0 takes b") << 6.0 << 2.0 << 0 << 2.0;
        QTest::newRow("negative n takes b") << 6.0 << 2.0 << -4 << 2.0;
    }

    void averageVal()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(int, n);
        QFETCH(double, expected);
        QCOMPARE(TSeparator::AverageVal(a, b, n), expected);
    }

    // The flow moves up at the same speed as the lumps, so only the surface changes them.
    void lumpsAtTheSurface()
    {
        TSeparator separator;
        StillFlow(separator, 0, -1);
        TRockBall bubble = Lump(50, 1, 2, TRockBall::Bubble, 0, -1);
        TRockBall coal = Lump(30, 1, 2, TRockBall::Coal, 0, -1);
        QVERIFY(separator.AddBall(&bubble));
        QVERIFY(separator.AddBall(&coal));
        QVERIFY(separator.NextStep());
        // The bubble leaves; the coal lump after it is still advanced in the same step.
        QCOMPARE(separator.GetBallCount(), 1);
        const TRockBall held = separator.Ball(0);
        QCOMPARE(held.Kind, TRockBall::Coal);
        // The coal ends at Y 2, its own radius, with its vertical speed cleared.
        QCOMPARE(held.Y, 2.0);
        QCOMPARE(held.VY, 0.0);
    }

    // At speed 0 the lumps stay in place through a step, so the count stays at the cap and the
    // next AddBall is refused.
    void lumpsThatStandStillStopAtTheCap()
    {
        // At a speed of 0 no lump leaves, while the diagram adds one every few ticks.
        TSeparator separator;
        separator.SetSpeedK(0);
        const TRockBall coal = Lump(30, 20, 2, TRockBall::Coal, 0, 0);
        for (int lump = 0; lump < TSeparator::kMaxBalls; ++lump)
            QVERIFY(separator.AddBall(&coal));
        separator.NextStep();
        QVERIFY(!separator.AddBall(&coal));
        QCOMPARE(separator.GetBallCount(), TSeparator::kMaxBalls);
    }

    // The rock at X 99 moving by 3 passes the end and enters the next separator at 99 + 3 - 100 =
    // 2. Its height, speed, radius, kind and layer are kept.
    void handOverToTheNextSeparator()
    {
        TSeparator first;
        TSeparator next;
        first.SetNextSeparator(&next);
        StillFlow(first, 3, 0);
        TRockBall rock = Lump(99, 5, 2.5, TRockBall::Rock, 3, 0);
        rock.Layer = 2;
        first.AddBall(&rock);
        first.NextStep();
        QCOMPARE(first.GetBallCount(), 0);
        QCOMPARE(next.GetBallCount(), 1);
        const TRockBall handed = next.Ball(0);
        QCOMPARE(handed.X, 2.0);
        QCOMPARE(handed.Y, 5.0);
        QCOMPARE(handed.VX, 3.0);
        QCOMPARE(handed.R, 2.5);
        QCOMPARE(handed.Kind, TRockBall::Rock);
        QCOMPARE(handed.Layer, 2.0);

        // Without a next separator, and once the next one is gone, the lump is dropped.
        TSeparator alone;
        StillFlow(alone, 3, 0);
        alone.AddBall(&rock);
        alone.NextStep();
        QCOMPARE(alone.GetBallCount(), 0);
        // Deleting the linked separator clears the link by itself, as GetNextSeparator shows, so
        // later handovers drop the lump instead of using a dead pointer.
        auto *gone = new TSeparator;
        alone.SetNextSeparator(gone);
        delete gone;
        QVERIFY(!alone.GetNextSeparator());
        alone.AddBall(&rock);
        alone.NextStep();
        QCOMPARE(alone.GetBallCount(), 0);
    }

    // A water factor below 1 replaces the lump's velocity (-10, 7) with the flow (3, 0). The speed
    // of 0 keeps X at 50.
    void flowDivisorBelowOneTakesTheFlow()
    {
        TSeparator separator;
        separator.SetSpeedK(0);
        separator.SetWaterK(0.5);
        separator.SetWaterVx(3);
        TRockBall lump = Lump(50, 10, 2, TRockBall::Coal, -10, 7);
        lump.OwnVX = 3;
        lump.OwnVY = 0;
        separator.AddBall(&lump);
        separator.NextStep();
        QCOMPARE(separator.Ball(0).VX, 3.0);
        QCOMPARE(separator.Ball(0).VY, 0.0);
        QCOMPARE(separator.Ball(0).X, 50.0);
    }

    void bounces_data()
    {
        QTest::addColumn<TRockBall>("lump");
        QTest::addColumn<TRockBall>("expected");   // X, Y, VX, VY after one step
        // Coal falling onto the grid keeps half its speed, upward; rock 1/1.3.
        QTest::newRow("coal on the grid")
            << Lump(40, 16, 2, TRockBall::Coal, 0, 4) << Lump(40, 18, 2, TRockBall::Coal, 0, -2);
        QTest::newRow("rock on the grid")
            << Lump(40, 16, 2, TRockBall::Rock, 0, 2.6) << Lump(40, 18, 2, TRockBall::Rock, 0, -2);
        // Against the left wall the coal stops at X 3, equal to its radius, and comes back with VX
        // 2 after -3.
        QTest::newRow("left wall") << Lump(2, 10, 3, TRockBall::Coal, -3, 0) << Lump(3, 10, 3, TRockBall::Coal, 2, 0);
        QTest::newRow("side of the back wall")
            << Lump(92, 40, 2, TRockBall::Rock, 3, 0) << Lump(95, 40, 2, TRockBall::Rock, -3, 0);
        // On top of the back wall the rock's VY of 3 comes back as -2.5, a smaller loss than the
        // 1/1.3 it takes on the grid.
        QTest::newRow("top of the back wall")
            << Lump(98, 6, 2, TRockBall::Rock, 0, 3) << Lump(98, 8, 2, TRockBall::Rock, 0, -2.5);
    }

    void bounces()
    {
        QFETCH(TRockBall, lump);
        QFETCH(TRockBall, expected);
        TSeparator separator;
        separator.SetWaterK(0.5);   // the flow equals the lump's own drift below
        StillFlow(separator, lump.VX, lump.VY);
        separator.AddBall(&lump);
        separator.NextStep();
        QCOMPARE(separator.GetBallCount(), 1);
        const TRockBall after = separator.Ball(0);
        QCOMPARE(after.X, expected.X);
        QCOMPARE(after.Y, expected.Y);
        QCOMPARE(after.VX, expected.VX);
        QCOMPARE(after.VY, expected.VY);
    }

    // Both orders are tried so the push must follow the lumps' positions, not their order in the
    // list.
    void overlappingLumpsArePushedApart_data()
    {
        QTest::addColumn<double>("xFirst");
        QTest::addColumn<double>("xSecond");
        QTest::newRow("first on the left") << 50.0 << 52.0;
        QTest::newRow("first on the right") << 52.0 << 50.0;
    }

    void overlappingLumpsArePushedApart()
    {
        QFETCH(double, xFirst);
        QFETCH(double, xSecond);
        TSeparator separator;
        separator.resize(200, 100);
        // Radius-4 lumps only 2 apart in x and 1 in y overlap deeply, so one collision pass must
        // increase both distances.
        TRockBall a = Lump(xFirst, 30, 4, TRockBall::Coal);
        TRockBall b = Lump(xSecond, 31, 4, TRockBall::Coal);
        separator.AddBall(&a);
        separator.AddBall(&b);
        const double before = std::abs(xSecond - xFirst);
        separator.CollisionControl(0);
        QVERIFY(std::abs(separator.Ball(1).X - separator.Ball(0).X) > before);
        QVERIFY(std::abs(separator.Ball(1).Y - separator.Ball(0).Y) > 1.0);

        // Lumps of different layers pass through each other.
        TSeparator layered;
        layered.resize(200, 100);
        // Changing only the layer of the second lump must leave both x positions untouched after
        // the same collision pass.
        b.Layer = 1;
        layered.AddBall(&a);
        layered.AddBall(&b);
        layered.CollisionControl(0);
        QCOMPARE(layered.Ball(0).X, xFirst);
        QCOMPARE(layered.Ball(1).X, xSecond);
    }

    // A null lump and out-of-range indices are refused with false, and SetBallCount does not
    // change the real count.
    void lumpListLimits()
    {
        TSeparator separator;
        QVERIFY(!separator.AddBall(nullptr));
        QVERIFY(!separator.DeleteBall(0));
        TRockBall coal = Lump(10, 10, 2, TRockBall::Coal);
        separator.AddBall(&coal);
        separator.SetBallCount(7);   // ignored
        QCOMPARE(separator.GetBallCount(), 1);
        QVERIFY(!separator.DeleteBall(1));
        QVERIFY(!separator.DeleteBall(-1));
        QVERIFY(separator.DeleteBall(0));
        QCOMPARE(separator.GetBallCount(), 0);
    }

    // The speed, water and own factors and the flow only affect later steps, so they cause no
    // paint. The water level and each step change the picture and repaint once.
    void simulationParametersDoNotRepaint()
    {
        TSeparator separator;
        separator.show();
        PaintCounter paints(&separator);
        paints.Settle();
        separator.SetSpeedK(2);
        separator.SetWaterK(4);
        separator.SetOwnK(1);
        separator.SetWaterVx(5);
        QCOMPARE(paints.Flush(), 0);
        separator.SetWaterLevel(10);
        QCOMPARE(paints.Flush(), 1);
        separator.NextStep();
        QCOMPARE(paints.Flush(), 1);
    }
};

QTEST_MAIN(tst_Separator)
#include "tst_separator.moc"
