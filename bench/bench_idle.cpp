// SPDX-License-Identifier: MIT
// What an idle station costs: the whole program (the main window with every child window,
// 1280 x 1024) in a process of its own while the plant simulator plays the control server
// at 60 times real speed with a fixed seed and holds the plant in a fixed state, on the
// database server named by HM_TEST_DB_HOST / HM_TEST_DB_PORT (bench/run starts one).
//
// Each run starts the station, lets the first loads of the trend, log and summary
// windows pass, then measures three phases of 20 s each:
//   - the diagram in front, the plant running under load (target < 0.5 % of one core,
//     window thread wake-ups < 12 a second),
//   - a trend window in front, the plant running (target < 0.15 %),
//   - the diagram in front, the plant standing (target < 0.15 %, wake-ups < 3 a second).
// The runs are made on the offscreen platform and on a real X server (Xvfb, whose own
// processor time is added to the program's, since it composes what the program draws).
// After the phases of each run, a bare window of the same size on the same platform that
// repaints one 60 x 60 box ten times a second is measured the same way: the floor that
// any window animated at the diagram's rate costs on this machine, printed beside the
// figures with the running phase's ratio to it. Printed are the medians of the runs.
// Processor time comes from the scheduler's per-thread counters
// (/proc/PID/task/*/schedstat); a wake-up is a voluntary context switch: the thread slept
// and was woken.
#include "programside.h"
#include "stationrig.h"
#include "verdict.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// HM_IDLE_RUNS sets another number of runs (one gives a quick look while working).
int Runs()
{
    const int runs = qEnvironmentVariableIntValue("HM_IDLE_RUNS");
    return runs > 0 ? runs : 3;
}
constexpr int kSettleSeconds = 50;   // the trend, log and summary windows load at 30, 37 and 45 s
constexpr int kPhaseSettleSeconds = 5;
constexpr int kPhaseSeconds = 20;

struct Phase
{
    const char *what;
    const char *hold;
    const char *view;
    double cpuTarget;      // per cent of one core
    double wakeupTarget;   // a second, window thread; 0 for none
};

const Phase kPhases[] = {
    {"diagram in front, plant running", "running", "ActionMnemo", 0.5, 12},
    {"trend window in front, plant running", "running", "ActionGraphGC_params", 0.15, 0},
    {"diagram in front, plant standing", "standing", "ActionMnemo", 0.15, 3},
};
constexpr int kPhaseCount = int(std::size(kPhases));

// One phase of one run.
struct Figures
{
    double programCpu = 0;      // per cent of one core
    double serverCpu = 0;       // the X server's, per cent of one core
    double windowWakeups = 0;   // a second
    double allWakeups = 0;
};

// The X server of a run on the xcb platform.
class XServer
{
public:
    ~XServer() { StopProcess(m_process); }

    bool Start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        m_process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        const std::optional<QByteArray> display = WaitForLine(m_process, "", 10000);
        if (!display || display->isEmpty())
            return false;
        m_display = QStringLiteral(":") + QString::fromLatin1(*display);
        return true;
    }
    qint64 Pid() const { return m_process.processId(); }
    QString Display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

class IdleRun
{
public:
    IdleRun(StationRig &rig, XServer *server)
        : m_rig(rig)
        , m_server(server)
    {
    }

    // The figures of every phase, or an empty list on failure.
    std::vector<Figures> Measure()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           m_server ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        if (m_server)
            environment.insert(QStringLiteral("DISPLAY"), m_server->Display());
        if (!Hold(kPhases[0].hold))
            return {};
        QProcess station;
        m_rig.StartStation(station, {QStringLiteral("--program")}, environment);
        if (!WaitForLine(station, "running", 30000)) {
            std::fprintf(stderr, "bench: the program did not start\n");
            return {};
        }
        QThread::sleep(kSettleSeconds);
        std::vector<Figures> figures;
        for (const Phase &phase : kPhases) {
            if (!Hold(phase.hold) || !Show(station, phase.view))
                break;
            QThread::sleep(kPhaseSettleSeconds);
            figures.push_back(Over(station.processId()));
        }
        const bool alive = station.state() == QProcess::Running;
        StopProcess(station);
        m_rig.StopSimulator();
        m_held.clear();
        if (!alive || figures.size() != std::size(kPhases)) {
            std::fprintf(stderr, "bench: the program ended or did not answer during the run\n");
            return {};
        }
        const std::optional<Figures> floor = Floor(environment);
        if (!floor)
            return {};
        figures.push_back(*floor);
        return figures;
    }

