// SPDX-License-Identifier: MIT
// The whole program as the operator runs it: the main window with every child window,
// the diagram in front, while the plant simulator plays the control server at 60 times
// real speed over three days of history, on the database server named by
// HM_TEST_DB_HOST / HM_TEST_DB_PORT (bench/run starts a private one).
//
// The program runs in a process of its own (this executable started again with
// --program from a folder of its own, which becomes the program folder with its
// configuration file heavymedia.INI); this process reads its CPU time and resident
// memory from /proc. Printed:
//   - start-up: from the start of the process to the first paint of the main window,
//     the median of five starts (target < 1.5 s);
//   - CPU time over 120 s of wall time, after the first loads of every window, as a
//     share of one core (target < 3 %);
//   - resident memory at the end (target < 150 MB) and its growth over the 120 s
//     (target < 5 MB).
// The windows draw on the offscreen platform at 1280 x 1024.
#include "benchserver.h"
#include "common/messageboxes.h"
#include "common/uptime.h"
#include "shell/application.h"
#include "shell/formmain.h"
#include "verdict.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kStarts = 5;
constexpr int kSettleSeconds = 50;   // the trend, log and summary windows load at 30, 37 and 45 s
constexpr int kRunSeconds = 120;
constexpr double kSimulatorSpeed = 60.0;

// --- the program side -------------------------------------------------------------

// Milliseconds from the start of this process (as the kernel counts it) to now.
qint64 MillisecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Field 22, counted after the command name in parentheses (which may hold blanks).
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const qint64 startTicks = fields.value(19).toLongLong();
    return TickCountMs() - startTicks * 1000 / sysconf(_SC_CLK_TCK);
}

// Reports the first paint of the main window on stdout.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(bool quit)
        : m_quit(quit)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            std::printf("shown %lld\n", static_cast<long long>(MillisecondsSinceProcessStart()));
            std::fflush(stdout);
            if (m_quit)
                QMetaObject::invokeMethod(
                    qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_quit;
    bool m_seen = false;
};

// The program as its entry point makes it, the diagram then brought to front; with
// `startupOnly` it ends at the first paint of the main window.
int RunProgram(int argc, char *argv[], bool startupOnly)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("heavymedia"));
    // A message box would wait for a person that is not there: report it and go on.
    MessageBoxes::SetHandler([](const MessageRequest &request) {
        std::fprintf(stderr, "bench: message box \"%s\"\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });
    TFormMain formMain;
    FirstPaint firstPaint(startupOnly);
    formMain.installEventFilter(&firstPaint);
    formMain.CreateChildWindows();
    formMain.resize(1280, 1024);
    formMain.show();
    if (!startupOnly) {
        formMain.Action(QStringLiteral("ActionMnemo"))->trigger();
        std::printf("running\n");
        std::fflush(stdout);
    }
    return app.exec();
}

// --- the measuring side -----------------------------------------------------------

struct ProcessSample
{
    double cpuSeconds = 0;   // user + system
    double rssMb = 0;
};

ProcessSample Sample(qint64 pid)
{
    ProcessSample sample;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // utime and stime are fields 14 and 15.
        sample.cpuSeconds =
            double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                sample.rssMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return sample;
}

// Waits for a line of the program that starts with `prefix`; its rest, or nullopt.
std::optional<QByteArray> WaitForLine(QProcess &process, const QByteArray &prefix, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).trimmed();
        }
        if (!process.waitForReadyRead(1000) && process.state() != QProcess::Running)
            break;
    }
    return std::nullopt;
}

void Stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished();
}

// The plant tables emptied, so that the history is the backfill's alone.
bool EmptyPlantTables()
{
    QSqlDatabase db;
    if (!BenchServer::Open(QStringLiteral("bench"), &db, QStringLiteral("zelmar")))
        return false;
    QSqlQuery query(db);
    for (const char *table : {"pu_data", "last_state", "control_log", "control_vector"}) {
        if (!query.exec(QStringLiteral("truncate table ") + QLatin1String(table))) {
            std::fprintf(stderr, "bench: %s\n", qPrintable(query.lastError().text()));
            return false;
        }
    }
    return true;
}

// The moment of the newest process row, on the connection EmptyPlantTables opened.
QDateTime NewestRowMoment()
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("bench")));
    return query.exec(QStringLiteral("select max(RecMoment) from pu_data")) && query.next()
               ? query.value(0).toDateTime()
               : QDateTime();
}

struct PlantRunning
{
    qint64 minutes = 0;   // rows with the hydrocyclone running
    qint64 of = 0;        // rows written
};

PlantRunning RunningMinutesSince(const QDateTime &moment)
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("bench")));
    query.prepare(QStringLiteral("select count(*), coalesce(sum(RAB > 0), 0) from pu_data where RecMoment > ?"));
    query.addBindValue(moment);
    if (!query.exec() || !query.next())
        return {};
    return {query.value(1).toLongLong(), query.value(0).toLongLong()};
}

// The history of `days` days, written by the plant simulator as the control server.
bool Backfill(int days)
{
    QProcess simulator;
    simulator.setProcessChannelMode(QProcess::ForwardedChannels);
    TestDatabase::StartSimulator(simulator, {QStringLiteral("--backfill-days"), QString::number(days)});
    if (simulator.waitForFinished(120000) && simulator.exitCode() == 0)
        return true;
    std::fprintf(stderr, "bench: the simulator could not fill the history\n");
    return false;
}

