// SPDX-License-Identifier: MIT
#include "common/eventfifo.h"
#include "common/inifile.h"
#include "common/programstate.h"
#include "common/shiftpicker.h"
#include "elements/plant/panel.h"
#include "plantdata/plantgateway.h"
#include "testclock.h"
#include "testdatabase.h"
#include "trends/formgraphdsus.h"
#include "trends/formgraphhardparams.h"
#include "trends/formgraphsusplevel.h"
#include "trendtesting.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace TrendTesting;

// Loading pu_data rows into the trend windows against the test server: the ten-second
// fill and the five-minute gap, the columns of each window, the update of the current
// period, the fifth-tick reload, the YMax rule, failures and Enter during a reload.
class tst_TrendLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowLoader_data();
    void rowLoader();
    void columnsFeedTheirSeries_data();
    void columnsFeedTheirSeries();
    void updatesOnlyTheCurrentPeriod();
    void emptyPeriodLeavesEmptyCharts();
    void lowYMaxRaisedToFive();
    void failuresAreLogged_data();
    void failuresAreLogged();
    void enterDuringReloadDoesNothing();
    void openedAtNightAndLeftOpenPastTheShiftChange();
    void shownBeforeTheSessionLoadsWhenItComesUp();

private:
    PlantGateway m_gateway;
    std::unique_ptr<ProgramFolder> m_folder;
};

namespace {
// One row with every charted column at `value`.
void InsertRow(const QString &moment, double value)
{
    TestDatabase::Exec(QStringLiteral("insert into pu_data (RecMoment, TNK1, PLS, PLSZ, VODA1, URKS, URNS, URNSZ, "
                                      "VODA2, DSUS) values ('%1', %2, %2, %2, %2, %2, %2, %2, %2, %2)")
                           .arg(moment)
                           .arg(value));
}

// `count` one-minute rows from `start` on, the value growing by one a row.
void InsertMinutes(const QString &start, int count)
{
    TestDatabase::Exec(QStringLiteral("insert into pu_data (RecMoment, TNK1, PLS, PLSZ, VODA1) "
                                      "select '%1' + interval seq minute, seq, seq, seq, seq from seq_0_to_%2")
                           .arg(start)
                           .arg(count - 1));
}

QString LastError()
{
    const int count = ErrorLog().Count();
    return count == 0 ? QString() : ErrorLog().At(count - 1).text;
}

void ChooseDay(TFormGraphBase &window, const QDate &day)
{
    window.DateTimePicker1()->setDate(day);
}

// Slots 178..188 (09:58 to 10:08 with the period from 07:00) of the current density.
QString DensitySlots(const TFormGraphBase &window)
{
    return SlotText(*Chart(window, QStringLiteral("LevelGraphPLS")), 0, 178, 188);
}
}

void tst_TrendLoading::initTestCase()
{
    if (!TestDatabase::Available())
        QSKIP("no test database server");
    QLocale::setDefault(QLocale::c());
    QVERIFY(TestDatabase::OpenGateway(m_gateway));
}

void tst_TrendLoading::init()
{
    TestDatabase::Reset();
    ClientSettings() = TClientSettings();
    m_folder = std::make_unique<ProgramFolder>();
}

void tst_TrendLoading::cleanup()
{
    TestDatabase::Exec(QStringLiteral("create table if not exists pu_data like pu_data_away"));
    TestDatabase::Exec(QStringLiteral("drop table if exists pu_data_away"));
    m_folder.reset();
}

