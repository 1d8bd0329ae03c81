// SPDX-License-Identifier: MIT
#include "common/eventfifo.h"
#include "common/programstate.h"
#include "common/shiftpicker.h"
#include "reports/formsvodtable.h"
#include "reports/reportgrid.h"
#include "reporttesting.h"
#include "testclock.h"

#include <QDateEdit>
#include <QSignalSpy>
#include <QtTest>

// The hydrocyclone summary against the test server: the four intervals, the hours and
// minutes from the row counts, the tonnes, the timer rule, failures and the print.
class tst_SvodTable : public QObject
{
    Q_OBJECT

private slots:
    // Skips every test of the class when no server is reachable; otherwise the one connection
    // opened here serves all of them.
    void initTestCase();
    void init();
    void cleanup();
    void intervals_data();
    void intervals();
    void hoursAndTonnes_data();
    void hoursAndTonnes();
    void timerRule();
    void failedReloadIsLogged_data();
    void failedReloadIsLogged();
    void enterReloads();
    void printCarriesChosenDate();
    void filledWhenFirstShownAndAtTheShiftChange();

private:
    // Shared by all tests: init resets it and cleanup puts pu_data back, so rows one test inserts
    // never reach the next.
    ReportTesting::ReportDatabase m_database;
};

namespace {
// Adds `count` one-minute rows from `start` on.
void InsertMinutes(const QString &start, int count, int rab, int rn, double g)
{
    // With no rows wanted nothing is inserted; the "no rows" case relies on it, since count - 1
    // would otherwise name a sequence ending at -1.
    if (count <= 0)
        return;
    // seq_0_to_N yields the N + 1 values 0 to N, so an upper bound of count - 1 gives exactly
    // count rows; 61 rows from 07:00 fill 07:00 to 08:00 inclusive.
    TestDatabase::Exec(QStringLiteral("insert into pu_data (RecMoment, RAB, RN, G_1T1) "
                                      "select '%1' + interval seq minute, %2, %3, %4 from seq_0_to_%5")
                           .arg(start)
                           .arg(rab)
                           .arg(rn)
                           .arg(g)
                           .arg(count - 1));
}

// Returns the shown text of one column, top row first, for all rows the model currently has.
QStringList Column(const TFormSvodTable &window, int column)
{
    QStringList texts;
    // Grid() is reached through a non-const reference, hence the cast; the grid is only read here.
    auto &grid = const_cast<TFormSvodTable &>(window).Grid();
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        texts.append(ReportTesting::CellText(grid, row, column));
    return texts;
}

// Gives the text of the newest error-log entry, or an empty string when the log holds none.
QString LastError()
{
    const int count = ErrorLog().Count();
    return count == 0 ? QString() : ErrorLog().At(count - 1).text;
}
}

void tst_SvodTable::initTestCase()
{
    if (!TestDatabase::Available())
        QSKIP("no test database server");
    QVERIFY(m_database.Open());
}

void tst_SvodTable::init()
{
    // Shifts start at 7 and no date offset applies unless a test sets one, so the interval bounds
    // traced below hold.
    m_database.Reset();
    ClientSettings().FirstChangeStart = 7;
    ClientSettings().DateIncrement = 0;
}

void tst_SvodTable::cleanup()
{
    m_database.PutBack(QStringLiteral("pu_data"));
    // Settings are global; restoring the defaults keeps a changed DateIncrement from leaking into
    // the next test.
    ClientSettings() = TClientSettings();
}

// Tonnes show as the sum of G_1T1 divided by ten and minutes as the row count. For the 7th the
// first shift takes 07:00 and 18:59:59 (8 + 16 = 24, 2.40), the second 19:00 and the next 06:59:59
// (32 + 64, 9.60), the day all four (120, 12.00), and the month from 07:00 on the 1st adds 2 and 4
// (126, 12.60, six rows).
void tst_SvodTable::intervals_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("dateIncrement");
    QTest::addColumn<QStringList>("minutes");
    QTest::addColumn<QStringList>("tonnes");

    // The rows sit on the interval bounds; G_1T1 = 2^k tells which rows each sum took.
    QTest::newRow("defaults") << QDate(2009, 1, 7) << 0 << QStringList{"00:02", "00:02", "00:04", "00:06"}
                              << QStringList{"2.40", "9.60", "12.00", "12.60"};
    // Every bound moves a day back: the first shift holds nothing, the second only the 06:59:59
    // row of the 7th (4, 0.40), and the month, starting at 07:00 on the last day of the month
    // before, takes the first three rows (1 + 2 + 4 = 7, 0.70).
    QTest::newRow("one day earlier") << QDate(2009, 1, 7) << -1 << QStringList{"00:00", "00:01", "00:01", "00:03"}
                                     << QStringList{"0.00", "0.40", "0.40", "0.70"};
    // Only the 07:00 row of the 1st (2, 0.20) lies in the first shift, the day and the month; the
    // 06:59 row just before it falls outside.
    QTest::newRow("first of the month") << QDate(2009, 1, 1) << 0 << QStringList{"00:01", "00:00", "00:01", "00:01"}
                                        << QStringList{"0.20", "0.00", "0.20", "0.20"};
}

