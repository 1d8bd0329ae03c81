// SPDX-License-Identifier: MIT
// How promptly the program's window answers: the lateness of a 10 ms probe timer on the
// GUI event loop, with the main window and every child window live, the diagram in
// front, while the plant simulator plays the control server at 60 times real speed over
// a day of history. Printed, each against its target:
//   - normal running, 60 s: the 99th percentile (target < 20 ms) and the longest
//     lateness (target < 100 ms);
//   - the database server's process frozen for 30 s (SIGSTOP, its connections open and
//     silent, as a hung server or a dead link leaves them) while every window asks for
//     its data and the operator asks for a set point: the longest lateness (target
//     < 250 ms).
// Runs against the server named by HM_TEST_DB_HOST / HM_TEST_DB_PORT / HM_TEST_DB_DIR
// (bench/run starts a private one); the program's configuration is written beside this
// executable, as the program's own would be.
#include "benchserver.h"
#include "common/messageboxes.h"
#include "reports/formbaseview.h"
#include "reports/formlogview.h"
#include "reports/formsvodtable.h"
#include "shell/clientconfig.h"
#include "shell/forminputnewset.h"
#include "shell/formmain.h"
#include "trends/formgraphbase.h"
#include "verdict.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <signal.h>
#include <vector>

namespace {
constexpr int kProbeMs = 10;
constexpr int kSettleMs = 15000;
constexpr int kNormalMs = 60000;
constexpr int kHangMs = 30000;
constexpr int kAfterHangMs = 5000;
constexpr double kSimulatorSpeed = 60.0;

// The lateness of each tick of a precise 10 ms timer, in milliseconds.
class Probe
{
public:
    Probe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kProbeMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double since = double(m_sinceTick.nsecsElapsed()) / 1e6;
            m_sinceTick.start();
            m_late.push_back(std::max(0.0, since - kProbeMs));
        });
        m_sinceTick.start();
        m_timer.start();
    }
    // The lateness measured since the last call.
    std::vector<double> Take()
    {
        std::vector<double> taken;
        taken.swap(m_late);
        return taken;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    std::vector<double> m_late;
};

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

double Longest(const std::vector<double> &values)
{
    return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

bool RunSimulator(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    TestDatabase::StartSimulator(process, arguments);
    return process.waitForFinished(300000) && process.exitCode() == 0;
}

bool SignalServer(int signal)
{
    QFile pidFile(qEnvironmentVariable("HM_TEST_DB_DIR") + QStringLiteral("/mysqld.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
    return pid > 0 && ::kill(pid, signal) == 0;
}

// Waits `ms` with the event loop running.
void Run(int ms)
{
    QTest::qWait(ms);
}

// Every window asks for its data, as its timers and the operator would.
void LoadEveryWindow(TFormMain &form)
{
    for (TFormGraphBase *window : form.findChildren<TFormGraphBase *>())
        window->Reload();
    form.findChild<TFormLogView *>()->Reload();
    form.findChild<TFormSvodTable *>()->Reload();
    auto *browser = form.findChild<TFormBaseView *>();
    browser->SetPeriod(QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime());
    browser->Load();
}
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QSqlDatabase server;
    if (!BenchServer::Open(QStringLiteral("bench-latency"), &server))
        return 1;
    QSqlQuery query(server);
    for (const char *table : {"pu_data", "last_state", "control_log", "control_vector"})
        query.exec(QStringLiteral("truncate table zelmar.") + QLatin1String(table));
    if (!RunSimulator({QStringLiteral("--backfill-days"), QStringLiteral("1")})) {
        std::fprintf(stderr, "bench: the simulator could not fill the history\n");
        return 1;
    }
    QProcess simulator;
    simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    simulator.setStandardOutputFile(QProcess::nullDevice());
    TestDatabase::StartSimulator(simulator,
                                 {QStringLiteral("--live"), QStringLiteral("--speed"), QString::number(kSimulatorSpeed),
                                  QStringLiteral("--seed"), QStringLiteral("1")});

    QFile config(ClientConfig::ConfigFileName());
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || config.write(TestDatabase::ConfigSection(BenchServer::HostWithPort())) < 0)
        return 1;
    config.close();
    MessageBoxes::SetHandler([](const MessageRequest &request) {
        std::fprintf(stderr, "bench: message box \"%s\"\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });
    MessageBoxes::SetDialogHandler([](QDialog *dialog) {
        if (auto *input = qobject_cast<TFormInputNewSet *>(dialog))
            input->EditInput()->setText(QStringLiteral("1500"));
        return int(QDialog::Accepted);
    });

    TFormMain form;
    form.CreateChildWindows();
    form.resize(1280, 1024);
    form.show();
    form.Action(QStringLiteral("ActionMnemo"))->trigger();
    Probe probe;
    Run(kSettleMs);
    LoadEveryWindow(form);
    Run(kSettleMs);
    probe.Take();

    Run(kNormalMs);
    const std::vector<double> normal = probe.Take();

    bool paused = SignalServer(SIGSTOP);
    LoadEveryWindow(form);
    form.Action(QStringLiteral("ActionSetPLSZ"))->trigger();
    Run(kHangMs);
    paused = SignalServer(SIGCONT) && paused;
    Run(kAfterHangMs);
    const std::vector<double> hung = probe.Take();

    simulator.terminate();
    simulator.waitForFinished(10000);
    if (!paused) {
        std::fprintf(stderr, "bench: the server could not be frozen (HM_TEST_DB_DIR names no running server)\n");
        return 1;
    }
    const double p99 = Percentile(normal, 0.99);
    const double longest = Longest(normal);
    const double longestHung = Longest(hung);
    std::printf("GUI event loop, every window live, diagram in front, simulator at %.0fx; lateness of a %d ms timer\n",
                kSimulatorSpeed, kProbeMs);
    std::printf("  normal running, %d s:     p99 %6.1f ms  (target < 20 ms) %s\n", kNormalMs / 1000, p99,
                Verdict(p99 >= 0 && p99 < 20));
    std::printf("                             max %6.1f ms  (target < 100 ms) %s\n", longest,
                Verdict(longest >= 0 && longest < 100));
    std::printf("  server frozen for %d s:   max %6.1f ms  (target < 250 ms) %s\n", kHangMs / 1000, longestHung,
                Verdict(longestHung >= 0 && longestHung < 250));
    return 0;
}