void tst_TrendLoading::rowLoader_data()
{
    QTest::addColumn<QStringList>("rows");   // "hh:mm=value" on 2009-01-07
    QTest::addColumn<QString>("density");    // 09:58 .. 10:08
    QTest::addColumn<QString>("lastLoaded");

    // Each row is laid down every 10 s from the previous row's last sample up to 10 s
    // before its own time; the first row of a batch only at its own time.
    QTest::newRow("first row of the batch") << QStringList{"10:00=1", "10:01=2", "10:02=3"} << "- - 1-3 3 - - - - - - -"
                                            << "10:01:50";
    QTest::newRow("rows joined") << QStringList{"09:59=5", "10:00=1", "10:01=2", "10:02=3"}
                                 << "- 1-5 2-3 3 - - - - - - -"
                                 << "10:01:50";
    const QStringList before{"09:58=1", "09:59=2", "10:00=3"};
    QTest::newRow("7-minute gap") << before + QStringList{"10:07=9"} << "1-3 3 - - - - - - - 9 -"
                                  << "10:07:00";
    QTest::newRow("5-minute gap") << before + QStringList{"10:05=9"} << "1-3 3 - - - - - 9 - - -"
                                  << "10:05:00";
    QTest::newRow("4-minute pause joined") << before + QStringList{"10:04=9"} << "1-3 3-9 9 9 9 9 - - - - -"
                                           << "10:03:50";
}

void tst_TrendLoading::rowLoader()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, density);
    QFETCH(QString, lastLoaded);

    for (const QString &row : std::as_const(rows)) {
        const QStringList parts = row.split(QLatin1Char('='));
        InsertRow(QStringLiteral("2009-01-07 %1:00").arg(parts[0]), parts[1].toDouble());
    }
    TFormGraphHardParams window(m_gateway);
    ChooseDay(window, QDate(2009, 1, 7));
    window.Reload();
    QVERIFY(LoadEnded(window));
    QCOMPARE(DensitySlots(window), density);
    QCOMPARE(window.LastLoaded(), Days(QStringLiteral("2009-01-07 ") + lastLoaded));
    QCOMPARE(window.PeriodStart(), Days(QStringLiteral("2009-01-07 07:00:00")));
    QCOMPARE(window.PeriodStop(), Days(QStringLiteral("2009-01-08 06:59:59")));
}

void tst_TrendLoading::columnsFeedTheirSeries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("feeds");   // "chart series column"

    QTest::newRow("process parameters") << int(HardParams)
                                        << QStringList{"LevelGraphTNK 0 TNK1", "LevelGraphPLS 0 PLS",
                                                       "LevelGraphPLS 1 PLSZ", "LevelGraphKlapan 0 VODA1"};
    QTest::newRow("collector levels") << int(SuspLevel)
                                      << QStringList{"LevelGraphSuspLevel 0 URKS", "LevelGraphSuspLevel 1 URNS",
                                                     "LevelGraphSuspLevel 2 URNSZ", "LevelGraphKlapan 0 VODA2"};
    QTest::newRow("flow divider") << int(Dsus) << QStringList{"LevelGraphDSUS 0 DSUS"};
}

// Every column gets its own value; each series shows the one of its column, a null
// column reads as 0, and the time grid follows the shift choice.
void tst_TrendLoading::columnsFeedTheirSeries()
{
    QFETCH(int, kind);
    QFETCH(QStringList, feeds);

    TestDatabase::Exec(QStringLiteral("insert into pu_data (RecMoment, TNK1, PLS, PLSZ, VODA1, URKS, URNS, URNSZ, "
                                      "VODA2) values ('2009-01-07 20:00:00', 11, 12, 13, 14, 15, 16, 17, 18)"));
    const auto window = MakeWindow(Kind(kind), m_gateway);
    ChooseDay(*window, QDate(2009, 1, 7));
    window->ComboBox1()->setCurrentIndex(1);
    window->Reload();
    QVERIFY(LoadEnded(*window));
    QCOMPARE(window->ShiftNo(), 2);
    const double t = Days(QStringLiteral("2009-01-07 20:00:00"));
    const QHash<QString, double> values{{"TNK1", 11}, {"PLS", 12},   {"PLSZ", 13},  {"VODA1", 14}, {"URKS", 15},
                                        {"URNS", 16}, {"URNSZ", 17}, {"VODA2", 18}, {"DSUS", 0}};
    for (const QString &feed : std::as_const(feeds)) {
        const QStringList parts = feed.split(QLatin1Char(' '));
        const TLevelGraph *chart = Chart(*window, parts[0]);
        QCOMPARE(chart->GetPoint(parts[1].toInt(), t), values.value(parts[2]));
        QCOMPARE(chart->GetStartTime(), Days(QStringLiteral("2009-01-07 19:00:00")));
        QCOMPARE(chart->GetCursorTime(), (chart->GetStartTime() + chart->GetStopTime()) / 2);
        QCOMPARE(chart->GetXLabelStep(), 1.0 / 24);
    }
}

