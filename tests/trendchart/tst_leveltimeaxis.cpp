// SPDX-License-Identifier: MIT
#include "common/datetimedays.h"
#include "common/messageboxes.h"
#include "trendchart/leveltimeaxis.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
// Times are day values as made by DateTimeToDays, so one second is 1/86400 of a day.
constexpr double kSecond = 1.0 / 86400.0;

// Builds the day value of a local date and time, with minute and second defaulting to 0.
double At(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return DateTimeToDays(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

// A shift day 07:00:00 .. 06:59:59 of the next day, laid out over 1000 columns.
LevelTimeAxis ShiftDay()
{
    LevelTimeAxis axis;
    axis.SetStartTime(At(2024, 3, 5, 7));
    axis.SetStopTime(At(2024, 3, 6, 6, 59, 59));
    // Columns 30..1029 count both ends, giving 1000 columns. The third argument is the step from
    // which FirstXLabelTime is derived.
    axis.Layout(30, 1029, 3600 * kSecond);
    return axis;
}
}

// Tests LevelTimeAxis, which splits a start..stop interval into slots of SecondStep seconds and
// maps times, slot indices and screen columns onto each other.
class tst_LevelTimeAxis : public QObject
{
    Q_OBJECT

private slots:
    void shiftDayHas1439Slots();
    void everyMinuteHasItsOwnSlot();
    void slotOfOutsideTimes();
    void stepWriters_data();
    void stepWriters();
    void equalStepWritesChangeNothing();
    void intervalSize_data();
    void intervalSize();
    void startNetPoint_data();
    void startNetPoint();
    void screenMapping();
    void screenToTimeWithoutInterval();
    void brokenArithmeticBeeps();
};

void tst_LevelTimeAxis::shiftDayHas1439Slots()
{
    const LevelTimeAxis axis = ShiftDay();
    // The interval is counted in whole seconds: 07:00:00 to 06:59:59 gives 86399. At the default
    // 60-second step that holds 1439 full slots, spread as 1000/1439 columns per slot.
    QCOMPARE(axis.IntervalSize(), 86399);
    QCOMPARE(axis.IntervalPointCount(), 1439);
    QCOMPARE(axis.XPixelsPerPoint(), 1000.0 / 1439);
    // The minute 06:59 of the next day falls into slot 1439, beyond the interval.
    QCOMPARE(axis.SlotOf(At(2024, 3, 6, 6, 59, 0)), 1439);
    // The trailing seconds of the last minute stay in the same slot.
    QCOMPARE(axis.SlotOf(At(2024, 3, 6, 6, 59, 59)), 1439);
    // 06:58 lies 1438 minutes after the start, in the last slot inside the interval.
    QCOMPARE(axis.SlotOf(At(2024, 3, 6, 6, 58, 59)), 1438);
}

void tst_LevelTimeAxis::everyMinuteHasItsOwnSlot()
{
    const LevelTimeAxis axis = ShiftDay();
    const QDateTime start(QDate(2024, 3, 5), QTime(7, 0));
    // Each minute from 0 to 1438 must land exactly in its own slot, which catches rounding slips
    // in the day-based arithmetic.
    for (int minute = 0; minute < 1439; ++minute) {
        const double time = DateTimeToDays(start.addSecs(60 * minute));
        QCOMPARE(axis.SlotOf(time), minute);
    }
}

void tst_LevelTimeAxis::slotOfOutsideTimes()
{
    const LevelTimeAxis axis = ShiftDay();
    // TimeToIndex clamps: an hour before the start gives 0 and a full day after gives 3000, not
    // 1439. Thirty seconds in gives the fraction 0.5.
    QCOMPARE(axis.TimeToIndex(At(2024, 3, 5, 6, 0)), 0.0);
    QCOMPARE(axis.SlotOf(At(2024, 3, 4, 7, 0)), 0);
    QCOMPARE(axis.TimeToIndex(At(2024, 3, 6, 7, 0)), 3000.0);
    QCOMPARE(axis.TimeToIndex(At(2024, 3, 5, 7, 0, 30)), 0.5);
}

void tst_LevelTimeAxis::stepWriters_data()
{
    QTest::addColumn<bool>("writeSeconds");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<double>("secondStep");
    QTest::addColumn<double>("dataStepSeconds");

    // SecondStep and DataStep move together, and each writer returns whether the stored value
    // changed. The rows show 0 and 0.005 stored as 1 second, while 0.01 is kept.
    QTest::newRow("SecondStep 0") << true << 0.0 << true << 1.0 << 1.0;
    QTest::newRow("SecondStep 0.005") << true << 0.005 << true << 1.0 << 1.0;
    QTest::newRow("SecondStep 0.01") << true << 0.01 << true << 0.01 << 0.01;
    QTest::newRow("SecondStep 30") << true << 30.0 << true << 30.0 << 30.0;
    // SetDataStep refuses 5 ms: it returns false and both steps stay at 60 seconds.
    QTest::newRow("DataStep 5 ms") << false << 0.005 << false << 60.0 << 60.0;
    // The second step is rounded to whole seconds (90.4 gives 90, 90.5 gives 91), while DataStep
    // keeps the exact value. The sub-second rows 0.5 and 0.01 are not rounded.
    QTest::newRow("DataStep 90.4 s") << false << 90.4 << true << 90.0 << 90.4;
    QTest::newRow("DataStep 90.5 s") << false << 90.5 << true << 91.0 << 90.5;
    QTest::newRow("DataStep 0.5 s") << false << 0.5 << true << 0.5 << 0.5;
    QTest::newRow("DataStep 10 ms") << false << 0.01 << true << 0.01 << 0.01;
}

void tst_LevelTimeAxis::stepWriters()
{
    QFETCH(bool, writeSeconds);
    QFETCH(double, value);
    QFETCH(bool, changed);
    QFETCH(double, secondStep);
    QFETCH(double, dataStepSeconds);

    LevelTimeAxis axis;
    // A fresh axis starts with 60-second steps for both values.
    QCOMPARE(axis.SecondStep(), 60.0);
    QCOMPARE(axis.DataStep() * 86400, 60.0);
    // SetDataStep takes days, hence the conversion by kSecond.
    const bool result = writeSeconds ? axis.SetSecondStep(value) : axis.SetDataStep(value * kSecond);
    QCOMPARE(result, changed);
    // The comparison is fuzzy because converting seconds to days and back is not exact.
    QVERIFY(qFuzzyCompare(axis.SecondStep(), secondStep));
    QVERIFY(qFuzzyCompare(axis.DataStep() * 86400, dataStepSeconds));
}

void tst_LevelTimeAxis::equalStepWritesChangeNothing()
{
    LevelTimeAxis axis;
    // Writing the value already stored reports no change.
    QVERIFY(!axis.SetSecondStep(60));
    QVERIFY(!axis.SetDataStep(axis.DataStep()));
    // 0 is stored as 1; writing 0 again is a change again, as the stored value differs.
    QVERIFY(axis.SetSecondStep(0));
    QVERIFY(!axis.SetSecondStep(1));
}

void tst_LevelTimeAxis::intervalSize_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<double>("secondStep");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");

    const double start = At(2024, 3, 5, 7);
    // A stop at or before the start gives size 0 and no slots.
    QTest::newRow("stop before start") << start << start - 0.5 << 60.0 << 0 << 0;
    QTest::newRow("stop at start") << start << start << 60.0 << 0 << 0;
    QTest::newRow("shift") << start << At(2024, 3, 5, 18, 59, 59) << 60.0 << 43199 << 719;
    QTest::newRow("half-minute slots") << start << At(2024, 3, 5, 8) << 30.0 << 3600 << 120;
    QTest::newRow("90-s slots") << start << At(2024, 3, 5, 8) << 90.0 << 3600 << 40;
    // 59 seconds is shorter than one 60-second slot, so the count is 0 and XPixelsPerPoint falls
    // back to 0 instead of dividing by zero.
    QTest::newRow("shorter than a slot") << start << start + 59 * kSecond << 60.0 << 59 << 0;
}

