// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the fault tests: the program's configuration file, a recorder that
// answers every message box and dialog, the plant simulator as a separate process, the
// database server stopped and started off the GUI thread, and the event-loop watch.

#include "common/messageboxes.h"
#include "common/programstate.h"
#include "diagram/formmnemo.h"
#include "elements/plant/outfield.h"
#include "plantdata/plantgateway.h"
#include "reports/formbaseview.h"
#include "reports/formlogview.h"
#include "reports/formsvodtable.h"
#include "shell/clientconfig.h"
#include "shell/forminputnewset.h"
#include "shell/formmain.h"
#include "testdatabase.h"
#include "trends/formgraphbase.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <thread>

namespace FaultTesting {

// The program's configuration file (beside the test executable) with the given text.
inline void WriteConfig(const QByteArray &text)
{
    QFile file(ClientConfig::ConfigFileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

// A configuration naming the test server and the operator's account, with the password
// remembered.
inline QByteArray ConfigFor(const QString &hostWithPort, int firstChangeStart = 7)
{
    return "[main]\nFirstChangeStart=" + QByteArray::number(firstChangeStart) + '\n'
           + TestDatabase::ConfigSection(hostWithPort);
}

inline qint64 Scalar(const QString &statement)
{
    QSqlQuery query(TestDatabase::Admin());
    return query.exec(statement) && query.next() ? query.value(0).toLongLong() : -1;
}

// Answers every message box with OK (or No to a question) and every dialog with the
// typed text and Accepted, recording the boxes as "caption: text" with the class of the
// window each belongs to, and the dialogs by class.
class Operator
{
public:
    Operator()
    {
        MessageBoxes::SetHandler([this](const MessageRequest &request) {
            m_messages << request.caption + QStringLiteral(": ") + request.text;
            m_owners << (request.parent ? QString::fromLatin1(request.parent->metaObject()->className()) : QString());
            return request.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
        });
        MessageBoxes::SetDialogHandler([this](QDialog *dialog) {
            m_dialogs << QString::fromLatin1(dialog->metaObject()->className());
            if (auto *input = qobject_cast<TFormInputNewSet *>(dialog))
                input->EditInput()->setText(m_typed);
            return int(QDialog::Accepted);
        });
    }
    ~Operator()
    {
        MessageBoxes::SetHandler({});
        MessageBoxes::SetDialogHandler({});
    }
    void Type(const QString &text) { m_typed = text; }
    const QStringList &Messages() const { return m_messages; }
    // The class of every dialog answered, in order.
    const QStringList &Dialogs() const { return m_dialogs; }
    QStringList MessagesFrom(const QString &ownerClass) const
    {
        QStringList from;
        for (qsizetype i = 0; i < m_messages.size(); ++i) {
            if (m_owners[i] == ownerClass)
                from << m_messages[i];
        }
        return from;
    }

private:
    QStringList m_messages;
    QStringList m_owners;
    QStringList m_dialogs;
    QString m_typed;
};

// The plant simulator in live mode against the test server, stopped on destruction.
class PlantSimulator
{
public:
    explicit PlantSimulator(double speed)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        TestDatabase::StartSimulator(m_process,
                                     {QStringLiteral("--live"), QStringLiteral("--speed"), QString::number(speed),
                                      QStringLiteral("--seed"), QStringLiteral("13")});
        if (!m_process.waitForStarted())
            qFatal("the plant simulator did not start");
    }
    ~PlantSimulator()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// Runs a server script on another thread while the GUI thread keeps serving its events,
// as the program's own would while the server goes away or comes back.
inline bool RunOffTheGuiThread(bool (*script)())
{
    std::atomic<bool> done = false;
    bool ok = false;
    std::thread worker([&] {
        ok = script();
        done = true;
    });
    while (!done)
        QTest::qWait(20);
    worker.join();
    return ok;
}

// A 50 ms timer whose longest gap between two ticks tells whether the event loop kept
// answering.
class EventLoopWatch
{
public:
    EventLoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longestGap = std::max(m_longestGap, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_timer.start();
    }
    qint64 LongestGap() const { return m_longestGap; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGap = 0;
};

inline bool Connected(const TFormMain &form)
{
    return QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 15000);
}

// Runs one refresh tick by hand and waits for its answer; the window's own timer goes on.
inline bool RefreshOnce(TFormMain &form)
{
    QSignalSpy answered(&form, &TFormMain::LiveRefreshed);
    form.TimerRefreshStateTimer();
    return answered.wait(30000);
}

// Waits until the window's load under way, if any, has ended.
template <class Window>
bool Settled(const Window &window)
{
    return QTest::qWaitFor([&window] { return !window.IsLoading(); }, 60000);
}

inline TFormMnemo *Diagram(const TFormMain &form)
{
    return form.findChild<TFormMnemo *>();
}

// The density the diagram shows (0 while the link is lost or no row has been read).
inline double ShownDensity(const TFormMain &form)
{
    return Diagram(form)->Element<TOutField>(QStringLiteral("OutField_PLS"))->GetOutValue();
}

// The three trend windows of the main window.
inline QList<TFormGraphBase *> TrendWindows(const TFormMain &form)
{
    return form.findChildren<TFormGraphBase *>();
}

// A start of the shift day twelve hours away from now, so that rows stamped around now
// never cross the end of the shift day that holds them.
inline int FirstChangeStartAwayFromNow()
{
    return (QTime::currentTime().hour() + 12) % 24;
}

// The day whose shift day holds the present moment, by the settings in force.
inline QDate CurrentShiftDay()
{
    const TClientSettings &settings = ClientSettings();
    return QDateTime::currentDateTime()
        .addSecs(-3600 * settings.FirstChangeStart)
        .date()
        .addDays(-settings.DateIncrement);
}

// Loads the whole shift day that holds the present moment into a trend window.
inline void ShowTheCurrentShiftDay(TFormGraphBase *window)
{
    QVERIFY(Settled(*window));
    window->DateTimePicker1()->setDate(CurrentShiftDay());
    window->ComboBox1()->setCurrentIndex(2);
    window->Reload();
    QVERIFY(Settled(*window));
}

// Everything the operator's windows do, once each: the refresh and the diagram tick,
// the loads of the trend windows, the log and the summary (each of the shift day that
// holds the present moment) and of the database browser, and every window brought to
// front and drawn while the timers run.
inline void ExerciseEveryWindow(TFormMain &form)
{
    static const char *const views[] = {
        "ActionMnemo",   "ActionGraphGC_params", "ActionGraphSuspLevel", "ActionGraphDivPosition",
        "ActionWorkLog", "ActionSvodTable",      "ActionBaseView",       "ActionMainMenu"};
    QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().FirstAttemptMade(); }, 15000));
    if (form.Gateway().Connected())
        QVERIFY(RefreshOnce(form));
    Diagram(form)->Timer1Timer();
    for (TFormGraphBase *window : TrendWindows(form)) {
        ShowTheCurrentShiftDay(window);
        window->CheckForUpdates();
        QVERIFY(Settled(*window));
    }
    auto *logView = form.findChild<TFormLogView *>();
    QVERIFY(Settled(*logView));
    logView->SetDay(CurrentShiftDay());
    logView->Reload();
    QVERIFY(Settled(*logView));
    auto *svodTable = form.findChild<TFormSvodTable *>();
    QVERIFY(Settled(*svodTable));
    svodTable->SetDay(CurrentShiftDay());
    svodTable->Reload();
    QVERIFY(Settled(*svodTable));
    auto *baseView = form.findChild<TFormBaseView *>();
    baseView->SetPeriod(QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime().addDays(1));
    baseView->Load();
    QVERIFY(Settled(*baseView));
    for (const char *view : views) {
        QAction *action = form.Action(QLatin1String(view));
        QVERIFY2(action && action->isEnabled(), view);
        action->trigger();
        QTest::qWait(150);
        QVERIFY(form.ActiveView() && !form.ActiveView()->grab().isNull());
    }
    form.Action(QStringLiteral("ActionMnemo"))->trigger();
    if (form.Gateway().Connected())
        QVERIFY(RefreshOnce(form));
    Diagram(form)->Timer1Timer();
    QVERIFY(!Diagram(form)->grab().isNull());
}

}   // namespace FaultTesting