// The first tick loads the period; while it is the current one later ticks fetch only
// the rows from the last merged sample on (a late row before it stays out), and only
// when that sample is more than a minute old. A past period is refreshed only by a
// reload: Enter or the fifth tick.
void tst_TrendLoading::updatesOnlyTheCurrentPeriod()
{
    for (const QString &row : {QStringLiteral("10:00=1"), QStringLiteral("10:01=2"), QStringLiteral("10:02=3")})
        InsertRow(QStringLiteral("2009-01-07 %1:00").arg(row.left(5)), row.mid(6).toDouble());
    TestClock clock(QDateTime(QDate(2009, 1, 7), QTime(10, 3, 30)));
    TFormGraphHardParams window(m_gateway);
    ChooseDay(window, QDate(2009, 1, 7));

    window.TimerUpdateTimer();   // tick 1: the pending reload

    QVERIFY(LoadEnded(window));
    QCOMPARE(DensitySlots(window), QStringLiteral("- - 1-3 3 - - - - - - -"));
    InsertRow(QStringLiteral("2009-01-07 10:03:00"), 4);
    InsertRow(QStringLiteral("2009-01-07 10:01:30"), 77);
    window.TimerUpdateTimer();   // tick 2: update from 10:01:50
    QVERIFY(LoadEnded(window));
    QCOMPARE(DensitySlots(window), QStringLiteral("- - 1-3 3 3-4 - - - - - -"));
    QCOMPARE(window.LastLoaded(), Days(QStringLiteral("2009-01-07 10:02:50")));

    clock.Set(QDateTime(QDate(2009, 1, 7), QTime(10, 3, 40)));
    InsertRow(QStringLiteral("2009-01-07 10:04:00"), 5);
    window.TimerUpdateTimer();   // tick 3: last sample 50 s old
    QVERIFY(LoadEnded(window));
    QCOMPARE(window.LastLoaded(), Days(QStringLiteral("2009-01-07 10:02:50")));

    ChooseDay(window, QDate(2009, 1, 6));
    QTest::keyClick(&window, Qt::Key_Enter);
    QVERIFY(LoadEnded(window));
    InsertRow(QStringLiteral("2009-01-07 06:00:00"), 6);
    const TLevelGraph *pls = Chart(window, QStringLiteral("LevelGraphPLS"));
    const double six = Days(QStringLiteral("2009-01-07 06:00:00"));
    window.TimerUpdateTimer();   // tick 4: yesterday, no update
    QVERIFY(LoadEnded(window));
    QCOMPARE(pls->GetPoint(0, six), -1.0);
    window.TimerUpdateTimer();   // tick 5: reload
    QVERIFY(LoadEnded(window));
    QCOMPARE(pls->GetPoint(0, six), 6.0);
    QCOMPARE(window.PeriodDate(), QDate(2009, 1, 6));
}

