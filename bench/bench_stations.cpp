// SPDX-License-Identifier: MIT
// The database server's side of the live refresh, on the server named by the
// HM_TEST_DB_* variables (bench/run starts one), reached as the operator's account,
// over a plant database of its own with the schema's tables and 90 days of one-minute
// rows:
//   - each statement of the refresh alone, as the refresh runs it: rows the server
//     examined a statement (its Rows_read counter) and the handler's reads of index and
//     table entries (Handler_read_*); the heartbeat and the newest row read one entry each
//     (target: one row examined a statement);
//   - one station's refresh: statements a second, server processor time a refresh and
//     its share of one core at one refresh a second;
//   - 50 stations refreshing once a second at once, each on a thread and a connection
//     of its own as the station's database thread does, for 30 s: the server's
//     processor time (all its threads, from /proc) as a share of one core
//     (target < 10 %), statements a second and rows examined a statement.
#include "benchserver.h"
#include "plantdata/dbconnection.h"
#include "plantdata/livereading.h"
#include "plantdata/plantstatements.h"
#include "plantdata/rowtable.h"
#include "stationrig.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {
using BenchServer::Exec;
const char *const kDatabase = "hm_bench_stations";
constexpr int kHistoryMinutes = 90 * 1440;
constexpr int kRepeats = 200;
constexpr int kStations = 50;
constexpr int kStationSeconds = 30;
const DbTimeouts kTimeouts{3, 10, 10, 10};

// The server's global status counters that tell what statements cost.
class ServerCounters
{
public:
    explicit ServerCounters(QSqlDatabase admin)
        : m_admin(admin)
    {
    }

    struct Reading
    {
        std::map<QString, qint64> values;
        double cpuSeconds = 0;

        qint64 Value(const QString &name) const
        {
            const auto found = values.find(name);
            return found == values.end() ? 0 : found->second;
        }
        qint64 HandlerReads() const
        {
            qint64 sum = 0;
            for (const auto &[name, value] : values)
                sum += name.startsWith(QLatin1String("Handler_read_")) ? value : 0;
            return sum;
        }
    };

    bool FindServer()
    {
        QSqlQuery query(m_admin);
        if (!Exec(query, QStringLiteral("select @@pid_file")) || !query.next())
            return false;
        QFile file(query.value(0).toString());
        if (file.open(QIODevice::ReadOnly))
            m_pid = file.readAll().trimmed().toLongLong();
        if (m_pid <= 0)
            std::fprintf(stderr, "bench: the server's process is not on this machine\n");
        return m_pid > 0;
    }

    Reading Read() const
    {
        Reading reading;
        QSqlQuery query(m_admin);
        if (Exec(query, QStringLiteral("show global status where Variable_name in ('Questions', 'Rows_read') "
                                       "or Variable_name like 'Handler_read%'"))) {
            while (query.next())
                reading.values[query.value(0).toString()] = query.value(1).toLongLong();
        }
        reading.cpuSeconds = SampleProcess(m_pid).cpuSeconds;
        return reading;
    }

private:
    QSqlDatabase m_admin;
    qint64 m_pid = 0;
};

// What a stretch of work cost the server, less what reading the counters costs.
struct Cost
{
    double questions = 0;
    double rowsRead = 0;
    double handlerReads = 0;
    double cpuSeconds = 0;
};

class CostMeter
{
public:
    explicit CostMeter(const ServerCounters &counters)
        : m_counters(counters)
    {
        const ServerCounters::Reading first = m_counters.Read();
        m_overhead = Between(first, m_counters.Read());
        m_overhead.cpuSeconds = 0;   // too small and too noisy to take off
    }

    template <class Work>
    Cost Measure(Work work) const
    {
        const ServerCounters::Reading first = m_counters.Read();
        work();
        const Cost raw = Between(first, m_counters.Read());
        return {raw.questions - m_overhead.questions, raw.rowsRead - m_overhead.rowsRead,
                raw.handlerReads - m_overhead.handlerReads, raw.cpuSeconds};
    }

private:
    static Cost Between(const ServerCounters::Reading &a, const ServerCounters::Reading &b)
    {
        return {double(b.Value(QStringLiteral("Questions")) - a.Value(QStringLiteral("Questions"))),
                double(b.Value(QStringLiteral("Rows_read")) - a.Value(QStringLiteral("Rows_read"))),
                double(b.HandlerReads() - a.HandlerReads()), b.cpuSeconds - a.cpuSeconds};
    }

    const ServerCounters &m_counters;
    Cost m_overhead;
};

bool MakeDatabase(QSqlDatabase admin)
{
    const QString database = QLatin1String(kDatabase);
    QSqlQuery query(admin);
    return Exec(query, QStringLiteral("drop database if exists %1").arg(database))
           && Exec(query, QStringLiteral("create database %1").arg(database))
           && Exec(query, QStringLiteral("create table %1.pu_data like zelmar.pu_data").arg(database))
           && Exec(query, QStringLiteral("create table %1.last_state like zelmar.last_state").arg(database))
           && Exec(query, QStringLiteral("insert into %1.pu_data (RecMoment, PLS, PLSZ, URNS, URNSZ, URKS, VODA1, "
                                         "VODA2, DSUS, RAB, RN, TNK1, G_1T1, BKK1) select '2026-01-01' + interval "
                                         "seq minute, 1450 + seq mod 50, 1450, 50, 50, 60, 30, 40, 20, 1, 1, 400, "
                                         "6.5, 1 from %1.seq_1_to_%2")
                              .arg(database)
                              .arg(kHistoryMinutes))
           && Exec(query, QStringLiteral("insert into %1.last_state (Id, RecMoment) values (1, now())").arg(database))
           && BenchServer::LetStationRead(admin, database);
}

