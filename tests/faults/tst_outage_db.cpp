// SPDX-License-Identifier: MIT
// The program with all its windows while the plant simulator plays the control server,
// and the database server goes away: frozen for 30 seconds (its connections open and
// silent, as a hung server or a dead link leaves them), stopped for 30 seconds (refusing
// connections), down when the program starts and up later, or away while the station's
// clock runs behind the server's. A set-point request made meanwhile fails and is never
// written later; the window never stops answering.
#include "common/colorvalues.h"
#include "faulttesting.h"
#include "reports/reportgrid.h"
#include "shell/clockface.h"
#include "shell/linkindicator.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>

using namespace FaultTesting;

namespace {
constexpr int kOutageMs = 30000;
// No heartbeat read for 10 s turns the link red; the refresh judges it once a second.
constexpr qint64 kRedWithinMs = 11000;
constexpr qint64 kBackWithinMs = 3000;
// The event loop answers within this, whatever the server does.
constexpr qint64 kLongestGapMs = 250;

bool LinkIs(const TFormMain &form, int colour)
{
    return form.ShapeLink()->GetFillColor() == colour;
}

// The boxes of the main window, which sends the set-point requests.
QStringList SetPointBoxes(const Operator &person)
{
    return person.MessagesFrom(QStringLiteral("TFormMain"));
}

// The event log reports a failed query of its 37-second refresh, whenever that falls
// into the outage.
QStringList LogRefreshBoxes(const Operator &person)
{
    return person.MessagesFrom(QStringLiteral("TFormLogView"));
}

// Counts the beeps of each refresh tick while `counting` is set.
class BeepsPerTick : public QObject
{
public:
    explicit BeepsPerTick(const TFormMain &form)
    {
        // Connected after the window's own handler, so it sees the tick's outcome.
        connect(form.TimerRefreshState(), &QTimer::timeout, this, [this] {
            if (counting)
                ticks << MessageBoxes::BeepCount() - m_beeps;
            m_beeps = MessageBoxes::BeepCount();
        });
    }
    bool counting = false;
    QList<int> ticks;

private:
    int m_beeps = MessageBoxes::BeepCount();
};

// A new event in the log of the shift day on show.
void InsertEvent(const QString &text)
{
    TestDatabase::Exec(
        QStringLiteral("insert into control_log (RecMoment, NPP, MessageText) values (now(), 0, '%1')").arg(text));
}

bool LogShows(TFormLogView &log, const QString &text)
{
    QAbstractItemModel *model = log.Grid().model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 1).data().toString() == text)
            return true;
    }
    return false;
}

// Every load of every window started at once: the trend windows, the log, the summary
// and the browser.
void StartEveryLoad(TFormMain &form)
{
    for (TFormGraphBase *window : TrendWindows(form))
        window->Reload();
    form.findChild<TFormLogView *>()->Reload();
    form.findChild<TFormSvodTable *>()->Reload();
    form.findChild<TFormBaseView *>()->Load();
}

bool EveryLoadEnded(TFormMain &form)
{
    for (TFormGraphBase *window : TrendWindows(form)) {
        if (!Settled(*window))
            return false;
    }
    return Settled(*form.findChild<TFormLogView *>()) && Settled(*form.findChild<TFormSvodTable *>())
           && Settled(*form.findChild<TFormBaseView *>());
}

// After the server's return the trend windows follow the rows the simulator writes and
// the log shows a new event.
void WindowsTakeNewRows(TFormMain &form, const QList<double> &loadedBefore)
{
    const QList<TFormGraphBase *> trends = TrendWindows(form);
    const qint64 rowsBack = Scalar(QStringLiteral("select count(*) from pu_data"));
    QTRY_VERIFY_WITH_TIMEOUT(Scalar(QStringLiteral("select count(*) from pu_data")) > rowsBack, 15000);
    for (qsizetype i = 0; i < trends.size(); ++i) {
        QSignalSpy loaded(trends[i], &TFormGraphBase::RowsLoaded);
        QVERIFY(Settled(*trends[i]));
        trends[i]->CheckForUpdates();
        QVERIFY(Settled(*trends[i]));
        QVERIFY2(loaded.count() == 1 && trends[i]->LastLoaded() > loadedBefore[i], qPrintable(trends[i]->objectName()));
    }
    auto *log = form.findChild<TFormLogView *>();
    InsertEvent(QStringLiteral("после сбоя"));
    QVERIFY(Settled(*log));
    log->Reload();
    QVERIFY(Settled(*log));
    QVERIFY(LogShows(*log, QStringLiteral("после сбоя")));
}