void tst_SvodTable::intervals()
{
    QFETCH(QDate, day);
    QFETCH(int, dateIncrement);
    QFETCH(QStringList, minutes);
    QFETCH(QStringList, tonnes);

    // The moments sit pairwise on each side of the month start and of the shift and day bounds.
    const QStringList moments{"2009-01-01 06:59:00", "2009-01-01 07:00:00", "2009-01-07 06:59:59",
                              "2009-01-07 07:00:00", "2009-01-07 18:59:59", "2009-01-07 19:00:00",
                              "2009-01-08 06:59:59", "2009-01-08 07:00:00"};
    // G_1T1 = 1 << k gives each row its own bit, so a tonnes sum tells which rows went into it.
    for (qsizetype k = 0; k < moments.size(); ++k)
        TestDatabase::Exec(QStringLiteral("insert into pu_data (RecMoment, RAB, RN, G_1T1) values ('%1', 1, 1, %2)")
                               .arg(moments[k])
                               .arg(1 << k));
    ClientSettings().DateIncrement = dateIncrement;
    TFormSvodTable window(m_database.Gateway());
    window.SetDay(day);
    window.Reload();
    // Cells are read only once the window has settled, so the reload has filled the grid.
    QVERIFY(ReportTesting::Settled(window));

    // The four row labels come in this fixed order: shift 1, shift 2, the day, the month to date.
    QCOMPARE(Column(window, 0), (QStringList{"Смена 1", "Смена 2", "За сутки", "С начала месяца"}));
    // All rows have RAB = 1 and RN = 1, so the under-load minutes in column 1 equal the total in
    // column 3.
    QCOMPARE(Column(window, 1), minutes);
    QCOMPARE(Column(window, 3), minutes);
    QCOMPARE(Column(window, 4), tonnes);
}

// As the cases show: C1 counts rows with RAB = 1 and RN = 1, C2 rows with RAB = 1 and RN other
// than 1, C3 both together, and C4 holds the tonnes.
void tst_SvodTable::hoursAndTonnes_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rab");
    QTest::addColumn<int>("rn");
    QTest::addColumn<double>("g");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");   // C1, C2, C3, C4

    // 61 rows read as one hour one minute; 61 × 1.0 / 10 = 6.10 tonnes.
    QTest::newRow("61 minutes under load")
        << "2009-01-07 07:00:00" << 61 << 1 << 1 << 1.0 << 0 << QStringList{"01:01", "00:00", "01:01", "6.10"};
    // InsertMinutes adds nothing, yet the table still has its four rows, all zero.
    QTest::newRow("no rows") << "2009-01-07 07:00:00" << 0 << 1 << 1 << 1.0 << 0
                             << QStringList{"00:00", "00:00", "00:00", "0.00"};
    // RN = 0 counts as running without load in shift 2: 45 minutes and 45 × 2.0 / 10 = 9.00
    // tonnes.
    QTest::newRow("running without load")
        << "2009-01-07 19:00:00" << 45 << 1 << 0 << 2.0 << 1 << QStringList{"00:00", "00:45", "00:45", "9.00"};
    // RN = -1 also counts as without load: 3 × 2.0 / 10 = 0.60.
    QTest::newRow("negative load sign") << "2009-01-07 19:00:00" << 3 << 1 << -1 << 2.0 << 1
                                        << QStringList{"00:00", "00:03", "00:03", "0.60"};
    // RAB = 0 adds no minutes to any column, but 10 × 10.0 / 10 = 10.00 tonnes are still summed
    // for the day.
    QTest::newRow("stopped: no time, coal still weighed")
        << "2009-01-07 07:00:00" << 10 << 0 << 1 << 10.0 << 2 << QStringList{"00:00", "00:00", "00:00", "10.00"};
    // 6000 minutes from 07:00 on the 1st end before the chosen day, so only the month row holds
    // them: hours run past 24 as 100:00, and 6000 × 25 / 10 = 15000 tonnes show with a space
    // between the thousands.
    QTest::newRow("6000 minutes in the month") << "2009-01-01 07:00:00" << 6000 << 1 << -1 << 25.0 << 3
                                               << QStringList{"00:00", "100:00", "100:00", "15 000.00"};
}

