// SPDX-License-Identifier: MIT
#include "trendchart/levelvalueaxis.h"

#include <QTest>

#include <cmath>

namespace {
// Relative tolerance of one part in 1e9 of |b|, but never tighter than 1e-9 absolute because of
// max(1, |b|): against 1862.21 a difference up to about 1.86e-6 passes, against 0 only up to 1e-9.
bool Near(double a, double b)
{
    return std::fabs(a - b) < 1e-9 * std::max(1.0, std::fabs(b));
}

// Walks from FirstGridValue up by LabelStep while strictly below YMax, so a line exactly at the
// top is left out. The loop only ends for a positive step, so the rows that use it all have one.
QList<double> GridLines(const LevelValueAxis &axis)
{
    QList<double> lines;
    for (double v = axis.FirstGridValue(); v < axis.YMax(); v += axis.LabelStep())
        lines.append(v);
    return lines;
}
}

class tst_LevelValueAxis : public QObject
{
    Q_OBJECT

private slots:
    void autoLimits_data();
    void autoLimits();
    void autoLimitsKeepFixedEnds();
    void formatOnlyWhenAsked();
    void minDeltaY_data();
    void minDeltaY();
    void limitWriters_data();
    void limitWriters();
    void gridLines_data();
    void gridLines();
    void gridWithoutUsableStep_data();
    void gridWithoutUsableStep();
    void yToScreen();
    void translateVal_data();
    void translateVal();
};

// Each row gives the data range lo..hi handed to CheckAutoLimits, whether both ends follow the
// data, whether the bottom is held at zero, and the expected limits, step and label format.
void tst_LevelValueAxis::autoLimits_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<bool>("autoEnds");
    QTest::addColumn<bool>("positiveY");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("format");

    // Both ends get 15 % of the data span: 1855.7 - 1812.3 = 43.4, and 0.15 * 43.4 = 6.51, so the
    // bottom is 1812.3 - 6.51 = 1805.79 and the top is 1855.7 + 6.51 = 1862.21.
    QTest::newRow("density 1812.3..1855.7")
        << 1812.3 << 1855.7 << true << false << 1805.79 << 1862.21 << 14.0 << "###0";
    // With autoEnds false the limits stay at the 1700..2500 set in the test body, yet autoYScale
    // still picks a step (200) and a format for that fixed range.
    QTest::newRow("fixed axis 1700..2500") << 1812.3 << 1855.7 << false << false << 1700.0 << 2500.0 << 200.0 << "###0";
    QTest::newRow("all samples 5") << 5.0 << 5.0 << true << false << 4.775 << 5.225 << 0.1 << "#0.000";
    // With lo = hi = 0 the expected limits sit 0.15 outside 0 and 1, the same 15 % margin applied
    // as if the data spanned 0..1.
    QTest::newRow("no samples") << 0.0 << 0.0 << true << false << -0.15 << 1.15 << 0.3 << "#0.00";
    // The top is 40 + 0.15 * 43 = 46.45. With positiveY the bottom is held at 0 instead of -3 -
    // 6.45 = -9.45.
    QTest::newRow("-3..40 positive") << -3.0 << 40.0 << true << true << 0.0 << 46.45 << 11.5 << "###0";
}

void tst_LevelValueAxis::autoLimits()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(bool, autoEnds);
    QFETCH(bool, positiveY);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, step);
    QFETCH(QString, format);

    // The limits 1700..2500 set here are the starting point that the fixed-end row expects back
    // unchanged.
    LevelValueAxis axis;
    axis.SetYMax(2500);
    axis.SetYMin(1700);
    axis.Fit().autoYMin = autoEnds;
    axis.Fit().autoYMax = autoEnds;
    axis.Fit().autoYScale = true;
    axis.Fit().positiveY = positiveY;
    axis.CheckAutoLimits(lo, hi);
    // On a mismatch, the message prints the actual value with 17 significant digits, so the full
    // double can be compared with the expected one.
    QVERIFY2(Near(axis.YMin(), yMin), qPrintable(QString::number(axis.YMin(), 'g', 17)));
    QVERIFY2(Near(axis.YMax(), yMax), qPrintable(QString::number(axis.YMax(), 'g', 17)));
    QVERIFY2(Near(axis.LabelStep(), step), qPrintable(QString::number(axis.LabelStep(), 'g', 17)));
    QCOMPARE(axis.LabelFormat(), format);
}