// Each statement of the refresh alone, kRepeats times as the refresh runs it.
bool ReportStatements(DbConnection &connection, const CostMeter &meter)
{
    RowTable rows;
    QString error;
    if (!connection.Read(PlantStatements::NewestMoment(), &rows, &error) || rows.RowCount() != 1) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(error));
        return false;
    }
    const struct
    {
        const char *what;
        QString statement;
        bool oneEntry;   // held against one row examined
    } statements[] = {
        {"heartbeat", PlantStatements::Heartbeat(), true},
        {"newest moment", PlantStatements::NewestMoment(), false},
        {"newest row", PlantStatements::NewestRow(rows.Moment(0, 0)), true},
    };
    bool ok = true;
    for (const auto &entry : statements) {
        const Cost cost = meter.Measure([&] {
            for (int i = 0; i < kRepeats; ++i)
                ok = connection.Read(entry.statement, &rows, &error) && ok;
        });
        const double examined = cost.rowsRead / kRepeats;
        std::printf("  %-14s rows examined %.2f a statement, index and table entries read %.2f, %.2f statements "
                    "sent",
                    entry.what, examined, cost.handlerReads / kRepeats, cost.questions / kRepeats);
        if (entry.oneEntry)
            std::printf("  target: one row examined %s", Verdict(examined <= 1.0));
        std::printf("\n");
    }
    return ok;
}

// One station's refresh, back to back, priced a refresh.
bool ReportOneStation(DbConnection &connection, const CostMeter &meter)
{
    bool ok = true;
    const Cost cost = meter.Measure([&] {
        for (int i = 0; i < kRepeats; ++i)
            ok = LiveReading::Read(connection).Ok() && ok;
    });
    const double cpu = cost.cpuSeconds / kRepeats;
    std::printf("  one station, one refresh a second: %.1f statements a second, %.2f rows examined a refresh, "
                "server %.0f us a refresh = %.3f %% of one core\n",
                cost.questions / kRepeats, cost.rowsRead / kRepeats, cpu * 1e6, cpu * 100);
    return ok;
}

// A station's database thread: the refresh once a second on a connection of its own.
class StationLoop : public QObject
{
public:
    StationLoop(int index, std::atomic<int> &failures)
        : m_index(index)
        , m_failures(failures)
    {
    }

    void Start()
    {
        m_connection = std::make_unique<DbConnection>(QStringLiteral("station-%1").arg(m_index), kTimeouts);
        m_connection->SetParams(BenchServer::Params(QLatin1String(kDatabase)));
        m_timer = new QTimer(this);
        m_timer->setInterval(1000);
        connect(m_timer, &QTimer::timeout, this, [this] {
            if (!LiveReading::Read(*m_connection).Ok())
                ++m_failures;
        });
        // The stations' seconds start at different moments, as they would on a plant.
        QTimer::singleShot(m_index * 1000 / kStations, m_timer, qOverload<>(&QTimer::start));
    }
    void Stop()
    {
        m_timer->stop();
        m_connection.reset();
    }

private:
    int m_index;
    std::atomic<int> &m_failures;
    std::unique_ptr<DbConnection> m_connection;
    QTimer *m_timer = nullptr;
};

bool ReportStations(const CostMeter &meter)
{
    std::atomic<int> failures = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<std::unique_ptr<StationLoop>> loops;
    for (int i = 0; i < kStations; ++i) {
        threads.push_back(std::make_unique<QThread>());
        loops.push_back(std::make_unique<StationLoop>(i, failures));
        loops.back()->moveToThread(threads.back().get());
        threads.back()->start();
        QMetaObject::invokeMethod(loops.back().get(), [loop = loops.back().get()] { loop->Start(); });
    }
    QThread::sleep(2);   // every station connected and in step
    QElapsedTimer wall;
    wall.start();
    const Cost cost = meter.Measure([] { QThread::sleep(kStationSeconds); });
    const double seconds = double(wall.elapsed()) / 1000.0;
    for (size_t i = 0; i < loops.size(); ++i) {
        QMetaObject::invokeMethod(
            loops[i].get(), [loop = loops[i].get()] { loop->Stop(); }, Qt::BlockingQueuedConnection);
        threads[i]->quit();
        threads[i]->wait();
    }
    const double share = 100.0 * cost.cpuSeconds / seconds;
    std::printf("  %d stations, one refresh a second each, %.0f s: server %.2f %% of one core, %.0f statements a "
                "second, %.2f rows examined a statement, %d failed refreshes  target < 10 %% %s\n",
                kStations, seconds, share, cost.questions / seconds, cost.rowsRead / std::max(1.0, cost.questions),
                failures.load(), Verdict(share < 10.0 && failures == 0));
    return failures == 0;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QSqlDatabase admin;
    if (!BenchServer::Open(QStringLiteral("bench-stations"), &admin))
        return 1;
    ServerCounters counters(admin);
    if (!counters.FindServer() || !MakeDatabase(admin))
        return 1;
    std::printf("database server side of the live refresh, %d days of one-minute rows\n", kHistoryMinutes / 1440);
    bool ok = false;
    {
        DbConnection connection(QStringLiteral("bench-stations-live"), kTimeouts);
        connection.SetParams(BenchServer::Params(QLatin1String(kDatabase)));
        const CostMeter meter(counters);
        ok = ReportStatements(connection, meter) && ReportOneStation(connection, meter) && ReportStations(meter);
    }
    QSqlQuery cleanup(admin);
    Exec(cleanup, QStringLiteral("drop database if exists %1").arg(QLatin1String(kDatabase)));
    return ok ? 0 : 1;
}
