// SPDX-License-Identifier: MIT
#include "common/programstate.h"
#include "common/shiftpicker.h"
#include "testclock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// The shift day choice of the trend, log and summary windows: it starts on the shift
// day running now, steps a day back or on with its buttons and PgUp/PgDn, asks for a
// load on Enter, and follows the running shift day into the next one unless the
// operator has chosen another day.
class tst_ShiftPicker : public QObject
{
    Q_OBJECT

private slots:
    // Resets the client settings before each test, so a FirstChangeStart set by one row does not
    // carry over.
    void init();
    void startsOnTheRunningShiftDay_data();
    void startsOnTheRunningShiftDay();
    void stepsAndEnter();
    void followsTheShiftChange();
    void chosenDayStays();
    void shiftBoxes();
};

namespace {
QDateTime At(int day, int hour, int minute = 0)
{
    // A local moment in December 2026, given by its day and time.
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}
}

void tst_ShiftPicker::init()
{
    ClientSettings() = TClientSettings();
}

void tst_ShiftPicker::startsOnTheRunningShiftDay_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("firstChangeStart");
    QTest::addColumn<QDate>("day");
    // At 03:00 on 13 December, with the change at 7, the running shift day is still 12 December.
    QTest::newRow("03:00, the night shift of the day before") << At(13, 3) << 7 << QDate(2026, 12, 12);
    QTest::newRow("06:59") << At(13, 6, 59) << 7 << QDate(2026, 12, 12);
    // The change itself already begins the new shift day.
    QTest::newRow("07:00") << At(13, 7) << 7 << QDate(2026, 12, 13);
    QTest::newRow("07:30, shift day from 8") << At(13, 7, 30) << 8 << QDate(2026, 12, 12);
    QTest::newRow("23:00") << At(13, 23) << 7 << QDate(2026, 12, 13);
}

void tst_ShiftPicker::startsOnTheRunningShiftDay()
{
    QFETCH(QDateTime, now);
    QFETCH(int, firstChangeStart);
    QFETCH(QDate, day);
    // Set before the picker is built, because the picker picks its starting day when it is
    // created.
    ClientSettings().FirstChangeStart = firstChangeStart;
    // Fixes the moment the picker takes as now.
    TestClock clock(now);
    TShiftPicker picker(TShiftPicker::ShiftBox::List);
    QCOMPARE(picker.Day(), day);
    QCOMPARE(picker.DatePicker()->date(), day);
    QVERIFY(picker.FollowsRunningDay());
}

void tst_ShiftPicker::stepsAndEnter()
{
    TestClock clock(At(13, 10));
    TShiftPicker picker(TShiftPicker::ShiftBox::List);
    // Counts the load requests; each step and each Enter below adds one.
    QSignalSpy chosen(&picker, &TShiftPicker::Chosen);
    // A day back from 13 December gives 12 December; one request, and the picker stops following
    // the running day.
    picker.findChild<QToolButton *>(QStringLiteral("ButPrevDay"))->click();
    QCOMPARE(picker.Day(), QDate(2026, 12, 12));
    QCOMPARE(chosen.count(), 1);
    QVERIFY(!picker.FollowsRunningDay());
    // PgUp on the date edit steps back a day too: 11 December, request 2.
    QTest::keyClick(picker.DatePicker(), Qt::Key_PageUp);
    QCOMPARE(picker.Day(), QDate(2026, 12, 11));
    // The shift list also takes PgDn; with the date edit's PgDn after it this adds requests 3 and
    // 4 and brings the day back to 13 December.
    QTest::keyClick(picker.ShiftChoice(), Qt::Key_PageDown);
    QTest::keyClick(picker.DatePicker(), Qt::Key_PageDown);
    QCOMPARE(picker.Day(), QDate(2026, 12, 13));
    QVERIFY(picker.FollowsRunningDay());   // back on the running day
    // Request 5; the day is now past the running day.
    picker.findChild<QToolButton *>(QStringLiteral("ButNextDay"))->click();
    QCOMPARE(picker.Day(), QDate(2026, 12, 14));
    QCOMPARE(chosen.count(), 5);
    // Return on the date edit and Enter on the shift list each ask for a load of the same day, so
    // the count rises from 5 to 7 and the day stays.
    QTest::keyClick(picker.DatePicker(), Qt::Key_Return);
    QTest::keyClick(picker.ShiftChoice(), Qt::Key_Enter);
    QCOMPARE(chosen.count(), 7);
    QCOMPARE(picker.Day(), QDate(2026, 12, 14));
}

