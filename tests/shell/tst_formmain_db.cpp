// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "plantdata/livestate.h"
#include "plantdata/plantgateway.h"
#include "shell/clientconfig.h"
#include "shell/clockface.h"
#include "shell/forminputnewset.h"
#include "shell/formmain.h"
#include "shell/linkindicator.h"
#include "shell/poweroff.h"
#include "testclock.h"
#include "testdatabase.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

namespace {
// Notes how many answers there have been as each tick of a timer begins.
class TickStart : public QObject
{
public:
    // Keeps a reference to the spy, so the spy must outlive this object. The filter is installed
    // on the timer itself, so it sees each timer event before the timer emits timeout and before
    // any slot, the window's included, runs for that tick.
    TickStart(QTimer *timer, const QSignalSpy &answered)
        : m_answered(answered)
    {
        timer->installEventFilter(this);
    }
    // Spy count taken at the start of the latest tick; stays 0 until the first tick.
    qsizetype answers = 0;

protected:
    // Returning false lets the timer go on to handle the event and emit timeout, so watching
    // changes nothing in the window's ticking.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            answers = m_answered.count();
        return false;
    }

private:
    const QSignalSpy &m_answered;
};
}

// The main window against the real test server: the refresh, the link indicator, the
// set-point requests, the exit and the server going away.
class tst_FormMainDb : public QObject
{
    Q_OBJECT

private:
    // Each message box the window raised, as "caption: text", in order, filled by the handler set
    // in initTestCase.
    QStringList m_messages;
    QString m_typed;   // what the "operator" types into dialogs
    int m_dialogResult = QDialog::Accepted;
    // Answer given to boxes that offer Yes; every other box is answered Ok.
    QMessageBox::StandardButton m_answer = QMessageBox::No;
    // Commands the window asked to power off with, recorded instead of run.
    QStringList m_powerOffs;
    // File names the file dialogs proposed; those dialogs are then rejected, so no export file is
    // written.
    QStringList m_fileProposals;

    // Truncates the config file and writes a section pointing at the given host, so each window
    // built after it connects there.
    void WriteConfig(const QString &host)
    {
        QFile file(ClientConfig::ConfigFileName());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(TestDatabase::ConfigSection(host));
    }
    // Delete first, then insert, so last_state holds exactly one heartbeat, dated secondsAgo
    // before the server's own now(). For example, 7 gives a heartbeat 7 s old, which the link
    // shows yellow.
    static void Heartbeat(int secondsAgo)
    {
        TestDatabase::Exec("delete from last_state");
        TestDatabase::Exec(
            QString("insert into last_state (Id, RecMoment) values (1, now() - interval %1 second)").arg(secondsAgo));
    }
    // Waits for the session, then runs one refresh tick by hand (the window's own timer
    // is stopped) and waits for its answer.
    static void Refresh(TFormMain &form)
    {
        // The window's own timer is stopped so no tick of its own overlaps this one or adds an
        // answer to the spy.
        form.TimerRefreshState()->stop();
        // The hand-run tick is only fired once the gateway has a session, so it does not go out
        // before a connection exists.
        QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 10000));
        // The spy exists before the tick is fired, so the answer to this tick is the one waited
        // for.
        QSignalSpy answered(&form, &TFormMain::LiveRefreshed);
        form.TimerRefreshStateTimer();
        QVERIFY(answered.wait(20000));
    }
    // Gives the first column of the first row as an int, or -1 when the query fails or returns no
    // row, so a failed query never passes for an expected count of 0.
    static int Count(const QString &sql)
    {
        QSqlQuery query(TestDatabase::Admin());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }

