// SPDX-License-Identifier: MIT
// Backfills one day and then thirty days of plant history into the database server named
// by the HM_TEST_DB_* variables (bench/run starts a private one), as the control server's
// account, as the demo and the tests do through plantsim --backfill-days. Targets: one
// day well under a second, thirty days under thirty seconds.
#include "backfiller.h"
#include "benchserver.h"
#include "plantmodel.h"
#include "plantwriter.h"
#include "simclock.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {
bool EmptyTables(QSqlDatabase db, PlantWriter *writer)
{
    QSqlQuery query(db);
    const bool ok = query.exec(QStringLiteral("truncate table pu_data"))
                    && query.exec(QStringLiteral("truncate table control_log"));
    if (!ok)
        std::fprintf(stderr, "bench: %s\n", qPrintable(query.lastError().text()));
    return ok && writer->SelectDatabase();
}

// Seconds for a backfill of `days` days into empty tables; negative on failure.
double Measure(QSqlDatabase db, PlantWriter *writer, int days, qint64 *rows)
{
    if (!EmptyTables(db, writer))
        return -1;
    PlantModel model(1);
    Backfiller backfiller(writer, &model);
    const QDateTime end = SimClock::FloorToMinute(QDateTime::currentDateTime());
    QElapsedTimer timer;
    timer.start();
    if (!backfiller.Run(days, end, std::nullopt, rows)) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(writer->LastError()));
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("HM_TEST_DB_PORT")) {
        std::printf("simulator backfill: skipped, no database server (HM_TEST_DB_PORT unset)\n");
        return 0;
    }
    PlantWriter writer(TestDatabase::Host(), TestDatabase::Port(), TestDatabase::ControlLogin(),
                       TestDatabase::ControlPassword());
    if (!writer.Open()) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(writer.LastError()));
        return 1;
    }
    QSqlDatabase db;
    if (!BenchServer::Open(QStringLiteral("bench"), &db, QLatin1String(PlantWriter::kDatabaseName)))
        return 1;
    qint64 dayRows = 0;
    qint64 monthRows = 0;
    const double day = Measure(db, &writer, 1, &dayRows);
    const double month = Measure(db, &writer, 30, &monthRows);
    if (day < 0 || month < 0)
        return 1;
    std::printf("simulator backfill 1 day: %.3f s, %lld rows (target < 1 s) %s\n", day, static_cast<long long>(dayRows),
                Verdict(day < 1.0));
    std::printf("simulator backfill 30 days: %.3f s, %lld rows, %.0f rows/s (target < 30 s) %s\n", month,
                static_cast<long long>(monthRows), double(monthRows) / month, Verdict(month < 30.0));
    std::printf("simulator backfill 30 days / 1 day: %.1f (linear: 30)\n", month / day);
    return 0;
}