// The program with every window, the simulator running and the current shift day loaded
// into every window; the link green and the diagram live.
struct RunningStation
{
    // The configuration the program reads as it is made, written before it is made.
    struct Configuration
    {
        Configuration() { WriteConfig(ConfigFor(TestDatabase::HostWithPort(), FirstChangeStartAwayFromNow())); }
    };

    explicit RunningStation(double speed)
        : simulator(speed)
    {
        form.CreateChildWindows();
        form.show();
        form.Action(QStringLiteral("ActionMnemo"))->trigger();
    }
    void LoadEveryWindow()
    {
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clGreen) && ShownDensity(form) > 0, 20000);
        for (TFormGraphBase *window : TrendWindows(form)) {
            ShowTheCurrentShiftDay(window);
            QVERIFY2(window->LastLoaded() > window->PeriodStart(), qPrintable(window->objectName()));
            loadedBefore << window->LastLoaded();
        }
        auto *log = form.findChild<TFormLogView *>();
        const QDateTime now = QDateTime::currentDateTime();
        log->SetDay(now.time().hour() < ClientSettings().FirstChangeStart ? now.date().addDays(-1) : now.date());
        QVERIFY(Settled(*log));
        log->Reload();
        QVERIFY(Settled(*log));
    }

    Configuration configuration;
    Operator person;
    PlantSimulator simulator;
    TFormMain form;
    QList<double> loadedBefore;
};
}

