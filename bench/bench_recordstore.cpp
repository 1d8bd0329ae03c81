// SPDX-License-Identifier: MIT
// Appends 100 000 records of three values to a record store (one record a minute, as
// the plant writes its process rows: about 70 day folders of 24 hour files), then opens
// the store again, which scans every file, and walks all records reading their values.
//
// Every append and value write is in the file before the call returns: each one
// replaces its hour file as a whole and syncs it to the disk. The appends run three
// ways: a write per call (an append and three values: four writes a record), a write
// per record (BeginUpdate/EndUpdate round each record), and a write per hour file (one
// group round all records: the store then writes each hour file once, when it moves on
// to the next, as it did before it wrote through). Most of a write's time is the disk
// sync; the rewriting of the hour file grows with the records already in it, which a
// store of day files (1440 records a file) shows beside hour files.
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
constexpr int kWritesPerRecord = 4;
constexpr int kDayFileRecords = 2 * 1440;
constexpr double kTargetSeconds = 20;
// A durable write (a rewritten hour file synced to the disk) keeps up with any plant
// rate below one record a second with room to spare.
constexpr double kTargetMsPerWrite = 5;
const double kStart = DateTimeToDays(QDateTime(QDate(2009, 1, 7), QTime(7, 0)));

void Configure(TIniDataSet &store, const QString &root)
{
    store.SetRootDir(root);
    store.SetTableName(QStringLiteral("Den"));
    store.SetFieldList(
        {QStringLiteral("RecordTime"), QStringLiteral("Density"), QStringLiteral("Level"), QStringLiteral("Running")});
}

// Wall time and processor time of one phase; the difference is mostly the wait for
// the disk.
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
        const Phase phase{m_wall.isValid() ? m_wall.elapsed() : 0, double(std::clock() - m_cpu) / CLOCKS_PER_SEC};
        m_wall.start();
        m_cpu = std::clock();
        return phase;
    }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpu = 0;
};

enum class Grouping { WritePerCall, WritePerRecord, WritePerHourFile };

// Appends count records one a minute; false when the store refused one.
bool AppendRecords(const QString &root, int count, Grouping grouping, bool hourFiles)
{
    TIniDataSet store;
    Configure(store, root);
    store.SetHourToFile(hourFiles);
    store.SetActive(true);
    if (grouping == Grouping::WritePerHourFile)
        store.BeginUpdate();
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        if (grouping == Grouping::WritePerRecord)
            store.BeginUpdate();
        ok = store.Append(kStart + i * kOneMinute)
             && store.SetFieldValByName(QStringLiteral("Density"), QString::number(1400 + i % 200))
             && store.SetFieldValByName(QStringLiteral("Level"), QString::number(i % 100))
             && store.SetFieldValByName(QStringLiteral("Running"), QString::number(i % 2));
        if (grouping == Grouping::WritePerRecord)
            ok = store.EndUpdate() && ok;
    }
    if (grouping == Grouping::WritePerHourFile)
        ok = store.EndUpdate() && ok;
    return ok;
}

double Seconds(const Phase &phase)
{
    return double(phase.wallMs) / 1000.0;
}

void ReportTotal(const char *name, const Phase &phase, int records)
{
    std::printf("record store %-42s %8.3f s wall %8.3f s cpu %9.0f records/s (target < %.0f s) %s\n", name,
                Seconds(phase), phase.cpuSeconds, phase.wallMs > 0 ? records * 1000.0 / double(phase.wallMs) : 0.0,
                kTargetSeconds, Verdict(Seconds(phase) < kTargetSeconds));
}

void ReportPerWrite(const char *name, const Phase &phase, int writes)
{
    const double msPerWrite = double(phase.wallMs) / writes;
    std::printf("record store %-42s %8.3f s wall %8.3f s cpu %8.3f ms a write (target < %.0f ms) %s\n", name,
                Seconds(phase), phase.cpuSeconds, msPerWrite, kTargetMsPerWrite,
                Verdict(msPerWrite < kTargetMsPerWrite));
}

double Ratio(const Phase &phase, const Phase &base)
{
    return double(phase.wallMs) / double(qMax<qint64>(base.wallMs, 1));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    const QString store = root.filePath(QStringLiteral("per-call"));

    PhaseTimer timer;
    const auto append = [&](const char *folder, int count, Grouping grouping, bool hourFiles, Phase *phase) {
        const bool appended = AppendRecords(root.filePath(QLatin1String(folder)), count, grouping, hourFiles);
        *phase = timer.Restart();
        return appended;
    };
    Phase perCall, perRecord, perHourFile, hourFiles, dayFiles;
    if (!append("per-call", kRecords, Grouping::WritePerCall, true, &perCall)
        || !append("per-record", kRecords, Grouping::WritePerRecord, true, &perRecord)
        || !append("per-hour", kRecords, Grouping::WritePerHourFile, true, &perHourFile)
        || !append("hour-files", kDayFileRecords, Grouping::WritePerRecord, true, &hourFiles)
        || !append("day-files", kDayFileRecords, Grouping::WritePerRecord, false, &dayFiles))
        return 2;

    TIniDataSet reader;
    Configure(reader, store);
    reader.SetActive(true);
    const Phase open = timer.Restart();
    if (reader.GetRecordCount() != kRecords)
        return 3;

    TIniField *density = reader.FieldByName(QStringLiteral("Density"));
    double sum = 0.0;
    int visited = 0;
    do {
        sum += density->GetAsFloat();
        ++visited;
    } while (reader.Next());
    const Phase walk = timer.Restart();
    if (visited != kRecords)
        return 4;

    std::printf("record store: %d records, one a minute, three values each\n", kRecords);
    ReportPerWrite("append, a write per call", perCall, kRecords * kWritesPerRecord);
    ReportPerWrite("append, a write per record", perRecord, kRecords);
    ReportTotal("append, a write per hour file", perHourFile, kRecords);
    std::printf("record store append wall time ratios to a write per hour file: a write per call %.1f, "
                "a write per record %.1f\n",
                Ratio(perCall, perHourFile), Ratio(perRecord, perHourFile));
    std::printf("record store: %d records, a write per record, into files of 60 and of 1440 records\n",
                kDayFileRecords);
    ReportPerWrite("append into hour files", hourFiles, kDayFileRecords);
    ReportPerWrite("append into day files", dayFiles, kDayFileRecords);
    std::printf("record store wall time ratio day files / hour files %.2f\n", Ratio(dayFiles, hourFiles));
    ReportTotal("open (scan of every hour file)", open, kRecords);
    ReportTotal("walk with Next, read a value", walk, kRecords);
    std::printf("record store wall time ratios to the append with a write per hour file: scan %.2f, "
                "walk %.2f (checksum %.0f)\n",
                Ratio(open, perHourFile), Ratio(walk, perHourFile), sum);
    return 0;
}
