// SPDX-License-Identifier: MIT
// Appends 100 000 records of three values to a record store (one record a minute, as
// the plant writes its process rows: about 70 day folders of 24 hour files), then opens
// the store again, which scans every file, and walks all records reading their values.
// Target: each phase within seconds (under 20 s of wall time; most of the append's is
// the disk sync of each hour file as it is written).
#include "common/datetimedays.h"
#include "recordstore/inidataset.h"
#include "recordstore/inifield.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {
constexpr int kRecords = 100000;
constexpr double kTargetSeconds = 20;

void Configure(TIniDataSet &store, const QString &root)
{
    store.SetRootDir(root);
    store.SetTableName(QStringLiteral("Den"));
    store.SetFieldList({QStringLiteral("RecordTime"), QStringLiteral("Density"),
                        QStringLiteral("Level"), QStringLiteral("Running")});
}

// Wall time and processor time of one phase; the difference is mostly the wait for
// the disk (every hour file is synced when it is written).
struct Phase
{
    qint64 wallMs = 0;
    double cpuSeconds = 0;
};

class PhaseTimer
{
public:
    PhaseTimer() { Restart(); }
    Phase Restart()
    {
        const Phase phase{m_wall.isValid() ? m_wall.elapsed() : 0,
                          double(std::clock() - m_cpu) / CLOCKS_PER_SEC};
        m_wall.start();
        m_cpu = std::clock();
        return phase;
    }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpu = 0;
};

void Report(const char *name, const Phase &phase)
{
    const double seconds = double(phase.wallMs) / 1000.0;
    std::printf("record store %-30s %7.3f s wall %7.3f s cpu %9.0f records/s (target < %.0f s) %s\n",
                name, seconds, phase.cpuSeconds,
                phase.wallMs > 0 ? kRecords * 1000.0 / double(phase.wallMs) : 0.0, kTargetSeconds,
                Verdict(seconds < kTargetSeconds));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    const double start = DateTimeToDays(QDateTime(QDate(2009, 1, 7), QTime(7, 0)));

    PhaseTimer timer;
    {
        TIniDataSet store;
        Configure(store, root.path());
        store.SetActive(true);
        for (int i = 0; i < kRecords; ++i) {
            if (!store.Append(start + i * kOneMinute))
                return 2;
            store.SetFieldValByName(QStringLiteral("Density"), QString::number(1400 + i % 200));
            store.SetFieldValByName(QStringLiteral("Level"), QString::number(i % 100));
            store.SetFieldValByName(QStringLiteral("Running"), QString::number(i % 2));
        }
    }
    const Phase append = timer.Restart();

    TIniDataSet store;
    Configure(store, root.path());
    store.SetActive(true);
    const Phase open = timer.Restart();
    if (store.GetRecordCount() != kRecords)
        return 3;

    TIniField *density = store.FieldByName(QStringLiteral("Density"));
    double sum = 0.0;
    int visited = 0;
    do {
        sum += density->GetAsFloat();
        ++visited;
    } while (store.Next());
    const Phase walk = timer.Restart();
    if (visited != kRecords)
        return 4;

    std::printf("record store: %d records, one a minute, three values each\n", kRecords);
    Report("append", append);
    Report("open (scan of every hour file)", open);
    Report("walk with Next, read a value", walk);
    std::printf("record store wall time ratios: scan / append %.2f, walk / append %.2f (checksum %.0f)\n",
                double(open.wallMs) / double(qMax<qint64>(append.wallMs, 1)),
                double(walk.wallMs) / double(qMax<qint64>(append.wallMs, 1)), sum);
    return 0;
}