// The program folder: this executable linked (or copied) as "heavymedia" beside a
// configuration naming the server and the operator's account.
bool MakeProgramFolder(const QTemporaryDir &folder, QString *program)
{
    *program = folder.filePath(QStringLiteral("heavymedia"));
    std::error_code error;
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    std::filesystem::create_hard_link(self, program->toStdString(), error);
    if (error && !std::filesystem::copy_file(self, program->toStdString(), error))
        return false;
    QFile config(folder.filePath(QStringLiteral("heavymedia.INI")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(TestDatabase::ConfigSection(BenchServer::HostWithPort()));
    return true;
}

int Measure()
{
    if (!qEnvironmentVariableIsSet("HM_TEST_DB_PORT")) {
        std::printf("whole program: skipped, no database server (HM_TEST_DB_PORT unset)\n");
        return 0;
    }
    QTemporaryDir folder;
    QString program;
    if (!MakeProgramFolder(folder, &program)) {
        std::fprintf(stderr, "bench: cannot make the program folder\n");
        return 1;
    }

    // Three days of history, then the control server at 60 times real speed.
    if (!EmptyPlantTables() || !Backfill(3))
        return 1;
    QProcess simulator;
    simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    simulator.setStandardOutputFile(QProcess::nullDevice());
    // A fixed seed, so that runs at the same hour see the same plant.
    TestDatabase::StartSimulator(simulator,
                                 {QStringLiteral("--live"), QStringLiteral("--speed"), QString::number(kSimulatorSpeed),
                                  QStringLiteral("--seed"), QStringLiteral("1")});
    QThread::sleep(2);

    std::vector<double> starts;
    for (int i = 0; i < kStarts; ++i) {
        QProcess start;
        start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        start.start(program, {QStringLiteral("--startup")});
        const std::optional<QByteArray> shown = WaitForLine(start, "shown", 30000);
        Stop(start);
        if (!shown) {
            std::fprintf(stderr, "bench: the program did not show its main window\n");
            Stop(simulator);
            return 1;
        }
        starts.push_back(shown->toDouble() / 1000.0);
    }
    std::sort(starts.begin(), starts.end());
    const double startup = starts[starts.size() / 2];

    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(program, {QStringLiteral("--program")});
    if (!WaitForLine(run, "running", 30000)) {
        std::fprintf(stderr, "bench: the program did not start\n");
        Stop(simulator);
        return 1;
    }
    QThread::sleep(kSettleSeconds);
    const qint64 pid = run.processId();
    const QDateTime measuredFrom = NewestRowMoment();
    const ProcessSample first = Sample(pid);
    QElapsedTimer wall;
    wall.start();
    double peakMb = first.rssMb;
    while (wall.elapsed() < kRunSeconds * 1000) {
        QThread::sleep(1);
        peakMb = std::max(peakMb, Sample(pid).rssMb);
    }
    const ProcessSample last = Sample(pid);
    const double wallSeconds = double(wall.elapsed()) / 1000.0;
    const bool alive = run.state() == QProcess::Running;
    const PlantRunning running = RunningMinutesSince(measuredFrom);
    Stop(run);
    Stop(simulator);
    if (!alive) {
        std::fprintf(stderr, "bench: the program ended during the run\n");
        return 1;
    }

    const double cpuShare = 100.0 * (last.cpuSeconds - first.cpuSeconds) / wallSeconds;
    const double growth = last.rssMb - first.rssMb;
    std::printf("whole program, all windows, diagram in front, simulator at %.0fx, %d s after %d s of settling\n",
                kSimulatorSpeed, kRunSeconds, kSettleSeconds);
    // The animation runs only while the plant does, so the CPU share depends on it.
    std::printf("  plant running in %lld of the %lld simulated minutes measured\n",
                static_cast<long long>(running.minutes), static_cast<long long>(running.of));
    std::printf("  start-up to the main window shown      %7.2f s (median of %d, %.2f .. %.2f)  target < 1.5 s %s\n",
                startup, kStarts, starts.front(), starts.back(), Verdict(startup < 1.5));
    std::printf("  CPU time over %d s of wall time        %7.2f %% of one core (%.2f s)  target < 3 %% %s\n",
                kRunSeconds, cpuShare, last.cpuSeconds - first.cpuSeconds, Verdict(cpuShare < 3.0));
    std::printf("  resident memory at the end             %7.1f MB (peak %.1f MB)  target < 150 MB %s\n", last.rssMb,
                peakMb, Verdict(last.rssMb < 150.0 && peakMb < 150.0));
    std::printf("  resident memory growth over the run    %7.1f MB (from %.1f MB)  target < 5 MB %s\n", growth,
                first.rssMb, Verdict(growth < 5.0));
    return 0;
}
}

int main(int argc, char *argv[])
{
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (arguments.contains(QStringLiteral("--program")) || arguments.contains(QStringLiteral("--startup")))
        return RunProgram(argc, argv, arguments.contains(QStringLiteral("--startup")));
    QCoreApplication app(argc, argv);
    return Measure();
}