void tst_LevelValueAxis::autoLimitsKeepFixedEnds()
{
    // Only the top follows the data; the bottom stays at 0 and no grid step is chosen.
    LevelValueAxis axis;
    axis.SetYMax(1);
    axis.SetLabelStep(0.25);
    axis.Fit().autoYMax = true;
    axis.CheckAutoLimits(10, 50);
    QCOMPARE(axis.YMin(), 0.0);
    QVERIFY(Near(axis.YMax(), 57.5));   // 50 plus 15 % of the axis 0..50
    // The step stays as set, because autoYScale is not switched on here.
    QCOMPARE(axis.LabelStep(), 0.25);
    // This is the same format formatOnlyWhenAsked expects when no format is chosen.
    QCOMPARE(axis.LabelFormat(), QStringLiteral("###%"));
}

// With autoYScaleFormat off, the step is still chosen (14, as in the density row of autoLimits),
// but the format keeps its initial "###%" instead of becoming "###0".
void tst_LevelValueAxis::formatOnlyWhenAsked()
{
    LevelValueAxis axis;
    axis.Fit().autoYMin = axis.Fit().autoYMax = axis.Fit().autoYScale = true;
    axis.Fit().autoYScaleFormat = false;
    axis.CheckAutoLimits(1812.3, 1855.7);
    QCOMPARE(axis.LabelStep(), 14.0);
    QCOMPARE(axis.LabelFormat(), QStringLiteral("###%"));
}

void tst_LevelValueAxis::minDeltaY_data()
{
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("minDelta");
    QTest::addColumn<double>("newMin");
    QTest::addColumn<double>("newMax");

    // Span 2 is below the minimum of 10, so the range is widened about its midpoint 11 to 11 ± 5 =
    // 6..16. A span of 20 is left alone, and a minimum of 0 imposes nothing.
    QTest::newRow("narrow, re-centred") << 10.0 << 12.0 << 10.0 << 6.0 << 16.0;
    QTest::newRow("wide enough") << 10.0 << 30.0 << 10.0 << 10.0 << 30.0;
    QTest::newRow("no minimum") << 10.0 << 10.5 << 0.0 << 10.0 << 10.5;
}

void tst_LevelValueAxis::minDeltaY()
{
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, minDelta);
    QFETCH(double, newMin);
    QFETCH(double, newMax);

    LevelValueAxis axis;
    axis.SetYMax(yMax);
    axis.SetYMin(yMin);
    axis.Fit().minDeltaY = minDelta;
    axis.CheckDeltaY();
    // Exact comparison works here because 6, 16, 10.5 and the other expected limits are exact in
    // double.
    QCOMPARE(axis.YMin(), newMin);
    QCOMPARE(axis.YMax(), newMax);
}

void tst_LevelValueAxis::limitWriters_data()
{
    QTest::addColumn<bool>("writeMax");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");

    // Every row starts from YMin = 100 (which leaves YMax at 100.001).
    QTest::newRow("YMax 100 on YMin 100") << true << 100.0 << 99.999 << 100.0;
    // Setting the top at or below the bottom moves the bottom down to keep a 0.001 gap: 50 - 0.001
    // = 49.999.
    QTest::newRow("YMax 50 below YMin") << true << 50.0 << 49.999 << 50.0;
    QTest::newRow("YMax 200") << true << 200.0 << 100.0 << 200.0;
    // The mirror case: a bottom at or above the top 100.001 pushes the top to 100.5 + 0.001 =
    // 100.501.
    QTest::newRow("YMin 100.5 above YMax") << false << 100.5 << 100.5 << 100.501;
    QTest::newRow("YMin 20") << false << 20.0 << 20.0 << 100.001;
}

void tst_LevelValueAxis::limitWriters()
{
    QFETCH(bool, writeMax);
    QFETCH(double, value);
    QFETCH(double, yMin);
    QFETCH(double, yMax);

    LevelValueAxis axis;
    // The writers report whether the limit changed, so writing 100 a second time returns false.
    QVERIFY(axis.SetYMin(100));
    QVERIFY(Near(axis.YMax(), 100.001));
    QVERIFY(!axis.SetYMin(100));
    QVERIFY(writeMax ? axis.SetYMax(value) : axis.SetYMin(value));
    QVERIFY2(Near(axis.YMin(), yMin), qPrintable(QString::number(axis.YMin(), 'g', 17)));
    QVERIFY2(Near(axis.YMax(), yMax), qPrintable(QString::number(axis.YMax(), 'g', 17)));
}