void tst_TrendLoading::emptyPeriodLeavesEmptyCharts()
{
    InsertRow(QStringLiteral("2009-01-07 10:00:00"), 50);
    TFormGraphSuspLevel window(m_gateway);
    ChooseDay(window, QDate(2009, 1, 7));
    window.Reload();
    QVERIFY(LoadEnded(window));
    const TLevelGraph *levels = Chart(window, QStringLiteral("LevelGraphSuspLevel"));
    QCOMPARE(levels->GetPoint(0, Days(QStringLiteral("2009-01-07 10:00:00"))), 50.0);
    ChooseDay(window, QDate(2009, 1, 8));
    window.Reload();
    QVERIFY(LoadEnded(window));
    for (TLevelGraph *chart : window.Charts()) {
        QCOMPARE(chart->GetStartTime(), Days(QStringLiteral("2009-01-08 07:00:00")));
        QCOMPARE(SlotText(*chart, 0, 0, 2), QStringLiteral("- - -"));
        QVERIFY(chart->CalcRegion());
    }
    QVERIFY(window.WaitPanel()->isHidden());
}

// A top of the value axis below 5 after loading becomes 5; higher ones stay.
void tst_TrendLoading::lowYMaxRaisedToFive()
{
    QVERIFY(QDir().mkpath(QStringLiteral("config")));
    {
        IniFile ini(QStringLiteral("config/FormGraphHardParams.INI"));
        ini.WriteFloat(QStringLiteral("LevelGraphKlapanLimits"), QStringLiteral("YMax"), 3);
        ini.WriteFloat(QStringLiteral("LevelGraphKlapanLimits"), QStringLiteral("YLabelStep"), 1);
        ini.WriteFloat(QStringLiteral("LevelGraphTNKLimits"), QStringLiteral("YMax"), 101);
    }
    InsertRow(QStringLiteral("2009-01-07 10:00:00"), 2);
    TFormGraphHardParams window(m_gateway);
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphKlapan"))->GetYMax(), 3.0);
    ChooseDay(window, QDate(2009, 1, 7));
    window.Reload();
    QVERIFY(LoadEnded(window));
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphKlapan"))->GetYMax(), 5.0);
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphTNK"))->GetYMax(), 101.0);
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphPLS"))->GetYMax(), 2501.0);
}

void tst_TrendLoading::failuresAreLogged_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("className");

    QTest::newRow("process parameters") << int(HardParams) << "TFormGraphHardParams";
    QTest::newRow("collector levels") << int(SuspLevel) << "TFormGraphSuspLevel";
    QTest::newRow("flow divider") << int(Dsus) << "TFormGraphDSUS";
}

// A failed query is recorded under the method's own text and nothing else happens:
// the charts keep their data, no wait panel stays, and the next attempt works.
void tst_TrendLoading::failuresAreLogged()
{
    QFETCH(int, kind);
    QFETCH(QString, className);

    InsertRow(QStringLiteral("2009-01-07 10:00:00"), 42);
    const auto window = MakeWindow(Kind(kind), m_gateway);
    ChooseDay(*window, QDate(2009, 1, 7));
    window->Reload();
    QVERIFY(LoadEnded(*window));
    const TLevelGraph *chart = window->Charts().first();
    const double ten = Days(QStringLiteral("2009-01-07 10:00:00"));
    QCOMPARE(chart->GetPoint(0, ten), 42.0);

    TestDatabase::Exec(QStringLiteral("rename table pu_data to pu_data_away"));
    const int errors = ErrorLog().Count();
    window->CheckForUpdates();
    QVERIFY(LoadEnded(*window));
    QCOMPARE(LastError(), QStringLiteral("Ошибка в %1::CheckForUpdates().").arg(className));
    QCOMPARE(chart->GetPoint(0, ten), 42.0);
    window->Reload();
    QVERIFY(LoadEnded(*window));
    QCOMPARE(LastError(), QStringLiteral("Ошибка в %1::Reload()").arg(className));
    QCOMPARE(ErrorLog().Count(), errors + 2);
    QVERIFY(window->WaitPanel()->isHidden());
    QVERIFY(!window->IsLoading());

    TestDatabase::Exec(QStringLiteral("rename table pu_data_away to pu_data"));
    window->Reload();
    QVERIFY(LoadEnded(*window));
    QCOMPARE(ErrorLog().Count(), errors + 2);
    QCOMPARE(chart->GetPoint(0, ten), 42.0);
}