// Left open across the morning's shift change, the picker moves on to the new shift
// day once, and says so.
void tst_ShiftPicker::followsTheShiftChange()
{
    TestClock clock(At(13, 3));
    TShiftPicker picker(TShiftPicker::ShiftBox::List);
    QSignalSpy began(&picker, &TShiftPicker::RunningDayBegan);
    clock.Set(At(13, 6, 59));
    // The test calls the check itself, at the moment set on the clock.
    picker.CheckRunningDay();
    // One second before the change nothing happens and the day stays 12 December.
    QCOMPARE(began.count(), 0);
    QCOMPARE(picker.Day(), QDate(2026, 12, 12));
    clock.Set(At(13, 7));
    picker.CheckRunningDay();
    QCOMPARE(began.count(), 1);
    QCOMPARE(picker.Day(), QDate(2026, 12, 13));
    QVERIFY(picker.FollowsRunningDay());
    // A second check at the same moment sends nothing more: the new shift day is announced once.
    picker.CheckRunningDay();
    QCOMPARE(began.count(), 1);
}

void tst_ShiftPicker::chosenDayStays()
{
    TestClock clock(At(13, 3));
    // Without a shift box; the day logic is the same.
    TShiftPicker picker(TShiftPicker::ShiftBox::None);
    // A day chosen in code also counts as the operator's choice, so the picker no longer follows
    // the running day.
    picker.SetDay(QDate(2026, 12, 1));
    QVERIFY(!picker.FollowsRunningDay());
    QSignalSpy began(&picker, &TShiftPicker::RunningDayBegan);
    // 08:00 is past the change to 13 December, yet the chosen 1 December stays and nothing is
    // sent.
    clock.Set(At(13, 8));
    picker.CheckRunningDay();
    QCOMPARE(began.count(), 0);
    QCOMPARE(picker.Day(), QDate(2026, 12, 1));
    // Chosen again, the running day is followed again.
    picker.DatePicker()->setDate(QDate(2026, 12, 13));
    // Setting the date edit to the running day, 13 December at 08:00, makes the picker follow
    // again.
    QVERIFY(picker.FollowsRunningDay());
    // At the next morning's change the picker moves on to 14 December and says so once.
    clock.Set(At(14, 7));
    picker.CheckRunningDay();
    QCOMPARE(began.count(), 1);
    QCOMPARE(picker.Day(), QDate(2026, 12, 14));
}

void tst_ShiftPicker::shiftBoxes()
{
    TShiftPicker none(TShiftPicker::ShiftBox::None);
    // With ShiftBox::None there is no shift list at all, so ShiftChoice gives null.
    QVERIFY(!none.ShiftChoice());
    TShiftPicker list(TShiftPicker::ShiftBox::List);
    // The object names checked here are kept as they stand.
    QCOMPARE(list.ShiftChoice()->objectName(), QStringLiteral("ComboBox1"));
    // The list starts on the entry with this caption and cannot be typed into.
    QCOMPARE(list.ShiftChoice()->currentText(), QStringLiteral("Обе смены"));
    QVERIFY(!list.ShiftChoice()->isEditable());
    TShiftPicker editable(TShiftPicker::ShiftBox::EditableList);
    // EditableList gives the same list with a text the operator can type, which KindOfChoice takes
    // as the whole day.
    QVERIFY(editable.ShiftChoice()->isEditable());
    QCOMPARE(editable.DatePicker()->objectName(), QStringLiteral("DateTimePicker1"));
}

// A full application object is made, as the picker's widgets need one.
QTEST_MAIN(tst_ShiftPicker)
#include "tst_shiftpicker.moc"
