// SPDX-License-Identifier: MIT
#include "common/formatdatetime.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "common/shiftcalendar.h"
#include "common/shiftpicker.h"
#include "reports/formlogview.h"
#include "reports/reportgrid.h"
#include "reporttesting.h"
#include "testclock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QtTest>

// The event log viewer against the test server: the period by shift and by typed text,
// the first showing, the auto refresh on the newest log time, the order within one
// moment, failures and the log print.
class tst_LogView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void periodByShift_data();
    void periodByShift();
    void firstShowingLoadsOnce();
    void openedAtNightAndLeftOpenPastTheShiftChange();
    void autoRefreshFollowsThePeriod();
    void typedTextStopsAutoRefresh();
    void sameMomentInServerOrder();
    void failedLoadIsSilent();
    void failedAutoRefreshIsReported();
    void printHeader_data();
    void printHeader();

private:
    // Opened once in initTestCase, reset before each test, and control_log is restored after each
    // test.
    ReportTesting::ReportDatabase m_database;
};

namespace {
// Inserts one control_log row. NPP defaults to 0 and orders entries that share one moment, as
// sameMomentInServerOrder shows.
void InsertLog(const QString &moment, const QString &text, int npp = 0)
{
    TestDatabase::Exec(QStringLiteral("insert into control_log (RecMoment, NPP, MessageText) values ('%1', %2, '%3')")
                           .arg(moment)
                           .arg(npp)
                           .arg(text));
}

// Returns the displayed text of column 1 for every grid row, top to bottom.
QStringList Messages(TFormLogView &window)
{
    QStringList texts;
    for (int row = 0; row < window.Grid().model()->rowCount(); ++row)
        texts.append(ReportTesting::CellText(window.Grid(), row, 1));
    return texts;
}

// Finds the control by its object name; it returns nullptr if there is none.
QComboBox *ShiftList(TFormLogView &window)
{
    return window.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
}

QDateEdit *DatePicker(TFormLogView &window)
{
    return window.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"));
}

// Puts a text into the shift list's edit field and presses Enter there.
void TypeShift(TFormLogView &window, const QString &text)
{
    // The text goes into the edit field only, and Enter in the combo box applies it. Settled waits
    // until the window has finished loading.
    ShiftList(window)->setEditText(text);
    QTest::keyClick(ShiftList(window), Qt::Key_Return);
    QVERIFY(ReportTesting::Settled(window));
}

// Chooses a list item and presses Enter in the date picker.
void ChooseShift(TFormLogView &window, int index)
{
    // Only the index is set here; the tests rely on the Enter in the date picker to start the load
    // for that choice.
    ShiftList(window)->setCurrentIndex(index);
    QTest::keyClick(DatePicker(window), Qt::Key_Return);
    QVERIFY(ReportTesting::Settled(window));
}

// Parses the same format as kBoundaryRows, so the expected period ends compare directly with
// PeriodStart and PeriodEnd.
QDateTime At(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Lists moments one second either side of 07:00, 08:00, 19:00 and 20:00 over two days, in
// ascending order. Each period's rows are therefore one continuous slice of this list.
const QStringList kBoundaryRows{"2009-01-07 06:59:59", "2009-01-07 07:00:00", "2009-01-07 07:59:59",
                                "2009-01-07 08:00:00", "2009-01-07 18:59:59", "2009-01-07 19:00:00",
                                "2009-01-07 19:59:59", "2009-01-07 20:00:00", "2009-01-08 06:59:59",
                                "2009-01-08 07:00:00", "2009-01-08 07:59:59", "2009-01-08 08:00:00"};
}

void tst_LogView::initTestCase()
{
    // Skips the whole test class when no test server can be reached.
    if (!TestDatabase::Available())
        QSKIP("no test database server");
    QVERIFY(m_database.Open());
}

void tst_LogView::init()
{
    m_database.Reset();
}

void tst_LogView::cleanup()
{
    m_database.PutBack(QStringLiteral("control_log"));
    // Restores the default client settings, so a changed FirstChangeStart does not carry over into
    // the next test.
    ClientSettings() = TClientSettings();
}

void tst_LogView::periodByShift_data()
{
    QTest::addColumn<int>("firstChangeStart");
    // Each row either types text or chooses item `item`; `choice` is the ShiftChoice expected
    // afterwards.
    QTest::addColumn<QString>("typed");   // empty: choose the list item `item`
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Item 0 gives choice 1 and the first shift, from 07:00:00 to 18:59:59.
    QTest::newRow("first shift") << 7 << QString() << 0 << 1 << "2009-01-07 07:00:00"
                                 << "2009-01-07 18:59:59";
    QTest::newRow("second shift") << 7 << QString() << 1 << 2 << "2009-01-07 19:00:00"
                                  << "2009-01-08 06:59:59";
    QTest::newRow("both shifts") << 7 << QString() << 2 << 3 << "2009-01-07 07:00:00"
                                 << "2009-01-08 06:59:59";
    // Text that matches no item gives choice 0 and the whole shift day, from 07:00 to 06:59:59 the
    // next morning.
    QTest::newRow("typed text") << 7 << QStringLiteral("ночь") << -1 << 0 << "2009-01-07 07:00:00"
                                << "2009-01-08 06:59:59";
    // Text equal to an item's text behaves like choosing that item, here the second shift.
    QTest::newRow("typed item text") << 7 << QStringLiteral("Смена №2") << -1 << 2 << "2009-01-07 19:00:00"
                                     << "2009-01-08 06:59:59";
    // With the first change at 08:00, the first shift runs from 08:00:00 to 19:59:59.
    QTest::newRow("shift day from 8") << 8 << QString() << 0 << 1 << "2009-01-07 08:00:00"
                                      << "2009-01-07 19:59:59";
}

void tst_LogView::periodByShift()
{
    QFETCH(int, firstChangeStart);
    QFETCH(QString, typed);
    QFETCH(int, item);
    QFETCH(int, choice);
    QFETCH(QString, first);
    QFETCH(QString, last);

    for (const QString &moment : kBoundaryRows)
        InsertLog(moment, moment);
    ClientSettings().FirstChangeStart = firstChangeStart;
    TFormLogView window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    if (typed.isEmpty())
        ChooseShift(window, item);
    else
        TypeShift(window, typed);

    QCOMPARE(window.ShiftChoice(), choice);
    QCOMPARE(window.PeriodStart(), At(first));
    QCOMPARE(window.PeriodEnd(), At(last));
    // For the first shift, from = 1 (07:00:00) and to = 4 (18:59:59), so mid(1, 4) expects four
    // rows.
    const qsizetype from = kBoundaryRows.indexOf(first);
    const qsizetype to = kBoundaryRows.indexOf(last);
    QCOMPARE(Messages(window), kBoundaryRows.mid(from, to - from + 1));
    // Only the last eight characters, the time hh:mm:ss, are compared, because the grid's date
    // format differs from the ISO text.
    QCOMPARE(ReportTesting::CellText(window.Grid(), 0, 0).right(8), first.right(8));
}

void tst_LogView::firstShowingLoadsOnce()
{
    // Fixes the clock at 10:00 on 7 January.
    TestClock clock(QDateTime(QDate(2009, 1, 7), QTime(10, 0)));
    const Period today = ShiftCalendar(7, 0).PeriodOf(QDate(2009, 1, 7), PeriodKind::WholeDay);
    // One entry one hour into the shift day, at 08:00.
    InsertLog(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), today.start.addSecs(3600)), QStringLiteral("один"));
    TFormLogView window(m_database.Gateway());
    QSignalSpy reloads(&window, &TFormLogView::Reloaded);
    // Before the first showing nothing is chosen and nothing is loaded.
    QCOMPARE(window.ShiftChoice(), -1);
    window.show();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 1);
    // The first showing loads once and chooses the whole day (3).
    QCOMPARE(window.ShiftChoice(), 3);
    QCOMPARE(Messages(window), QStringList{"один"});

    InsertLog(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), today.start.addSecs(7200)), QStringLiteral("два"));
    // Showing the window a second time does not load again: the count stays at 1 and "два" stays
    // hidden.
    window.hide();
    window.show();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(Messages(window), QStringList{"один"});
}