// The rows are read in the background; Enter pressed meanwhile finds the load running
// and does nothing. Once the load is over, Enter reloads.
void tst_TrendLoading::enterDuringReloadDoesNothing()
{
    InsertMinutes(QStringLiteral("2009-01-07 07:00:00"), 300);
    TFormGraphHardParams window(m_gateway);
    ChooseDay(window, QDate(2009, 1, 7));
    QSignalSpy batches(&window, &TFormGraphBase::RowsLoaded);
    QSignalSpy finished(&window, &TFormGraphBase::LoadFinished);
    window.Reload();
    QVERIFY(window.IsLoading());
    QVERIFY(!window.WaitPanel()->isHidden());
    QTest::keyClick(&window, Qt::Key_Return);
    QVERIFY(LoadEnded(window));
    QCOMPARE(batches.count(), 1);
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QTest::keyClick(&window, Qt::Key_Return);
    QVERIFY(LoadEnded(window));
    QCOMPARE(batches.count(), 2);
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphPLS"))->GetPoint(0, Days(QStringLiteral("2009-01-07 11:00:30"))),
             241.0);
}

// Opened at 03:00, the window shows the shift day that began at 07:00 the day before:
// its axes at once, its rows when it is first shown. Left open past 07:00, it starts
// the new shift day's charts by itself.
void tst_TrendLoading::openedAtNightAndLeftOpenPastTheShiftChange()
{
    InsertRow(QStringLiteral("2009-01-07 20:00:00"), 42);
    TestClock clock(QDateTime(QDate(2009, 1, 8), QTime(3, 0)));
    TFormGraphHardParams window(m_gateway);
    const TLevelGraph *pls = Chart(window, QStringLiteral("LevelGraphPLS"));
    QCOMPARE(window.DateTimePicker1()->date(), QDate(2009, 1, 7));
    QCOMPARE(pls->GetStartTime(), Days(QStringLiteral("2009-01-07 07:00:00")));
    QCOMPARE(pls->GetPoint(0, Days(QStringLiteral("2009-01-07 20:00:00"))), -1.0);
    window.show();
    QVERIFY(LoadEnded(window));
    QCOMPARE(pls->GetPoint(0, Days(QStringLiteral("2009-01-07 20:00:00"))), 42.0);

    InsertRow(QStringLiteral("2009-01-08 07:00:00"), 44);
    clock.Set(QDateTime(QDate(2009, 1, 8), QTime(7, 0, 5)));
    window.ShiftPicker()->CheckRunningDay();
    QVERIFY(LoadEnded(window));
    QCOMPARE(window.PeriodDate(), QDate(2009, 1, 8));
    QCOMPARE(pls->GetStartTime(), Days(QStringLiteral("2009-01-08 07:00:00")));
    QCOMPARE(pls->GetPoint(0, Days(QStringLiteral("2009-01-08 07:00:00"))), 44.0);
}

// The main window shows its views as it makes them, before the session is up (the
// server may come up later still): the period loads as soon as the session does, not
// at the fifth tick minutes later.
void tst_TrendLoading::shownBeforeTheSessionLoadsWhenItComesUp()
{
    InsertRow(QStringLiteral("2009-01-07 20:00:00"), 42);
    TestClock clock(QDateTime(QDate(2009, 1, 8), QTime(3, 0)));
    PlantGateway gateway;
    TFormGraphHardParams window(gateway);
    window.show();
    QTest::qWait(100);
    QVERIFY(!window.IsLoading());
    QSignalSpy finished(&window, &TFormGraphBase::LoadFinished);
    QVERIFY(TestDatabase::OpenGateway(gateway));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphPLS"))->GetPoint(0, Days(QStringLiteral("2009-01-07 20:00:00"))),
             42.0);
}

QTEST_MAIN(tst_TrendLoading)
#include "tst_trendloading_db.moc"