void tst_SvodTable::hoursAndTonnes()
{
    QFETCH(QString, start);
    QFETCH(int, count);
    QFETCH(int, rab);
    QFETCH(int, rn);
    QFETCH(double, g);
    QFETCH(int, row);
    QFETCH(QStringList, expected);

    InsertMinutes(start, count, rab, rn, g);
    TFormSvodTable window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    window.Reload();
    QVERIFY(ReportTesting::Settled(window));
    // The grid has its four rows in each case, even with no rows inserted.
    QCOMPARE(window.Grid().model()->rowCount(), 4);
    QStringList actual;
    for (int column = 1; column <= 4; ++column)
        actual.append(ReportTesting::CellText(window.Grid(), row, column));
    QCOMPARE(actual, expected);
}

void tst_SvodTable::timerRule()
{
    // 12:00 on the 7th lies inside the period of the chosen day, so the timer may reload.
    TestClock clock(QDateTime(QDate(2009, 1, 7), QTime(12, 0)));
    TFormSvodTable window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    QSignalSpy reloads(&window, &TFormSvodTable::Reloaded);
    // Each tick moves the clock, fires the timer handler and reports the number of reloads so far.
    const auto tick = [&](int seconds) {
        clock.Advance(seconds);
        window.TimerUpdateTimer();
        // -1 marks a window that never settled, so a hang fails the comparison instead of passing
        // for a count.
        return ReportTesting::Settled(window) ? reloads.count() : -1;
    };

    QCOMPARE(tick(0), 1);   // requested at creation
    // The period runs from the month start up to one second before the next shift day begins.
    QCOMPARE(window.PeriodStart(), QDateTime(QDate(2009, 1, 1), QTime(7, 0)));
    QCOMPARE(window.PeriodEnd(), QDateTime(QDate(2009, 1, 8), QTime(6, 59, 59)));
    // The counts pin the schedule seen here: the tick at 45 s reloads, the one at 90 s does not,
    // the one at 135 s does, the one at 180 s does not.
    QCOMPARE(tick(45), 2);   // the second tick
    QCOMPARE(tick(45), 2);   // 45 s since the last reload
    QCOMPARE(tick(45), 3);   // 90 s, inside the interval
    QCOMPARE(tick(45), 3);
    // Once the clock is past the period end, no tick reloads, not even ten minutes later.
    clock.Set(QDateTime(QDate(2009, 1, 8), QTime(7, 0)));
    QCOMPARE(tick(0), 3);   // the interval lies in the past
    QCOMPARE(tick(600), 3);
}

void tst_SvodTable::failedReloadIsLogged_data()
{
    QTest::addColumn<bool>("connected");
    // Connected with the table later renamed away, and a gateway that never connected.
    QTest::newRow("table missing") << true;
    QTest::newRow("not connected") << false;
}

void tst_SvodTable::failedReloadIsLogged()
{
    QFETCH(bool, connected);
    InsertMinutes(QStringLiteral("2009-01-07 07:00:00"), 5, 1, 1, 1.0);
    // A default-constructed gateway has no session, so the window has no rows from the start.
    PlantGateway unconnected;
    TFormSvodTable window(connected ? m_database.Gateway() : unconnected);
    window.SetDay(QDate(2009, 1, 7));
    window.Reload();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(window.Grid().model()->rowCount(), connected ? 4 : 0);

    // Renaming the table makes every later query of the connected window fail.
    TestDatabase::Exec(QStringLiteral("rename table pu_data to pu_data_away"));
    const int before = ErrorLog().Count();
    QSignalSpy reloads(&window, &TFormSvodTable::Reloaded);
    window.TimerUpdateTimer();
    QVERIFY(ReportTesting::Settled(window));
    // With a session the timer still tries and emits Reloaded although the query fails.
    QCOMPARE(reloads.count(), connected ? 1 : 0);   // without a session the timer idles
    window.Reload();
    QVERIFY(ReportTesting::Settled(window));
    // Connected, both the timer reload and the manual one log an error; unconnected, only the
    // manual one does.
    QCOMPARE(ErrorLog().Count(), before + (connected ? 2 : 1));
    QCOMPARE(LastError(), QStringLiteral("Ошибка в TFormSvodTable::Reload()"));
    // A failed reload leaves the grid empty instead of keeping the earlier rows.
    QCOMPARE(window.Grid().model()->rowCount(), 0);
}

