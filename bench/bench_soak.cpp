// SPDX-License-Identifier: MIT
// Resident memory of a station left running: the whole program with every child window
// in a process of its own, the plant simulator playing the control server at 60 times
// real speed (seed 1, its own schedule of starts and stops) on the server named by
// HM_TEST_DB_HOST / HM_TEST_DB_PORT, for 8 hours of simulated time (8 minutes of wall
// time). Once an hour of simulated time the operator's tour shows every view in turn and
// comes back to the diagram. Printed: resident memory after the first tour and at the
// end, the growth between them (target < 2 MB) and the samples in between. A benchmark
// of its own because it runs long; bench/run runs it with the others.
#include "programside.h"
#include "stationrig.h"
#include "verdict.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kSettleSeconds = 50;   // the trend, log and summary windows load at 30, 37 and 45 s
constexpr int kSimulatedHours = 8;
constexpr int kHourSeconds = 60;   // a simulated hour at 60x
constexpr int kViewSeconds = 3;
const char *const kViews[] = {
    "ActionMainMenu", "ActionGraphGC_params", "ActionGraphSuspLevel", "ActionGraphDivPosition",
    "ActionWorkLog",  "ActionSvodTable",      "ActionMnemo"};

bool Tour(QProcess &station)
{
    for (const char *view : kViews) {
        station.write(QByteArray("show ") + view + '\n');
        if (!WaitForLine(station, "showing", 10000))
            return false;
        QThread::sleep(kViewSeconds);
    }
    return true;
}

int Measure()
{
    if (!qEnvironmentVariableIsSet("HM_TEST_DB_PORT")) {
        std::printf("soak: skipped, no database server (HM_TEST_DB_PORT unset)\n");
        return 0;
    }
    StationRig rig;
    if (!rig.Prepare() || !rig.StartSimulator())
        return 1;
    QProcess station;
    rig.StartStation(station, {QStringLiteral("--program")});
    if (!WaitForLine(station, "running", 30000)) {
        std::fprintf(stderr, "bench: the program did not start\n");
        return 1;
    }
    QThread::sleep(kSettleSeconds);
    const qint64 pid = station.processId();
    if (!Tour(station))
        return 1;
    const double first = SampleProcess(pid).rssMb;
    std::vector<double> hourly;
    double peak = first;
    for (int hour = 0; hour < kSimulatedHours; ++hour) {
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < (kHourSeconds - kViewSeconds * qsizetype(std::size(kViews))) * 1000) {
            QThread::sleep(1);
            peak = std::max(peak, SampleProcess(pid).rssMb);
        }
        if (!Tour(station)) {
            std::fprintf(stderr, "bench: the program did not answer during the run\n");
            return 1;
        }
        hourly.push_back(SampleProcess(pid).rssMb);
    }
    StopProcess(station);
    rig.StopSimulator();

    const double growth = hourly.back() - first;
    std::printf("soak, all windows, simulator at %.0fx, %d simulated hours after %d s of settling and a first tour\n",
                StationRig::kSimulatorSpeed, kSimulatedHours, kSettleSeconds);
    std::printf("  resident memory after every simulated hour:");
    for (const double mb : hourly)
        std::printf(" %.1f", mb);
    std::printf(" MB (peak %.1f MB)\n", peak);
    std::printf("  resident memory growth over %d simulated hours  %.2f MB (from %.1f MB)  target < 2 MB %s\n",
                kSimulatedHours, growth, first, Verdict(growth < 2.0));
    return 0;
}
}

int main(int argc, char *argv[])
{
    return ProgramSide::Main(argc, argv, Measure);
}