// Opened at 03:00, the log shows the shift day that began at 07:00 the day before;
// left open past 07:00 it moves on to the new shift day.
void tst_LogView::openedAtNightAndLeftOpenPastTheShiftChange()
{
    InsertLog(QStringLiteral("2009-01-07 22:00:00"), QStringLiteral("ночь"));
    InsertLog(QStringLiteral("2009-01-08 07:30:00"), QStringLiteral("утро"));
    // 03:00 on the 8th falls before the 07:00 change, so the running shift day is still the 7th.
    TestClock clock(At("2009-01-08 03:00:00"));
    TFormLogView window(m_database.Gateway());
    window.show();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(window.Day(), QDate(2009, 1, 7));
    QCOMPARE(Messages(window), QStringList{"ночь"});

    clock.Set(At("2009-01-08 07:00:00"));
    // Calls the check directly after moving the clock to the change, instead of waiting for the
    // picker's own timer.
    window.findChild<TShiftPicker *>()->CheckRunningDay();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(window.PeriodStart(), At("2009-01-08 07:00:00"));
    QCOMPARE(Messages(window), QStringList{"утро"});
}

void tst_LogView::autoRefreshFollowsThePeriod()
{
    InsertLog(QStringLiteral("2009-01-07 10:00:00"), QStringLiteral("начало"));
    TFormLogView window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    QSignalSpy reloads(&window, &TFormLogView::Reloaded);
    // A tick before any load reloads nothing.
    window.TimerAutoRefreshTimer();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 0);   // nothing loaded yet
    ChooseShift(window, 2);
    QCOMPARE(reloads.count(), 1);

    window.TimerAutoRefreshTimer();   // the newest entry is new to the timer

    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 2);
    // A second tick with the same newest log time does not reload.
    window.TimerAutoRefreshTimer();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 2);

    // 07:00 on the 8th lies past the period end of 06:59:59, so the tick ignores it.
    InsertLog(QStringLiteral("2009-01-08 07:00:00"), QStringLiteral("после периода"));
    window.TimerAutoRefreshTimer();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 2);

    // An entry at exactly 06:59:59 is inside the period, because the end is inclusive, so the next
    // tick reloads.
    TestDatabase::Exec(QStringLiteral("delete from control_log where RecMoment > '2009-01-08 06:59:59'"));
    InsertLog(QStringLiteral("2009-01-08 06:59:59"), QStringLiteral("в конце периода"));
    window.TimerAutoRefreshTimer();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 3);
    QCOMPARE(Messages(window), (QStringList{"начало", "в конце периода"}));
}

