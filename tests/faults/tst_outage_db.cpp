// SPDX-License-Identifier: MIT
// The program with all its windows while the plant simulator plays the control server:
// the database server stopped for 30 seconds and started again, with a set-point
// request while it is away; and a server that is not there at all at start.
#include "common/colorvalues.h"
#include "faulttesting.h"
#include "shell/linkindicator.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>

using namespace FaultTesting;

namespace {
constexpr int kOutageMs = 30000;
// The heartbeat goes stale after 10 s; the refresh judges it once a second.
constexpr qint64 kRedWithinMs = 11000;
constexpr qint64 kBackWithinMs = 3000;
// Far above any wait of the program's own (3 s connect timeout): a longer gap means
// the window hung.
constexpr qint64 kLongestGapMs = 5000;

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

    void init()
    {
        TestDatabase::Reset();
    }

    void cleanup()
    {
        // A failed check must not leave the server down for the tests after this one.
        TestDatabase::StartServer();
    }

    void serverAwayForHalfAMinute()
    {
        WriteConfig(ConfigFor(TestDatabase::HostWithPort(), FirstChangeStartAwayFromNow()));
        Operator person;
        PlantSimulator simulator(10.0);
        TFormMain form;
        form.CreateChildWindows();
        const QList<TFormGraphBase *> trends = TrendWindows(form);
        QCOMPARE(trends.size(), 3);
        form.show();
        form.Action(QStringLiteral("ActionMnemo"))->trigger();
        QCOMPARE(form.ActiveView(), Diagram(form));
        auto *logView = form.findChild<TFormLogView *>();
        auto *svodTable = form.findChild<TFormSvodTable *>();
        QVERIFY(logView && svodTable);

        // The plant running: link green, the diagram showing the newest row.
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clGreen) && ShownDensity(form) > 0, 20000);
        for (TFormGraphBase *window : trends)
            ShowTheCurrentShiftDay(window);
        QList<double> loadedBefore;
        for (TFormGraphBase *window : trends) {
            QVERIFY2(window->LastLoaded() > window->PeriodStart(), qPrintable(window->objectName()));
            loadedBefore << window->LastLoaded();
        }

        EventLoopWatch watch;
        bool outage = false;
        int outageTicks = 0;
        QList<int> beepsPerTick;
        int beeps = MessageBoxes::BeepCount();
        // Connected after the window's own handler, so it sees the tick's outcome.
        connect(form.TimerRefreshState(), &QTimer::timeout, this, [&] {
            if (outage) {
                ++outageTicks;
                beepsPerTick << MessageBoxes::BeepCount() - beeps;
            }
            beeps = MessageBoxes::BeepCount();
        });

        QVERIFY(RunOffTheGuiThread(&TestDatabase::StopServer));
        QElapsedTimer away;
        away.start();
        outage = true;
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clRed), 2 * kRedWithinMs);
        const qint64 redAfter = away.elapsed();
        QTest::qWait(200);   // two diagram ticks
        QCOMPARE(ShownDensity(form), 0.0);
        QVERIFY(!Diagram(form)->Running());

        // The operator asks for a set point while the server is away: the error box.
        person.Type(QStringLiteral("1500"));
        form.Action(QStringLiteral("ActionSetPLSZ"))->trigger();
        QCOMPARE(SetPointBoxes(person).size(), 1);
        QVERIFY2(SetPointBoxes(person).first().startsWith(QStringLiteral("Ошибка: ")),
                 qPrintable(SetPointBoxes(person).first()));
        // The other windows' loads fail quietly, as their own timers would.
        for (TFormGraphBase *window : trends) {
            window->CheckForUpdates();
            window->Reload();
        }
        logView->Reload();
        svodTable->Reload();
        QCOMPARE(SetPointBoxes(person).size(), 1);
        QCOMPARE(person.Messages().size(), SetPointBoxes(person).size() + LogRefreshBoxes(person).size());

        QTest::qWait(int(kOutageMs - away.elapsed()));
        outage = false;
        QVERIFY(RunOffTheGuiThread(&TestDatabase::StartServer));
        QElapsedTimer back;
        back.start();
        QTRY_VERIFY_WITH_TIMEOUT(LinkIs(form, ColorValues::clGreen) && ShownDensity(form) > 0, 4 * kBackWithinMs);
        const qint64 liveAfter = back.elapsed();
        qInfo("link red %lld ms after the server stopped; green with the diagram live %lld ms after it "
              "returned; %d refresh ticks while away; longest gap between 50 ms ticks %lld ms",
              redAfter, liveAfter, outageTicks, watch.LongestGap());
        QVERIFY2(redAfter <= kRedWithinMs, qPrintable(QString::number(redAfter)));
        QVERIFY2(liveAfter <= kBackWithinMs, qPrintable(QString::number(liveAfter)));
        QVERIFY2(watch.LongestGap() < kLongestGapMs, qPrintable(QString::number(watch.LongestGap())));
        QVERIFY(outageTicks >= kOutageMs / 1000 - 5);
        QCOMPARE(beepsPerTick, QList<int>(outageTicks, 1));

        // The trend windows follow the rows again, those kept by the simulator while the
        // server was away among them.
        const qint64 rowsBack = Scalar(QStringLiteral("select count(*) from pu_data"));
        QTRY_VERIFY_WITH_TIMEOUT(Scalar(QStringLiteral("select count(*) from pu_data")) > rowsBack, 15000);
        for (qsizetype i = 0; i < trends.size(); ++i) {
            QSignalSpy loaded(trends[i], &TFormGraphBase::RowsLoaded);
            trends[i]->CheckForUpdates();
            QVERIFY2(loaded.count() == 1 && trends[i]->LastLoaded() > loadedBefore[i],
                     qPrintable(trends[i]->objectName()));
        }

        // The request made while the server was away was not written, then or later;
        // one made now is written once.
        QCOMPARE(Scalar(QStringLiteral("select count(*) from control_vector")), 0);
        person.Type(QStringLiteral("1510"));
        form.Action(QStringLiteral("ActionSetPLSZ"))->trigger();
        QTest::qWait(2000);
        QCOMPARE(Scalar(QStringLiteral("select count(*) from control_vector")), 1);
        QCOMPARE(Scalar(QStringLiteral("select count(*) from control_vector where _PLSZ = 1510")), 1);
        QCOMPARE(Scalar(QStringLiteral("select count(*) - count(distinct RecMoment) from pu_data")), 0);
        QCOMPARE(SetPointBoxes(person).size(), 1);
        // Besides, only the event log's own refresh may have said, as it does of any
        // failure, that its query failed while the server was away.
        QCOMPARE(person.Messages().size(), SetPointBoxes(person).size() + LogRefreshBoxes(person).size());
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
        form.RequestSetPoint(TFormMain::SetPoint::Density);
        QTest::qWait(200);

        QCOMPARE(person.Messages(), QStringList{QStringLiteral("Ошибка: Не удается подключиться к MySQL серверу.")});
        QCOMPARE(MessageBoxes::BeepCount(), beeps);
        QVERIFY(LinkIs(form, ColorValues::clSilver));
        QVERIFY(!form.Action(QStringLiteral("ActionSetPLSZ"))->isEnabled());
        QVERIFY(!form.LabelClock()->text().isEmpty());
        QCOMPARE(ShownDensity(form), 0.0);
        QVERIFY(watch.LongestGap() < kLongestGapMs);
    }
};

QTEST_MAIN(tst_OutageDb)
#include "tst_outage_db.moc"