void tst_LevelTimeAxis::intervalSize()
{
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(double, secondStep);
    QFETCH(int, size);
    QFETCH(int, count);

    LevelTimeAxis axis;
    axis.SetStartTime(start);
    axis.SetStopTime(stop);
    axis.SetSecondStep(secondStep);
    // Columns 0..99 give 100 columns, so XPixelsPerPoint is 100 divided by the slot count.
    axis.Layout(0, 99, 3600 * kSecond);
    QCOMPARE(axis.IntervalSize(), size);
    QCOMPARE(axis.IntervalPointCount(), count);
    QCOMPARE(axis.XPixelsPerPoint(), count > 0 ? 100.0 / count : 0.0);
}

void tst_LevelTimeAxis::startNetPoint_data()
{
    QTest::addColumn<double>("origin");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");

    const double hour = 3600 * kSecond;
    // The result is a whole multiple of step past the origin: 07:00 with one hour gives 08:00, not
    // 07:00. The 07:20 and 07:40 rows fit rounding origin/step to the nearest unit and adding one
    // step.
    QTest::newRow("07:00, 1 h") << At(2024, 3, 5, 7) << hour << At(2024, 3, 5, 8);
    // Counted in two-hour units from day value 0 (12 units per day), 07:00 is at 3.5 and rounds to
    // 4, and one step later 5 is 10:00. 09:00 at 4.5 rounds to the even 4 as well.
    QTest::newRow("07:00, 2 h") << At(2024, 3, 5, 7) << 2 * hour << At(2024, 3, 5, 10);
    QTest::newRow("08:00, 2 h") << At(2024, 3, 5, 8) << 2 * hour << At(2024, 3, 5, 10);
    QTest::newRow("09:00, 2 h") << At(2024, 3, 5, 9) << 2 * hour << At(2024, 3, 5, 10);
    QTest::newRow("07:20, 1 h") << At(2024, 3, 5, 7, 20) << hour << At(2024, 3, 5, 8);
    QTest::newRow("07:40, 1 h") << At(2024, 3, 5, 7, 40) << hour << At(2024, 3, 5, 9);
    // A zero origin and a step of zero or below all yield 0.
    QTest::newRow("zero origin") << 0.0 << hour << 0.0;
    QTest::newRow("zero step") << At(2024, 3, 5, 7) << 0.0 << 0.0;
    QTest::newRow("negative step") << At(2024, 3, 5, 7) << -hour << 0.0;
    QTest::newRow("negative origin") << -2.5 << 1.0 << -2.0;
    // The half cases round to even: 4.5 goes down to 4 giving 5, and 5.5 goes up to 6 giving 7.
    QTest::newRow("half, even below") << 4.5 << 1.0 << 5.0;
    QTest::newRow("half, even above") << 5.5 << 1.0 << 7.0;
}