void tst_LogView::typedTextStopsAutoRefresh()
{
    TFormLogView window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    // Typed text that matches no item gives choice 0.
    TypeShift(window, QStringLiteral("всё"));
    QCOMPARE(window.ShiftChoice(), 0);
    QSignalSpy reloads(&window, &TFormLogView::Reloaded);
    InsertLog(QStringLiteral("2009-01-07 12:00:00"), QStringLiteral("внутри"));
    // After typed text, even a new entry inside the day does not make the tick reload.
    window.TimerAutoRefreshTimer();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 0);
    // Choosing an item loads again and brings in the entry the timer skipped.
    ChooseShift(window, 0);
    QCOMPARE(Messages(window), QStringList{"внутри"});
}

void tst_LogView::sameMomentInServerOrder()
{
    // Inserted out of NPP order. The grid orders by moment first and then by NPP, so "раньше"
    // leads despite its NPP of 9.
    InsertLog(QStringLiteral("2009-01-07 12:00:00"), QStringLiteral("второе"), 2);
    InsertLog(QStringLiteral("2009-01-07 12:00:00"), QStringLiteral("третье"), 3);
    InsertLog(QStringLiteral("2009-01-07 12:00:00"), QStringLiteral("первое"), 1);
    InsertLog(QStringLiteral("2009-01-07 11:59:59"), QStringLiteral("раньше"), 9);
    TFormLogView window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    ChooseShift(window, 0);
    QCOMPARE(Messages(window), (QStringList{"раньше", "первое", "второе", "третье"}));
}

