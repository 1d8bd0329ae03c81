// SPDX-License-Identifier: MIT
#include "stationrig.h"

#include "benchserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <filesystem>

namespace {
// The rig's own named connection. Prepare opens it, and every later query looks it up by this
// name, so Prepare must run before StartSimulator, WaitForPlant, NewestRowMoment or
// RunningMinutesSince.
const QString kConnection = QStringLiteral("station-rig");

// Returns an empty array when the file cannot be opened. A thread that ended between the directory
// listing and the read therefore gives empty text, which the callers turn into zero.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of a "Name:   value" line of a /proc status file.
qint64 StatusValue(const QByteArray &status, const QByteArray &name)
{
    for (const QByteArray &line : status.split('\n')) {
        // The colon must follow the name directly, so "VmRSS" does not match a longer key that
        // begins with the same letters. For "VmRSS:\t  51200 kB" the rest is trimmed and its first
        // space-separated word taken, giving 51200 with the unit dropped. A missing key gives 0.
        if (line.startsWith(name) && line.size() > name.size() && line[name.size()] == ':')
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

using BenchServer::Exec;
}

ProcessSample SampleProcess(qint64 pid)
{
    ProcessSample sample;
    const QString process = QStringLiteral("/proc/%1").arg(pid);
    // One directory per thread under /proc/PID/task. Every thread's figures are summed into the
    // sample.
    for (const QString &thread : QDir(process + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString task = process + QStringLiteral("/task/") + thread;
        // schedstat: nanoseconds on a processor, nanoseconds waiting to run, time slices.
        sample.cpuSeconds += ReadFile(task + QStringLiteral("/schedstat")).split(' ').value(0).toDouble() * 1e-9;
        const qint64 wakeups = StatusValue(ReadFile(task + QStringLiteral("/status")), "voluntary_ctxt_switches");
        sample.allWakeups += wakeups;
        // The main thread's task id equals the process id, so its count is also kept apart as the
        // window thread's.
        if (thread.toLongLong() == pid)
            sample.windowThreadWakeups = wakeups;
    }
    // VmRSS is given in kB, so 51200 kB becomes 50.0 MB.
    sample.rssMb = double(StatusValue(ReadFile(process + QStringLiteral("/status")), "VmRSS")) / 1024.0;
    return sample;
}

std::optional<QByteArray> WaitForLine(QProcess &process, const QByteArray &prefix, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Lines that do not start with the prefix are read and discarded. For "shown 812" and the
    // prefix "shown", the result is "812".
    while (timer.elapsed() < timeoutMs) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).trimmed();
        }
        // Each wait lasts at most a second, so the overall timeout is checked about once a second
        // and can be overrun by up to that much. The loop ends early only when nothing arrived and
        // the process is no longer running.
        if (!process.waitForReadyRead(1000) && process.state() != QProcess::Running)
            break;
    }
    return std::nullopt;
}

void StopProcess(QProcess &process)
{
    // A process that is not running is left alone.
    if (process.state() == QProcess::NotRunning)
        return;
    // The process is asked to end first. After ten seconds it is killed, and the last wait lets it
    // finish.
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished();
}

StationRig::StationRig() = default;

StationRig::~StationRig()
{
    // Stops the simulator, so a live simulator never outlives the rig.
    StopSimulator();
}

bool StationRig::RunPlantsim(const QStringList &arguments)
{
    QProcess process;
    // Only standard error is forwarded; standard output is thrown away.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    TestDatabase::StartSimulator(process, arguments);
    // Succeeds only if the run ends within two minutes with exit code 0. Otherwise the failure is
    // reported with its arguments.
    if (process.waitForFinished(120000) && process.exitCode() == 0)
        return true;
    std::fprintf(stderr, "bench: plantsim %s failed\n", qPrintable(arguments.join(u' ')));
    return false;
}