void tst_LevelValueAxis::gridLines_data()
{
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("step");
    QTest::addColumn<QList<double>>("lines");

    // In every row the first line lies one step above YMin, and YMin itself gets no line. The walk
    // stops below YMax, so 0..101 includes 100 while 0..100 does not.
    QTest::newRow("1700..2501 by 100") << 1700.0 << 2501.0 << 100.0
                                       << QList<double>{1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500};
    QTest::newRow("0..101 by 20") << 0.0 << 101.0 << 20.0 << QList<double>{20, 40, 60, 80, 100};
    QTest::newRow("0..100 by 20") << 0.0 << 100.0 << 20.0 << QList<double>{20, 40, 60, 80};
    QTest::newRow("-10..10 by 5") << -10.0 << 10.0 << 5.0 << QList<double>{-5, 0, 5};
}

void tst_LevelValueAxis::gridLines()
{
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, step);
    QFETCH(QList<double>, lines);

    LevelValueAxis axis;
    axis.SetYMax(yMax);
    axis.SetYMin(yMin);
    axis.SetLabelStep(step);
    QCOMPARE(GridLines(axis), lines);
}

void tst_LevelValueAxis::gridWithoutUsableStep_data()
{
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("step");

    // No usable grid in these rows: a zero or negative step never advances the walk, and 1e-6 over
    // a span of 100 would mean 1e8 lines.
    QTest::newRow("no step") << 0.0 << 100.0 << 0.0;
    QTest::newRow("negative step") << 0.0 << 100.0 << -10.0;
    QTest::newRow("too many lines") << 0.0 << 100.0 << 1e-6;
    // Near 1e20 adjacent doubles are 16384 apart, so adding 5000 (less than half of that) rounds
    // back to the same value and the walk would never move.
    QTest::newRow("step below resolution") << 1e20 << 1e20 + 1e7 << 5000.0;
}

void tst_LevelValueAxis::gridWithoutUsableStep()
{
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, step);

    LevelValueAxis axis;
    axis.SetYMax(yMax);
    axis.SetYMin(yMin);
    axis.SetLabelStep(step);
    // Confirms the requested bottom was stored as given, so the bound checked below refers to this
    // row's range.
    QCOMPARE(axis.YMin(), yMin);
    // GridLines is not used here because its loop would not end for these steps. Only the start of
    // the walk is checked.
    const double first = axis.FirstGridValue();
    // Either no grid at all, or a walk that ends (the drawing bounds its own loop).
    QVERIFY(std::isnan(first) || first <= yMax);
}

void tst_LevelValueAxis::yToScreen()
{
    LevelValueAxis axis;
    axis.SetYMax(100);
    // Rows 10 to 209 inclusive are 200 rows, so 100 units give 2 pixels per unit, and
    // YToScreen(50) = 209 - 50 * 2 = 109.
    axis.Layout(10, 209);   // 200 rows for 100 units
    QCOMPARE(axis.YSpan(), 100.0);
    QCOMPARE(axis.YPixelsPerUnit(), 2.0);
    QCOMPARE(axis.YToScreen(0), 209.0);
    QCOMPARE(axis.YToScreen(50), 109.0);
    // Values outside 0..YMax are clamped: -5 lands on the bottom row 209 and 1000 on the top row
    // 10.
    QCOMPARE(axis.YToScreen(-5), 209.0);
    QCOMPARE(axis.YToScreen(1000), 10.0);

    // An axis without span has no scale: every value lies on the bottom line.
    LevelValueAxis flat;
    flat.Layout(10, 209);
    QCOMPARE(flat.YPixelsPerUnit(), 0.0);
    QCOMPARE(flat.YToScreen(50), 209.0);
}

void tst_LevelValueAxis::translateVal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("expected");

    // The mapping is linear from low..high onto 0..100 and clamped at both ends: 15 in 10..20
    // gives 50, while 5 and 25 give 0 and 100.
    QTest::newRow("below") << 5.0 << 10.0 << 20.0 << 0.0;
    QTest::newRow("at low") << 10.0 << 10.0 << 20.0 << 0.0;
    QTest::newRow("middle") << 15.0 << 10.0 << 20.0 << 50.0;
    QTest::newRow("at high") << 20.0 << 10.0 << 20.0 << 100.0;
    QTest::newRow("above") << 25.0 << 10.0 << 20.0 << 100.0;
    // With low = high the range cannot be divided, and these rows expect 100 for a positive value
    // and 0 for zero.
    QTest::newRow("unset range, positive") << 3.0 << 0.0 << 0.0 << 100.0;
    QTest::newRow("unset range, zero") << 0.0 << 0.0 << 0.0 << 0.0;
}

void tst_LevelValueAxis::translateVal()
{
    QFETCH(double, value);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, expected);
    QCOMPARE(LevelValueAxis::TranslateVal(value, low, high, 0, 100), expected);
}

// No application object is created, since none of these tests use widgets.
QTEST_APPLESS_MAIN(tst_LevelValueAxis)
#include "tst_levelvalueaxis.moc"