private:
    // The bare animated window of the same size on the same platform (the last figures of
    // a run): what ten wake-ups and small repaints a second cost on this machine anyway.
    std::optional<Figures> Floor(const QProcessEnvironment &environment) const
    {
        QProcess floor;
        m_rig.StartStation(floor, {QStringLiteral("--floor")}, environment);
        std::optional<Figures> figures;
        if (WaitForLine(floor, "running", 30000)) {
            QThread::sleep(kPhaseSettleSeconds);
            figures = Over(floor.processId());
        }
        if (floor.state() != QProcess::Running) {
            std::fprintf(stderr, "bench: the bare window did not start or ended\n");
            figures.reset();
        }
        StopProcess(floor);
        return figures;
    }

    bool Hold(const QString &hold)
    {
        if (m_held == hold)
            return true;
        m_rig.StopSimulator();
        m_held = hold;
        return m_rig.StartSimulator(hold) && m_rig.WaitForPlant(hold, 30000);
    }

    static bool Show(QProcess &station, const char *view)
    {
        station.write(QByteArray("show ") + view + '\n');
        return WaitForLine(station, "showing", 10000).has_value();
    }

    Figures Over(qint64 pid) const
    {
        const ProcessSample first = SampleProcess(pid);
        const double serverFirst = m_server ? SampleProcess(m_server->Pid()).cpuSeconds : 0;
        QElapsedTimer wall;
        wall.start();
        QThread::sleep(kPhaseSeconds);
        const ProcessSample last = SampleProcess(pid);
        const double serverLast = m_server ? SampleProcess(m_server->Pid()).cpuSeconds : 0;
        const double seconds = double(wall.elapsed()) / 1000.0;
        return {100.0 * (last.cpuSeconds - first.cpuSeconds) / seconds, 100.0 * (serverLast - serverFirst) / seconds,
                double(last.windowThreadWakeups - first.windowThreadWakeups) / seconds,
                double(last.allWakeups - first.allWakeups) / seconds};
    }

    StationRig &m_rig;
    XServer *m_server;
    QString m_held;
};

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Get>
double Median(const std::vector<std::vector<Figures>> &runs, int phase, Get get)
{
    std::vector<double> values;
    for (const std::vector<Figures> &run : runs)
        values.push_back(get(run[phase]));
    return MedianOf(values);
}

// The median of the runs' ratios of one phase to the bare window of the same run: the
// machine's state moves both alike, so the ratio is steadier than either figure.
template <class Get>
double MedianRatio(const std::vector<std::vector<Figures>> &runs, int phase, Get get)
{
    std::vector<double> values;
    for (const std::vector<Figures> &run : runs)
        values.push_back(get(run[phase]) / std::max(get(run[kPhaseCount]), 1e-9));
    return MedianOf(values);
}

double TotalCpu(const Figures &f)
{
    return f.programCpu + f.serverCpu;
}

// The processor line of one phase of the runs (the bare window's at kPhaseCount): the
// program's share, on the X server the sum with the server's share; a verdict when the
// phase has a target.
void PrintCpu(const char *what, const std::vector<std::vector<Figures>> &runs, int phase, bool withServer,
              double target)
{
    const double program = Median(runs, phase, [](const Figures &f) { return f.programCpu; });
    const double measured = withServer ? Median(runs, phase, TotalCpu) : program;
    std::printf("  %-38s CPU ", what);
    if (withServer)
        std::printf("program + X server %6.3f %% of one core (program %.3f %%, X server %.3f %%)", measured, program,
                    Median(runs, phase, [](const Figures &f) { return f.serverCpu; }));
    else
        std::printf("%6.3f %% of one core", measured);
    if (target > 0)
        std::printf("  target < %.2f %% %s", target, Verdict(measured < target));
    std::printf("\n");
}

// The wake-up line of one phase, likewise.
void PrintWakeups(const char *what, const std::vector<std::vector<Figures>> &runs, int phase, double target)
{
    const double window = Median(runs, phase, [](const Figures &f) { return f.windowWakeups; });
    const double all = Median(runs, phase, [](const Figures &f) { return f.allWakeups; });
    std::printf("  %-38s wake-ups of the window thread %5.1f a second (all threads %.1f)", what, window, all);
    if (target > 0)
        std::printf("  target < %.0f %s", target, Verdict(window < target));
    std::printf("\n");
}

void Report(const char *platform, const std::vector<std::vector<Figures>> &runs, bool withServer)
{
    std::printf("%s, median of %zu runs, %d s a phase:\n", platform, runs.size(), kPhaseSeconds);
    for (int i = 0; i < kPhaseCount; ++i) {
        PrintCpu(kPhases[i].what, runs, i, withServer, kPhases[i].cpuTarget);
        PrintWakeups(kPhases[i].what, runs, i, kPhases[i].wakeupTarget);
    }
    const char *bare = "bare window, 60x60 box, 10 a second";
    PrintCpu(bare, runs, kPhaseCount, withServer, 0);
    PrintWakeups(bare, runs, kPhaseCount, 0);
    std::printf("  %-38s %.1f times the bare window (median of each run's ratio)\n", kPhases[0].what,
                MedianRatio(runs, 0, TotalCpu));
}

int Measure()
{
    if (!qEnvironmentVariableIsSet("HM_TEST_DB_PORT")) {
        std::printf("idle station: skipped, no database server (HM_TEST_DB_PORT unset)\n");
        return 0;
    }
    StationRig rig;
    if (!rig.Prepare())
        return 1;
    std::printf("idle station, all windows, simulator at %.0fx with seed 1 holding the plant, %d s of settling\n",
                StationRig::kSimulatorSpeed, kSettleSeconds);
    std::vector<std::vector<Figures>> offscreen;
    for (int run = 0; run < Runs(); ++run) {
        IdleRun idle(rig, nullptr);
        offscreen.push_back(idle.Measure());
        if (offscreen.back().empty())
            return 1;
    }
    Report("offscreen platform", offscreen, false);
    std::fflush(stdout);

    std::vector<std::vector<Figures>> xcb;
    for (int run = 0; run < Runs(); ++run) {
        XServer server;
        if (!server.Start()) {
            std::printf("X server: skipped, Xvfb could not be started (scripts/setup installs it)\n");
            return 0;
        }
        IdleRun idle(rig, &server);
        xcb.push_back(idle.Measure());
        if (xcb.back().empty())
            return 1;
    }
    Report("X server (Xvfb, 1280 x 1024 x 24)", xcb, true);
    return 0;
}
}

int main(int argc, char *argv[])
{
    return ProgramSide::Main(argc, argv, Measure);
}