void tst_LevelTimeAxis::startNetPoint()
{
    QFETCH(double, origin);
    QFETCH(double, step);
    QFETCH(double, expected);

    const double result = LevelTimeAxis::CalcStartNetPoint(origin, step);
    // Allows a thousandth of a second of error, and on failure prints the result as an ISO
    // date-time.
    QVERIFY2(std::fabs(result - expected) < 0.001 * kSecond, qPrintable(DaysToDateTime(result).toString(Qt::ISODate)));
}

void tst_LevelTimeAxis::screenMapping()
{
    LevelTimeAxis axis;
    const double start = At(2024, 3, 5, 7);
    axis.SetStartTime(start);
    axis.SetStopTime(start + 100 * 60 * kSecond);
    axis.Layout(30, 229, 600 * kSecond);   // 100 slots on 200 columns
    QCOMPARE(axis.XPixelsPerPoint(), 2.0);
    // The first label time comes from the start and the third Layout argument.
    QCOMPARE(axis.FirstXLabelTime(), LevelTimeAxis::CalcStartNetPoint(start, 600 * kSecond));

    // IndexToScreenX is 30 + 2 × index, clamped to 30..229: 10.5 gives 51, -3 gives 30 and 500
    // gives 229. Likewise 25 minutes is index 25, which is column 80.
    QCOMPARE(axis.IndexToScreenX(0), 30.0);
    QCOMPARE(axis.IndexToScreenX(10.5), 51.0);
    QCOMPARE(axis.IndexToScreenX(-3), 30.0);
    QCOMPARE(axis.IndexToScreenX(500), 229.0);
    QCOMPARE(axis.TimeToScreenX(start + 25 * 60 * kSecond), 80.0);
    QCOMPARE(axis.TimeToScreenX(start - 1), 30.0);

    // ScreenToIX is not clamped: column 20 gives (20 − 30) / 2 = -5.
    QCOMPARE(axis.ScreenToIX(30), 0.0);
    QCOMPARE(axis.ScreenToIX(20), -5.0);
    QCOMPARE(axis.ScreenToTime(30), start);
    for (int k : {1, 7, 40, 99}) {
        // Column 30 + 2k must map back to start + k minutes within a millisecond.
        const double time = axis.ScreenToTime(30 + k * axis.XPixelsPerPoint());
        QVERIFY(std::fabs(time - (start + k * 60 * kSecond)) < 0.001 * kSecond);
    }
    // The left margin lies before the start: no clamping.
    QVERIFY(axis.ScreenToTime(10) < start);
}

void tst_LevelTimeAxis::screenToTimeWithoutInterval()
{
    LevelTimeAxis axis;
    axis.SetStartTime(At(2024, 3, 5, 7));
    axis.SetStopTime(At(2024, 3, 5, 7));
    axis.Layout(30, 229, 600 * kSecond);
    // With no slots, XPixelsPerPoint is 0 and ScreenToTime returns the start time rather than
    // dividing.
    QCOMPARE(axis.XPixelsPerPoint(), 0.0);
    QCOMPARE(axis.ScreenToTime(150), At(2024, 3, 5, 7));
}

void tst_LevelTimeAxis::brokenArithmeticBeeps()
{
    LevelTimeAxis axis;
    const double infinity = std::numeric_limits<double>::infinity();
    axis.SetStartTime(-infinity);
    axis.SetStopTime(infinity);
    // Infinite start and stop times make the axis arithmetic non-finite.
    axis.Layout(0, 99, 600 * kSecond);
    // Beeps are counted relative to this reading, so earlier beeps do not matter.
    const int beeps = MessageBoxes::BeepCount();
    // The non-finite index is replaced by 0, with one beep.
    QCOMPARE(axis.TimeToIndex(45000), 0.0);
    QCOMPARE(MessageBoxes::BeepCount(), beeps + 1);
    // The failed ScreenToTime yields the current time, checked between two NowDays readings, and
    // beeps a second time.
    const double before = NowDays();
    const double time = axis.ScreenToTime(50);
    QCOMPARE(MessageBoxes::BeepCount(), beeps + 2);
    QVERIFY(time >= before && time <= NowDays());
}

QTEST_MAIN(tst_LevelTimeAxis)
#include "tst_leveltimeaxis.moc"