class tst_OutageDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!TestDatabase::Available())
            QSKIP("no test database server");
    }

    void init() { TestDatabase::Reset(); }

    void cleanup()
    {
        // A failed check must not leave the server frozen or down for the tests after it.
        TestDatabase::ResumeServer();
        TestDatabase::StartServer();
    }

    void serverAwayForHalfAMinute_data()
    {
        QTest::addColumn<bool>("frozen");
        // The process frozen (SIGSTOP): connections stay open and silent; the loads asked
        // for meanwhile wait and end when it goes on.
        QTest::newRow("server hangs") << true;
        // The server stopped: connections are refused; the loads fail at once, and the
        // browser, loaded by the operator's own hand, says why.
        QTest::newRow("server stopped") << false;
    }

    void serverAwayForHalfAMinute()
    {
        QFETCH(bool, frozen);
        RunningStation station(10.0);
        TFormMain &form = station.form;
        station.LoadEveryWindow();
        EventLoopWatch watch;
        BeepsPerTick beeps(form);

        QVERIFY(frozen ? TestDatabase::PauseServer() : RunOffTheGuiThread(&TestDatabase::StopServer));
        QElapsedTimer away;
        away.start();
        beeps.counting = true;
        // Every window asks for its data meanwhile, as its timers would.
        StartEveryLoad(form);
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clRed), 2 * kRedWithinMs);
        const qint64 redAfter = away.elapsed();
        QTest::qWait(200);   // two diagram ticks
        QCOMPARE(ShownDensity(form), 0.0);
        QVERIFY(!Diagram(form)->Running());

        // The operator asks for a set point meanwhile: it is reported as not sent (once
        // its time is up, when the server hangs), and the window answers all along.
        station.person.Type(QStringLiteral("1500"));
        form.Action(QStringLiteral("ActionSetPLSZ"))->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(SetPointBoxes(station.person).size(), 1, PlantGateway::kSetPointDeadlineMs + 2000);
        QVERIFY2(SetPointBoxes(station.person).first().contains(QStringLiteral("не отправлено")),
                 qPrintable(SetPointBoxes(station.person).first()));
        QVERIFY(away.elapsed() < kOutageMs);

        QTest::qWait(int(kOutageMs - away.elapsed()));
        beeps.counting = false;
        QVERIFY(frozen ? TestDatabase::ResumeServer() : RunOffTheGuiThread(&TestDatabase::StartServer));
        QElapsedTimer back;
        back.start();
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clGreen) && ShownDensity(form) > 0, 4 * kBackWithinMs);
        const qint64 liveAfter = back.elapsed();
        QVERIFY(EveryLoadEnded(form));
        qInfo("link red %lld ms after the server went away; green with the diagram live %lld ms after it "
              "returned; longest gap between 50 ms ticks %lld ms",
              redAfter, liveAfter, watch.LongestGap());
        QVERIFY2(redAfter <= kRedWithinMs, qPrintable(QString::number(redAfter)));
        QVERIFY2(liveAfter <= kBackWithinMs, qPrintable(QString::number(liveAfter)));
        QVERIFY2(watch.LongestGap() < kLongestGapMs, qPrintable(QString::number(watch.LongestGap())));
        // A refresh that fails or hangs beeps at every tick after the one that asked for it.
        QVERIFY(beeps.ticks.size() >= kOutageMs / 1000 - 5);
        QCOMPARE(beeps.ticks.mid(1), QList<int>(beeps.ticks.size() - 1, 1));
        const QStringList baseViewBoxes = station.person.MessagesFrom(QStringLiteral("TFormBaseView"));
        QCOMPARE(baseViewBoxes.size(), frozen ? 0 : 1);

        WindowsTakeNewRows(form, station.loadedBefore);

        // The request made while the server was away was not written, then or later; one
        // made now is written once.
        QCOMPARE(Scalar(QStringLiteral("select count(*) from control_vector")), 0);
        station.person.Type(QStringLiteral("1510"));
        form.Action(QStringLiteral("ActionSetPLSZ"))->trigger();
        QTRY_VERIFY(form.statusBar()->currentMessage().contains(QStringLiteral(" записано"))
                    || form.statusBar()->currentMessage().endsWith(QStringLiteral("принято сервером управления.")));
        QTest::qWait(1000);
        QCOMPARE(Scalar(QStringLiteral("select count(*) from control_vector")), 1);
        QCOMPARE(Scalar(QStringLiteral("select count(*) from control_vector where _PLSZ = 1510")), 1);
        QCOMPARE(Scalar(QStringLiteral("select count(*) - count(distinct RecMoment) from pu_data")), 0);
        QCOMPARE(SetPointBoxes(station.person).size(), 1);
        QCOMPARE(station.person.Messages().size(),
                 SetPointBoxes(station.person).size() + LogRefreshBoxes(station.person).size() + baseViewBoxes.size());
        QVERIFY2(watch.LongestGap() < kLongestGapMs, qPrintable(QString::number(watch.LongestGap())));
    }

    // A workstation that boots before the database server: the one message, then the
    // station goes live by itself when the server comes up, and every window works.
    void serverUpAfterTheStation()
    {
        QVERIFY(RunOffTheGuiThread(&TestDatabase::StopServer));
        WriteConfig(ConfigFor(TestDatabase::HostWithPort(), FirstChangeStartAwayFromNow()));
        Operator person;
        TFormMain form;
        form.CreateChildWindows();
        form.show();
        form.Action(QStringLiteral("ActionWorkLog"))->trigger();
        EventLoopWatch watch;
        QTRY_COMPARE(person.Messages(),
                     QStringList{QStringLiteral("Ошибка: Не удается подключиться к MySQL серверу.")});
        QTest::qWait(20000);
        QVERIFY(!form.Gateway().Connected());
        QVERIFY(LinkIs(form, ColorValues::clSilver));
        QVERIFY(!form.Action(QStringLiteral("ActionSetPLSZ"))->isEnabled());

        QVERIFY(RunOffTheGuiThread(&TestDatabase::StartServer));
        QElapsedTimer up;
        up.start();
        PlantSimulator simulator(10.0);
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clGreen) && ShownDensity(form) > 0, 20000);
        const qint64 liveAfter = up.elapsed();
        qInfo("live %lld ms after the server came up; longest gap between 50 ms ticks %lld ms", liveAfter,
              watch.LongestGap());
        QVERIFY2(liveAfter <= 10000, qPrintable(QString::number(liveAfter)));
        QVERIFY(form.Action(QStringLiteral("ActionSetPLSZ"))->isEnabled());
        QCOMPARE(person.Messages().size(), 1);

        // The log, shown before the server answered, has made its first load; the trend
        // windows and the others load.
        auto *log = form.findChild<TFormLogView *>();
        QTRY_VERIFY(log->ShiftChoice() == 3 && !log->IsLoading());
        for (TFormGraphBase *window : TrendWindows(form)) {
            ShowTheCurrentShiftDay(window);
            QVERIFY2(window->LastLoaded() > window->PeriodStart(), qPrintable(window->objectName()));
        }
        auto *summary = form.findChild<TFormSvodTable *>();
        QVERIFY(Settled(*summary));
        summary->Reload();
        QVERIFY(Settled(*summary));
        QCOMPARE(summary->Grid().model()->rowCount(), 4);
        QVERIFY2(watch.LongestGap() < kLongestGapMs, qPrintable(QString::number(watch.LongestGap())));
    }

    // The station's clock runs ten minutes behind the server's, so the heartbeat looks
    // young; the server then freezes, and the link turns red all the same.
    void clockBehindTheServer()
    {
        TestDatabase::Exec(
            QStringLiteral("insert into last_state (Id, RecMoment) values (1, now() + interval 10 minute)"));
        WriteConfig(ConfigFor(TestDatabase::HostWithPort()));
        Operator person;
        TFormMain form;
        form.CreateChildWindows();
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clGreen), 10000);

        QVERIFY(TestDatabase::PauseServer());
        QElapsedTimer away;
        away.start();
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clRed), 2 * kRedWithinMs);
        const qint64 redAfter = away.elapsed();
        QVERIFY(TestDatabase::ResumeServer());
        qInfo("link red %lld ms after the server froze", redAfter);
        QVERIFY2(redAfter <= kRedWithinMs, qPrintable(QString::number(redAfter)));
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clGreen), 10000);
    }

    // The one message at start; then the windows run without a session, silently.
    void serverUnreachableAtStart()
    {
        WriteConfig(ConfigFor(QStringLiteral("127.0.0.1:1")));
        Operator person;
        const int beeps = MessageBoxes::BeepCount();
        TFormMain form;
        form.CreateChildWindows();
        const QList<TFormGraphBase *> trends = TrendWindows(form);
        form.show();
        form.Action(QStringLiteral("ActionMnemo"))->trigger();
        EventLoopWatch watch;
        QTest::qWait(3000);
        for (TFormGraphBase *window : trends)
            window->TimerUpdateTimer();
        form.findChild<TFormLogView *>()->TimerAutoRefreshTimer();
        form.findChild<TFormSvodTable *>()->TimerUpdateTimer();
        person.Type(QStringLiteral("1500"));
        form.RequestSetPoint(SetPoint::Density);
        QTest::qWait(200);

        QCOMPARE(person.Messages(), QStringList{QStringLiteral("Ошибка: Не удается подключиться к MySQL серверу.")});
        QCOMPARE(MessageBoxes::BeepCount(), beeps);
        QVERIFY(LinkIs(form, ColorValues::clSilver));
        QVERIFY(!form.Action(QStringLiteral("ActionSetPLSZ"))->isEnabled());
        QVERIFY(!form.LabelClock()->Text().isEmpty());
        QCOMPARE(ShownDensity(form), 0.0);
        QVERIFY(watch.LongestGap() < kLongestGapMs);
    }
};

QTEST_MAIN(tst_OutageDb)
#include "tst_outage_db.moc"