private slots:
    void initTestCase()
    {
        // Without the server every test here would fail on connecting, so the whole class is
        // skipped.
        if (!TestDatabase::Available())
            QSKIP("no test database server");
        // Replaces real message boxes: each is recorded, boxes with a Yes button get m_answer, the
        // rest get Ok.
        MessageBoxes::SetHandler([this](const MessageRequest &request) {
            m_messages << request.caption + ": " + request.text;
            return request.buttons.testFlag(QMessageBox::Yes) ? m_answer : QMessageBox::Ok;
        });
        // File dialogs only have their proposed name recorded and are rejected. The set-point
        // dialog gets m_typed in its edit field. Every dialog that is not a file dialog returns
        // m_dialogResult.
        MessageBoxes::SetDialogHandler([this](QDialog *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                m_fileProposals << QFileInfo(files->selectedFiles().value(0)).fileName();
                return int(QDialog::Rejected);
            }
            if (auto *input = qobject_cast<TFormInputNewSet *>(dialog))
                input->EditInput()->setText(m_typed);
            return m_dialogResult;
        });
        // The power-off runner records the command instead of executing it.
        PowerOff::SetRunner([this](const QString &command) { m_powerOffs << command; });
    }

    void init()
    {
        // Each test starts from a reset database, empty records, "Accepted" and "No" as answers,
        // and a config aimed at the test server.
        TestDatabase::Reset();
        m_messages.clear();
        m_typed.clear();
        m_dialogResult = QDialog::Accepted;
        m_answer = QMessageBox::No;
        m_powerOffs.clear();
        m_fileProposals.clear();
        // With the C locale the point is the decimal separator; the comma-locale set-point rows
        // switch the default themselves.
        QLocale::setDefault(QLocale::c());
        WriteConfig(TestDatabase::HostWithPort());
    }

    void startsOnTheStartScreenWithGreyLink()
    {
        TFormMain form;
        form.CreateChildWindows();
        form.show();
        QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 10000));
        // The start screen is expected to be the main-menu form as the active view.
        QCOMPARE(form.ActiveView(), static_cast<QWidget *>(reinterpret_cast<QWidget *>(form.FormMainMenu())));
        QCOMPARE(form.ToolButtonPrint()->defaultAction(), form.Action("ActionPrint"));
        QVERIFY(!form.Action("ActionPrint")->isEnabled());
        // Silver is the grey shown before any link colour is set.
        QCOMPARE(form.ShapeLink()->GetFillColor(), ColorValues::clSilver);
        QVERIFY(m_messages.isEmpty());
    }

    // "Экспорт в CSV…" in the print menu, Ctrl+E: the window in front, when it exports.
    void exportFollowsTheWindowInFront()
    {
        TFormMain form;
        form.CreateChildWindows();
        form.show();
        // The window must be active for the Ctrl+E key click below to reach the action's shortcut.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QAction *exportCsv = form.Action("ActionExportCsv");
        QVERIFY(exportCsv);
        QCOMPARE(exportCsv->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        QCOMPARE(exportCsv->text(), QStringLiteral("Экспорт в CSV…"));
        bool inPrintMenu = false;
        // The flag is ORed over every menu-bar entry, so it is true if any menu titled "Печать"
        // holds the action.
        for (QAction *menu : form.menuBar()->actions())
            inPrintMenu |= menu->text() == QStringLiteral("Печать") && menu->menu()->actions().contains(exportCsv);
        QVERIFY(inPrintMenu);
        QVERIFY(!exportCsv->isEnabled());   // the start screen exports nothing

        form.Action("ActionWorkLog")->trigger();
        QVERIFY(exportCsv->isEnabled());
        // The shortcut runs the export, whose file dialog the handler records and rejects; the
        // proposed name starts with "Журнал_" for the work log.
        QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(m_fileProposals.size(), 1);
        QVERIFY2(m_fileProposals[0].startsWith(QStringLiteral("Журнал_")), qPrintable(m_fileProposals[0]));

        // Switching to the level graphs makes the same action propose a name for that view.
        form.Action("ActionGraphSuspLevel")->trigger();
        exportCsv->trigger();
        QCOMPARE(m_fileProposals.size(), 2);
        QVERIFY2(m_fileProposals[1].startsWith(QStringLiteral("Графики_уровней_")), qPrintable(m_fileProposals[1]));

        // The diagram view has no export, so the action is disabled again.
        form.Action("ActionMnemo")->trigger();
        QVERIFY(!exportCsv->isEnabled());
        QVERIFY(m_messages.isEmpty());
    }

    // A tick's time shows with the answer of the refresh it asked for, in the same pass
    // as the values; with the server frozen it shows alone a moment later, and while a
    // refresh is still unanswered the next tick's time shows at once.
    void clockShowsWithTheAnswerOfItsRefresh()
    {
        // The test clock fixes the window's time at 10:00:00, so the clock label's text can be
        // compared exactly.
        TestClock clock(QDateTime(QDate(2026, 3, 29), QTime(10, 0, 0)));
        TFormMain form;
        Refresh(form);
        QCOMPARE(form.LabelClock()->Text(), QStringLiteral("10:00:00"));

        clock.Advance(1);
        QString shownWithAnswer;
        QSignalSpy answered(&form, &TFormMain::LiveRefreshed);
        // Single-shot, so only the answer to this tick captures what the label shows at the moment
        // the answer is announced.
        connect(&form, &TFormMain::LiveRefreshed, this,
                [&] { shownWithAnswer = form.LabelClock()->Text(); }, Qt::SingleShotConnection);
        form.TimerRefreshStateTimer();
        // Right after the tick the label still shows the previous second, because the new time
        // waits for the answer.
        QCOMPARE(form.LabelClock()->Text(), QStringLiteral("10:00:00"));
        QVERIFY(answered.wait(20000));
        QCOMPARE(shownWithAnswer, QStringLiteral("10:00:01"));

        // With the server paused the refresh stays unanswered, so the new time can only show alone
        // after the wait.
        QVERIFY(TestDatabase::PauseServer());
        clock.Advance(1);
        QElapsedTimer sinceTick;
        sinceTick.start();
        form.TimerRefreshStateTimer();
        QTRY_COMPARE_WITH_TIMEOUT(form.LabelClock()->Text(), QStringLiteral("10:00:02"), 5000);
        const qint64 shownAfter = sinceTick.elapsed();
        // This tick comes while the previous refresh is still unanswered, so its time 10:00:03 is
        // read back before the server resumes.
        clock.Advance(1);
        form.TimerRefreshStateTimer();
        const QString shownWhilePending = form.LabelClock()->Text();
        QVERIFY(TestDatabase::ResumeServer());
        QCOMPARE(shownWhilePending, QStringLiteral("10:00:03"));
        // 20 ms of slack allows for timer granularity against kClockWaitsForAnswerMs.
        QVERIFY2(shownAfter >= TFormMain::kClockWaitsForAnswerMs - 20, qPrintable(QString::number(shownAfter)));
        // After resuming, the held answer is awaited before the test ends.
        QVERIFY(answered.wait(20000));
    }

    // With its timer running, the window reads each tick's reading ahead of the tick and
    // takes it in within the tick, instead of waking again for an answer after it.
    void ticksTakeInTheReadingReadAheadOfThem()
    {
        TFormMain form;
        QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 10000));
        QSignalSpy answered(&form, &TFormMain::LiveRefreshed);
        // Waits for a first answer, so ticks are counted only with the session already answering.
        QVERIFY(answered.wait(5000));
        // The answers as a tick begins (before the window's handler runs), and after the
        // window's handler has run.
        TickStart tickStart(form.TimerRefreshState(), answered);
        QList<bool> takenInTick;
        // Connected after the window's own timeout slot was connected in its construction, so Qt
        // calls this slot after the window's handler. The entry is true when the answer count grew
        // between the tick's start and this point.
        connect(form.TimerRefreshState(), &QTimer::timeout, this,
                [&] { takenInTick << (answered.count() > tickStart.answers); });
        QTRY_VERIFY_WITH_TIMEOUT(takenInTick.size() >= 5, 10000);
        // A reading read late on a busy machine is taken in after its tick instead.
        QVERIFY2(takenInTick.count(true) >= 3, qPrintable(QString::number(takenInTick.count(true))));
        QVERIFY(m_messages.isEmpty());
    }

    void linkColourFollowsHeartbeatAge_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<int>("colour");
        // 1 s gives green, 7 s yellow, 11 s red; -1 inserts no heartbeat row at all, which also
        // gives red.
        QTest::newRow("fresh") << 1 << ColorValues::clGreen;
        QTest::newRow("late") << 7 << ColorValues::clYellow;
        QTest::newRow("lost") << 11 << ColorValues::clRed;
        QTest::newRow("empty heartbeat table") << -1 << ColorValues::clRed;
    }
    void linkColourFollowsHeartbeatAge()
    {
        QFETCH(int, secondsAgo);
        QFETCH(int, colour);
        if (secondsAgo >= 0)
            Heartbeat(secondsAgo);
        TFormMain form;
        // Taken after construction, so any beep counted comes from the refresh; no colour, red
        // included, may beep here.
        const int beeps = MessageBoxes::BeepCount();
        Refresh(form);
        QCOMPARE(form.ShapeLink()->GetFillColor(), colour);
        QCOMPARE(MessageBoxes::BeepCount(), beeps);
        // Eight characters: the clock shows hh:mm:ss.
        QCOMPARE(form.LabelClock()->Text().size(), 8);
    }

    void newestRowIsTheFirstOfTheGreatestMoment()
    {
        // Two rows share the greatest moment 07:01; the expected PLS of 1500 is the first of them
        // inserted, not the 1600 after it.
        TestDatabase::Exec("insert into pu_data (RecMoment, PLS) values ('2009-01-07 07:00:00', 1400)");
        TestDatabase::Exec("insert into pu_data (RecMoment, PLS) values ('2009-01-07 07:01:00', 1500)");
        TestDatabase::Exec("insert into pu_data (RecMoment, PLS) values ('2009-01-07 07:01:00', 1600)");
        TFormMain form;
        // No refresh has run yet, so the last-data query is not open.
        QVERIFY(!form.Live().IsLastDataOpen());
        Refresh(form);
        QVERIFY(form.Live().IsLastDataOpen());
        QCOMPARE(form.Live().Value(ProcessValue::PLS), 1500.0);
        // The rows set only PLS, so URNS is null and must read as 0.
        QCOMPARE(form.Live().Value(ProcessValue::URNS), 0.0);   // null reads as zero
    }

    void emptyProcessTableGivesOpenQueryWithoutRow()
    {
        TFormMain form;
        Refresh(form);
        // The query is open after the refresh yet has no row to read.
        QVERIFY(form.Live().IsLastDataOpen());
        QVERIFY(!form.Live().HasLastRow());
    }

    void setPointRequests_data()
    {
        QTest::addColumn<bool>("commaLocale");
        QTest::addColumn<bool>("density");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("dialogResult");
        // An empty expected value means no control_vector row may be written; "refused" means the
        // number error box must appear.
        QTest::addColumn<QString>("expectedValue");   // empty: nothing written
        QTest::addColumn<bool>("refused");
        QTest::newRow("comma locale density")
            << true << true << " 1450,5 " << int(QDialog::Accepted) << "1450.5" << false;
        QTest::newRow("comma locale refuses point") << true << true << "1450.5" << int(QDialog::Accepted) << "" << true;
        QTest::newRow("level") << false << false << "55" << int(QDialog::Accepted) << "55" << false;
        // No setup limits exist in these rows, so -3 is written unchecked.
        QTest::newRow("negative sent unchecked") << false << true << "-3" << int(QDialog::Accepted) << "-3" << false;
        QTest::newRow("empty refused") << false << true << "" << int(QDialog::Accepted) << "" << true;
        QTest::newRow("words refused") << false << true << "1450; drop table pu_data" << int(QDialog::Accepted) << ""
                                       << true;
        QTest::newRow("not a finite number") << false << true << "nan" << int(QDialog::Accepted) << "" << true;
        QTest::newRow("thousands separator refused")
            << false << true << "1,450" << int(QDialog::Accepted) << "" << true;
        // Cancelling writes nothing and shows no box.
        QTest::newRow("cancel") << false << true << "1450" << int(QDialog::Rejected) << "" << false;
    }
    void setPointRequests()
    {
        QFETCH(bool, commaLocale);
        QFETCH(bool, density);
        QFETCH(QString, typed);
        QFETCH(int, dialogResult);
        QFETCH(QString, expectedValue);
        QFETCH(bool, refused);
        // The Russian locale uses the comma as decimal separator.
        if (commaLocale)
            QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        TFormMain form;
        form.CreateChildWindows();
        QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 10000));
        // Set before the action fires, because the dialog handler reads them when the dialog comes
        // up.
        m_typed = typed;
        m_dialogResult = dialogResult;
        // Density uses the PLSZ action, the level uses URNSZ.
        form.Action(density ? "ActionSetPLSZ" : "ActionSet_URNSZ")->trigger();

        // The dialog opens once the range has been read.
        QTest::qWait(300);
        // Repeats until the records match exactly: only the number error when refused, otherwise
        // nothing.
        QTRY_COMPARE(m_messages, refused ? QStringList{"Ошибка: Правильно вводите числа."} : QStringList());
        if (expectedValue.isEmpty()) {
            // The extra wait lets a late write land before the table is counted as empty.
            QTest::qWait(300);
            QCOMPARE(Count("select count(*) from control_vector"), 0);
            return;
        }
        // The operator learns that it was written.
        QTRY_VERIFY(form.statusBar()->currentMessage().contains(QStringLiteral(" записано")));
        QVERIFY(m_messages.isEmpty());
        QSqlQuery row(TestDatabase::Admin());
        QVERIFY(
            row.exec("select _PLSZ, _URNSZ, UserName, timestampdiff(second, RecMoment, now()) from control_vector"));
        QVERIFY(row.next());
        // Only the requested column may hold a value; the other must stay null.
        const int valueColumn = density ? 0 : 1;
        QCOMPARE(row.value(valueColumn).toDouble(), expectedValue.toDouble());
        QVERIFY(row.value(1 - valueColumn).isNull());
        // The user is the operator login followed by "@".
        QVERIFY(row.value(2).toString().startsWith(TestDatabase::OperatorLogin() + "@"));
        QVERIFY(qAbs(row.value(3).toInt()) < 60);
        // Exactly one row was written.
        QVERIFY(!row.next());
    }

    void unreachableServerAtStart()
    {
        // A host the client cannot connect to, as the single error box checked below shows.
        WriteConfig("127.0.0.1:1");
        TFormMain form;
        QTRY_COMPARE(m_messages, QStringList{"Ошибка: Не удается подключиться к MySQL серверу."});
        // Without a session the set-point action stays disabled.
        QVERIFY(!form.Action("ActionSetPLSZ")->isEnabled());
        const int beeps = MessageBoxes::BeepCount();
        // Two ticks without a session keep the link silver and do not beep, while the clock still
        // shows a time.
        form.TimerRefreshStateTimer();
        form.TimerRefreshStateTimer();
        QCOMPARE(form.ShapeLink()->GetFillColor(), ColorValues::clSilver);
        QCOMPARE(MessageBoxes::BeepCount(), beeps);
        QVERIFY(!form.LabelClock()->Text().isEmpty());
        m_typed = "1500";
        // Called directly, as the action is disabled; the session retry it starts fails too and
        // must add no second box.
        form.RequestSetPoint(SetPoint::Density);
        QTest::qWait(2500);   // a retry of the session fails too, and says nothing
        QCOMPARE(m_messages.size(), 1);
    }

    void exitQuestionAndShutdown()
    {
        // The config file's bytes as they were before closing, to show that answering "No" writes
        // nothing.
        const QByteArray before = [] {
            QFile file(ClientConfig::ConfigFileName());
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        {
            TFormMain form;
            form.show();
            m_answer = QMessageBox::No;
            // "No" refuses the close, after the exit question.
            QVERIFY(!form.close());
            QCOMPARE(m_messages, QStringList{"Выход: Вы действительно хотите завершить работу с программой?"});
            QFile file(ClientConfig::ConfigFileName());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);   // "No" saves nothing

            m_answer = QMessageBox::Yes;
            // With shutdown on exit set, "Yes" lets the close through, yet the power-off command
            // is not run while the window exists.
            ClientSettings().ShutdownOnExit = true;
            QVERIFY(form.close());
            QCOMPARE(m_messages.size(), 2);
            QVERIFY(m_powerOffs.isEmpty());
        }
        // Destroying the window runs the power-off command exactly once.
        QCOMPARE(m_powerOffs, QStringList{PowerOff::Command()});
        // Reset, so no later test asks to power off.
        ClientSettings().ShutdownOnExit = false;
        QVERIFY(ClientConfig::ConfigFileName().endsWith(".INI"));
    }

    void serverRestartNeedsNoProgramRestart()
    {
        Heartbeat(0);
        TFormMain form;
        Refresh(form);
        QCOMPARE(form.ShapeLink()->GetFillColor(), ColorValues::clGreen);

        QVERIFY(TestDatabase::StopServer());
        Refresh(form);   // fails
        const int beeps = MessageBoxes::BeepCount();
        form.TimerRefreshStateTimer();   // the failed refresh beeps
        // Each tick after a failed refresh beeps once.
        QCOMPARE(MessageBoxes::BeepCount(), beeps + 1);
        // Waits past the 10 s after which the heartbeat counts as lost.
        QTest::qWait(11500);
        Refresh(form);
        QCOMPARE(form.ShapeLink()->GetFillColor(), ColorValues::clRed);   // no heartbeat read for 10 s

        QVERIFY(TestDatabase::StartServer());
        Heartbeat(0);
        // Two refreshes after the restart; by the second the link is green again and the last-data
        // query open, with no new window.
        Refresh(form);
        Refresh(form);
        QCOMPARE(form.ShapeLink()->GetFillColor(), ColorValues::clGreen);
        QVERIFY(form.Live().IsLastDataOpen());
    }
};

QTEST_MAIN(tst_FormMainDb)
#include "tst_formmain_db.moc"