void tst_SvodTable::enterReloads()
{
    TFormSvodTable window(m_database.Gateway());
    window.resize(1100, 700);
    // The window is shown and activated so that the key clicks reach the focused date picker.
    window.show();
    QVERIFY(ReportTesting::Settled(window));
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Attached after showing, so the fill on first show is not counted; Return and keypad Enter
    // then reload once each.
    QSignalSpy reloads(&window, &TFormSvodTable::Reloaded);
    auto *picker = window.findChild<QDateEdit *>();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 1);
    QTest::keyClick(picker, Qt::Key_Enter);
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 2);
}

void tst_SvodTable::printCarriesChosenDate()
{
    InsertMinutes(QStringLiteral("2009-01-07 07:00:00"), 61, 1, 1, 1.0);
    TFormSvodTable window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    window.Reload();
    QVERIFY(ReportTesting::Settled(window));
    // Portrait is set beforehand so that the landscape layout checked below has to come from Print
    // itself.
    GridPrinter::SharedPrinter().setPageOrientation(QPageLayout::Portrait);
    const auto result = ReportTesting::PrintToPdf([&] { window.Print(); });

    QCOMPARE(result.layout.orientation(), QPageLayout::Landscape);
    const QString text = result.Text().simplified();
    // The title carries the caption followed by the chosen day in dd.MM.yyyy form.
    QVERIFY2(text.contains(window.Caption().simplified() + QStringLiteral(" 07.01.2009")), qPrintable(text));
    // The current date must not appear: the print is labelled with the chosen day only.
    QVERIFY(!text.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    for (const char *expected : {"Гидроциклон", "Весы", "Интервал", "Смена 1", "За сутки", "01:01", "6.10"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
}

// The table is filled when the window is first shown, without Enter, with the shift day
// running (at 03:00 the one that began the day before); left open past the shift change
// it shows the new shift day. The tonnes carry their thousands.
void tst_SvodTable::filledWhenFirstShownAndAtTheShiftChange()
{
    // 12345670 / 10 = 1 234 567 tonnes fall in shift 2 of the 7th; 10 / 10 = 1 ton at the start of
    // shift 1 of the 8th.
    TestDatabase::Exec(QStringLiteral("insert into pu_data (RecMoment, RAB, RN, G_1T1) values "
                                      "('2009-01-07 20:00:00', 1, 1, 12345670), ('2009-01-08 07:00:00', 1, 1, 10)"));
    // At 03:00 the shift that began at 19:00 the day before is still running, so the day picked is
    // the 7th.
    TestClock clock(QDateTime(QDate(2009, 1, 8), QTime(3, 0)));
    TFormSvodTable window(m_database.Gateway());
    QSignalSpy reloads(&window, &TFormSvodTable::Reloaded);
    window.resize(1100, 700);
    window.show();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(window.Day(), QDate(2009, 1, 7));
    QCOMPARE(ReportTesting::CellText(window.Grid(), 1, 4), QStringLiteral("1 234 567.00"));   // second shift
    QCOMPARE(ReportTesting::CellText(window.Grid(), 0, 4), QStringLiteral("0.00"));

    // One second past the 07:00 shift change; CheckRunningDay moves the shown day forward and the
    // table is filled again.
    clock.Set(QDateTime(QDate(2009, 1, 8), QTime(7, 0, 1)));
    window.findChild<TShiftPicker *>()->CheckRunningDay();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(window.Day(), QDate(2009, 1, 8));
    QCOMPARE(ReportTesting::CellText(window.Grid(), 0, 4), QStringLiteral("1.00"));
    // The month row now holds both rows: 1 234 567 + 1 = 1 234 568.
    QCOMPARE(ReportTesting::CellText(window.Grid(), 3, 4), QStringLiteral("1 234 568.00"));   // month to date
}

QTEST_MAIN(tst_SvodTable)
#include "tst_svodtable_db.moc"