void tst_LogView::failedLoadIsSilent()
{
    InsertLog(QStringLiteral("2009-01-07 12:00:00"), QStringLiteral("запись"));
    TFormLogView window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    ChooseShift(window, 0);
    QCOMPARE(Messages(window).size(), 1);

    // With the table renamed, the query fails.
    TestDatabase::Exec(QStringLiteral("rename table control_log to control_log_away"));
    ChooseShift(window, 2);
    // The failed load leaves the grid empty and shows no message.
    QCOMPARE(Messages(window).size(), 0);
    QVERIFY(m_database.Messages().isEmpty());

    TestDatabase::Exec(QStringLiteral("rename table control_log_away to control_log"));
    ChooseShift(window, 2);   // not left busy
    QCOMPARE(Messages(window).size(), 1);
}

void tst_LogView::failedAutoRefreshIsReported()
{
    TFormLogView window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    ChooseShift(window, 2);
    TestDatabase::Exec(QStringLiteral("rename table control_log to control_log_away"));
    // A failing timer tick shows exactly one critical message titled "Ошибка".
    window.TimerAutoRefreshTimer();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(m_database.Messages().size(), 1);
    QCOMPARE(m_database.Messages()[0].caption, QStringLiteral("Ошибка"));
    QCOMPARE(m_database.Messages()[0].icon, QMessageBox::Critical);

    TestDatabase::Exec(QStringLiteral("rename table control_log_away to control_log"));
    InsertLog(QStringLiteral("2009-01-07 12:00:00"), QStringLiteral("снова"));
    window.TimerAutoRefreshTimer();   // the next tick works again
    QVERIFY(ReportTesting::Settled(window));
    // The count is still 1: the working tick added no message and loaded the new entry.
    QCOMPARE(m_database.Messages().size(), 1);
    QCOMPARE(Messages(window), QStringList{"снова"});
}

void tst_LogView::printHeader_data()
{
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    // Each row checks that printing keeps the orientation already set on the shared printer.
    QTest::newRow("rows, portrait kept") << true << QPageLayout::Portrait;
    QTest::newRow("empty day, landscape kept") << false << QPageLayout::Landscape;
}

void tst_LogView::printHeader()
{
    QFETCH(bool, withRows);
    QFETCH(QPageLayout::Orientation, orientation);
    if (withRows) {
        InsertLog(QStringLiteral("2009-01-07 07:15:00"), QStringLiteral("Пуск гидроциклона"));
        InsertLog(QStringLiteral("2009-01-08 06:10:00"), QStringLiteral("Останов гидроциклона"));
    }
    TFormLogView window(m_database.Gateway());
    window.resize(900, 600);
    window.SetDay(QDate(2009, 1, 7));
    ChooseShift(window, 2);
    // The shared printer's orientation is set before printing and compared with the PDF's layout
    // at the end.
    GridPrinter::SharedPrinter().setPageOrientation(orientation);

    // The substitutions as the main window builds them from the period on show.
    const QString picture = QStringLiteral("dd.mm.yyyy hh:nn");
    const auto result = ReportTesting::PrintToPdf([&] {
        window.PrintLog({{QStringLiteral("[StartTime]"), FormatDateTime(picture, window.PeriodStart())},
                         {QStringLiteral("[StopTime]"), FormatDateTime(picture, window.PeriodEnd())}});
    });

    QCOMPARE(result.layout.orientation(), orientation);
    QCOMPARE(result.layout.margins(QPageLayout::Millimeter), QMarginsF(2, 2, 2, 2));
    // Two rows, or none, fit on one page.
    QCOMPARE(result.pages.size(), 1);
    const QString text = result.Text().simplified();
    QVERIFY2(text.contains(QStringLiteral("Журнал регистрации режимов работы тяжелосредного гидроциклона")),
             qPrintable(text));
    // Both shifts run from 07:00 to 06:59 the next day, as formatted with "dd.mm.yyyy hh:nn".
    QVERIFY(text.contains(QStringLiteral("за период с 07.01.2009 07:00 по 08.01.2009 06:59")));
    QVERIFY(text.contains(QStringLiteral("Текст сообщения")));
    QCOMPARE(text.contains(QStringLiteral("Пуск гидроциклона")), withRows);
    QCOMPARE(text.contains(QStringLiteral("Останов гидроциклона")), withRows);
}

QTEST_MAIN(tst_LogView)
#include "tst_logview_db.moc"