bool StationRig::Prepare()
{
    QSqlDatabase db;
    if (!BenchServer::Open(kConnection, &db, QStringLiteral("zelmar")))
        return false;
    // The program folder: this executable linked (or copied) as "heavymedia" beside a
    // configuration naming the server and the operator's account.
    m_program = m_folder.filePath(QStringLiteral("heavymedia"));
    std::error_code error;
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    // A hard link is tried first. If it fails (for instance across file systems), the executable
    // is copied instead, and a failed copy fails Prepare.
    std::filesystem::create_hard_link(self, m_program.toStdString(), error);
    if (error && !std::filesystem::copy_file(self, m_program.toStdString(), error))
        return false;
    QFile config(m_folder.filePath(QStringLiteral("heavymedia.INI")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(TestDatabase::ConfigSection(BenchServer::HostWithPort()));
    config.close();

    // The history is the backfill's alone.
    QSqlQuery query(db);
    // Emptying these tables first leaves the three days of backfill as the only rows.
    for (const char *table : {"pu_data", "last_state", "control_log", "control_vector"}) {
        if (!Exec(query, QStringLiteral("truncate table ") + QLatin1String(table)))
            return false;
    }
    return RunPlantsim({QStringLiteral("--backfill-days"), QStringLiteral("3")});
}

bool StationRig::StartSimulator(const QString &hold)
{
    // A simulator started again runs from the present; the minutes its predecessor wrote
    // ahead of the clock at 60x would hold back its first row until the clock got there.
    QSqlQuery query(QSqlDatabase::database(kConnection));
    // Both deletes must succeed before the simulator is started.
    if (!Exec(query, QStringLiteral("delete from pu_data where RecMoment > now()"))
        || !Exec(query, QStringLiteral("delete from control_log where RecMoment > now()")))
        return false;
    QStringList arguments{QStringLiteral("--live"), QStringLiteral("--speed"), QString::number(kSimulatorSpeed),
                          QStringLiteral("--seed"), QStringLiteral("1")};
    if (!hold.isEmpty())
        arguments << QStringLiteral("--hold") << hold;
    m_simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_simulator.setStandardOutputFile(QProcess::nullDevice());
    TestDatabase::StartSimulator(m_simulator, arguments);
    if (!m_simulator.waitForStarted())
        return false;
    // Waits two seconds, then requires the process to still be running, so a simulator that exits
    // at once counts as a failure.
    QThread::sleep(2);
    return m_simulator.state() == QProcess::Running;
}

void StationRig::StopSimulator()
{
    StopProcess(m_simulator);
}

bool StationRig::WaitForPlant(const QString &hold, int timeoutMs)
{
    // The condition is selected as a value that is 1 when true. Any hold other than "running",
    // including "standing" or empty, is tested against the standing condition.
    const QString wanted = hold == QLatin1String("running") ? QStringLiteral("RAB > 0 and RN > 0 and BKK1 > 0")
                                                            : QStringLiteral("RAB <= 0 and BKK1 <= 0");
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(QSqlDatabase::database(kConnection));
    // Polls the newest row every 250 ms until it matches or the time runs out.
    while (timer.elapsed() < timeoutMs) {
        if (Exec(query, QStringLiteral("select %1 from pu_data order by RecMoment desc limit 1").arg(wanted))
            && query.next() && query.value(0).toInt() == 1)
            return true;
        QThread::msleep(250);
    }
    std::fprintf(stderr, "bench: the plant did not come to %s\n", qPrintable(hold));
    return false;
}

void StationRig::StartStation(QProcess &station, const QStringList &arguments,
                              const QProcessEnvironment &environment) const
{
    // Uses m_program, which Prepare set. The start is not waited for here.
    station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    station.setProcessEnvironment(environment);
    station.start(m_program, arguments);
}

QDateTime StationRig::NewestRowMoment() const
{
    QSqlQuery query(QSqlDatabase::database(kConnection));
    // Gives an invalid QDateTime when the query fails.
    return query.exec(QStringLiteral("select max(RecMoment) from pu_data")) && query.next()
               ? query.value(0).toDateTime()
               : QDateTime();
}

PlantRunning StationRig::RunningMinutesSince(const QDateTime &moment) const
{
    QSqlQuery query(QSqlDatabase::database(kConnection));
    // sum(RAB > 0) counts the rows with RAB above zero, and coalesce turns the sum of an empty set
    // into 0.
    query.prepare(QStringLiteral("select count(*), coalesce(sum(RAB > 0), 0) from pu_data where RecMoment > ?"));
    query.addBindValue(moment);
    if (!query.exec() || !query.next())
        return {};
    // Running rows first, then all rows: 180 rows with 120 running give {120, 180}. A failed query
    // gives {0, 0}.
    return {query.value(1).toLongLong(), query.value(0).toLongLong()};
}
