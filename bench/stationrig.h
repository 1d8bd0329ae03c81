// SPDX-License-Identifier: MIT
#pragma once

// The measuring side of the whole-program benchmarks: the plant database on the server
// named by the HM_TEST_DB_* variables with three days of history, the plant simulator
// playing the control server (as its account) at 60 times real speed with a fixed seed,
// and the station started from a program folder of its own (as the operator's account),
// watched through /proc. The rig's own connection is the server's administrator.

#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// What /proc tells of a process at one moment.
struct ProcessSample
{
    double cpuSeconds = 0;            // time on a processor, all threads (scheduler's count, ns resolution)
    double rssMb = 0;                 // resident memory
    qint64 windowThreadWakeups = 0;   // times the window thread (the event loop) went to sleep and woke
    qint64 allWakeups = 0;            // the same summed over every thread
};

ProcessSample SampleProcess(qint64 pid);

// Waits for a line of `process` that starts with `prefix`; its rest, or nullopt.
std::optional<QByteArray> WaitForLine(QProcess &process, const QByteArray &prefix, int timeoutMs);
void StopProcess(QProcess &process);

// How many of the process rows written after a moment had the hydrocyclone running.
struct PlantRunning
{
    qint64 minutes = 0;
    qint64 of = 0;
};

class StationRig
{
public:
    static constexpr double kSimulatorSpeed = 60.0;

    StationRig();
    ~StationRig();

    // The server is named, the tables are emptied and filled with three days of history,
    // the program folder is made; says why on failure.
    bool Prepare();

    // The simulator live at 60x with seed 1; `hold` "running" or "standing" keeps the
    // hydrocyclone so, empty lets it follow its schedule.
    bool StartSimulator(const QString &hold = QString());
    void StopSimulator();
    // Waits until the newest process row shows the plant as `hold` says, or fails.
    bool WaitForPlant(const QString &hold, int timeoutMs);

    // The station in a process of its own with these arguments of ProgramSide.
    void StartStation(QProcess &station, const QStringList &arguments,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) const;

    QDateTime NewestRowMoment() const;
    PlantRunning RunningMinutesSince(const QDateTime &moment) const;

private:
    bool RunPlantsim(const QStringList &arguments);

    QTemporaryDir m_folder;
    QString m_program;
    QProcess m_simulator;
};
