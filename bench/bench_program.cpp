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
#include "programside.h"
#include "stationrig.h"
#include "verdict.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kStarts = 5;
constexpr int kSettleSeconds = 50;   // the trend, log and summary windows load at 30, 37 and 45 s
constexpr int kRunSeconds = 120;

// Seconds from process start to the first paint of the main window, median of kStarts.
std::vector<double> StartUps(const StationRig &rig)
{
    std::vector<double> starts;
    for (int i = 0; i < kStarts; ++i) {
        QProcess start;
        rig.StartStation(start, {QStringLiteral("--startup")});
        const std::optional<QByteArray> shown = WaitForLine(start, "shown", 30000);
        StopProcess(start);
        if (!shown) {
            std::fprintf(stderr, "bench: the program did not show its main window\n");
            return {};
        }
        starts.push_back(shown->toDouble() / 1000.0);
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

int Measure()
{
    if (!qEnvironmentVariableIsSet("HM_TEST_DB_PORT")) {
        std::printf("whole program: skipped, no database server (HM_TEST_DB_PORT unset)\n");
        return 0;
    }
    StationRig rig;
    if (!rig.Prepare() || !rig.StartSimulator())
        return 1;
    const std::vector<double> starts = StartUps(rig);
    if (starts.empty())
        return 1;
    const double startup = starts[starts.size() / 2];

    QProcess run;
    rig.StartStation(run, {QStringLiteral("--program")});
    if (!WaitForLine(run, "running", 30000)) {
        std::fprintf(stderr, "bench: the program did not start\n");
        return 1;
    }
    QThread::sleep(kSettleSeconds);
    const qint64 pid = run.processId();
    const QDateTime measuredFrom = rig.NewestRowMoment();
    const ProcessSample first = SampleProcess(pid);
    QElapsedTimer wall;
    wall.start();
    double peakMb = first.rssMb;
    while (wall.elapsed() < kRunSeconds * 1000) {
        QThread::sleep(1);
        peakMb = std::max(peakMb, SampleProcess(pid).rssMb);
    }
    const ProcessSample last = SampleProcess(pid);
    const double wallSeconds = double(wall.elapsed()) / 1000.0;
    const bool alive = run.state() == QProcess::Running;
    const PlantRunning running = rig.RunningMinutesSince(measuredFrom);
    StopProcess(run);
    rig.StopSimulator();
    if (!alive) {
        std::fprintf(stderr, "bench: the program ended during the run\n");
        return 1;
    }

    const double cpuShare = 100.0 * (last.cpuSeconds - first.cpuSeconds) / wallSeconds;
    const double growth = last.rssMb - first.rssMb;
    std::printf("whole program, all windows, diagram in front, simulator at %.0fx, %d s after %d s of settling\n",
                StationRig::kSimulatorSpeed, kRunSeconds, kSettleSeconds);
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
    return ProgramSide::Main(argc, argv, Measure);
}
