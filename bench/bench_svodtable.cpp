// SPDX-License-Identifier: MIT
// The hydrocyclone summary statement (four intervals of one chosen day, up to the month
// to date) on a year of one-minute process rows and on only that month's rows. With the
// index on RecMoment the statement reads the rows of its intervals only, so the year may
// cost at most twice the month (target). Printed: both times and their ratio, and the
// rows the statement read, first with the schema's index (RecMoment with the columns the
// summary reads, so no row is looked up), then with an index on RecMoment alone, as a
// plant database set up elsewhere may have it.
// Uses two databases of its own on the server named by HM_TEST_DB_HOST / HM_TEST_DB_PORT
// (bench/run starts a private one) and drops them after.
#include "benchserver.h"
#include "plantdata/summarystatement.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using BenchServer::Exec;
const char *const kYear = "hm_bench_svod_year";
const char *const kMonth = "hm_bench_svod_month";
constexpr int kYearMinutes = 365 * 24 * 60;
constexpr int kRuns = 15;
const QDate kDay(2009, 1, 15);

// A year of rows ending with January 2009 (the hydrocyclone runs most of the time, under
// load or not; the scales weigh a few tenths of a tonne a minute), and January alone.
bool Fill(QSqlQuery &query)
{
    const QString year = QLatin1String(kYear);
    const QString month = QLatin1String(kMonth);
    return Exec(query, QStringLiteral("create database %1").arg(year))
           && Exec(query, QStringLiteral("create database %1").arg(month))
           && Exec(query, QStringLiteral("create table %1.pu_data like zelmar.pu_data").arg(year))
           && Exec(query, QStringLiteral("create table %1.pu_data like zelmar.pu_data").arg(month))
           && Exec(query, QStringLiteral("insert into %1.pu_data (RecMoment, PLS, PLSZ, URNS, URNSZ, URKS, "
                                         "VODA1, VODA2, DSUS, RAB, RN, TNK1, G_1T1, BKK1) "
                                         "select '2008-02-01 00:00:00' + interval seq minute, 1450 + seq mod 7, "
                                         "1450, 60, 60, 70, 20, 15, 50, seq mod 11 > 0, "
                                         "cast(seq mod 5 as signed) - 1, 300, (seq mod 9) * 0.5, 1 "
                                         "from zelmar.seq_0_to_%2")
                              .arg(year)
                              .arg(kYearMinutes - 1))
           && Exec(query, QStringLiteral("insert into %1.pu_data select * from %2.pu_data "
                                         "where RecMoment >= '2009-01-01' and RecMoment < '2009-02-01'")
                              .arg(month, year));
}

bool Analyze(QSqlQuery &query)
{
    return Exec(
        query, QStringLiteral("analyze table %1.pu_data, %2.pu_data").arg(QLatin1String(kYear), QLatin1String(kMonth)));
}

bool NarrowIndex(QSqlQuery &query)
{
    for (const char *database : {kYear, kMonth}) {
        if (!Exec(query, QStringLiteral("alter table %1.pu_data drop key pu_data_RecMoment, "
                                        "add key pu_data_RecMoment (RecMoment)")
                             .arg(QLatin1String(database))))
            return false;
    }
    return Analyze(query);
}

struct Figure
{
    double ms = -1;
    qint64 rowsRead = 0;
};

qint64 RowsRead(QSqlQuery &query)
{
    qint64 rows = 0;
    if (Exec(query, QStringLiteral("show session status like 'Handler_read%'"))) {
        while (query.next())
            rows += query.value(1).toLongLong();
    }
    return rows;
}

// Median milliseconds of the statement in one database, all result rows read, and the
// rows one run read from the table.
Figure Measure(QSqlQuery &query, const char *database, const QString &statement)
{
    Figure figure;
    if (!Exec(query, QStringLiteral("use %1").arg(QLatin1String(database))))
        return figure;
    std::vector<double> times;
    for (int run = 0; run <= kRuns; ++run) {
        if (run == 1 && !Exec(query, QStringLiteral("flush status")))
            return figure;
        QElapsedTimer timer;
        timer.start();
        if (!Exec(query, statement))
            return figure;
        while (query.next()) { }
        if (run > 0)   // the first run warms the buffer pool
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (run == 1)
            figure.rowsRead = RowsRead(query);
    }
    std::sort(times.begin(), times.end());
    figure.ms = times[times.size() / 2];
    return figure;
}

// The target applies to the schema's index; another index is measured for comparison.
bool Report(QSqlQuery &query, const char *index, const QString &statement, bool judged)
{
    const Figure year = Measure(query, kYear, statement);
    const Figure month = Measure(query, kMonth, statement);
    if (year.ms < 0 || month.ms <= 0)
        return false;
    std::printf("%s:\n", index);
    std::printf("  summary statement, a year of rows         %8.2f ms, %7lld rows read\n", year.ms, year.rowsRead);
    std::printf("  summary statement, only the month's rows  %8.2f ms, %7lld rows read\n", month.ms, month.rowsRead);
    const double ratio = year.ms / month.ms;
    if (judged)
        std::printf("  ratio year / month %.2f (target <= 2) %s\n", ratio, Verdict(ratio <= 2.0));
    else
        std::printf("  ratio year / month %.2f (for comparison)\n", ratio);
    return true;
}

void DropDatabases(QSqlQuery &query)
{
    for (const char *database : {kYear, kMonth})
        Exec(query, QStringLiteral("drop database if exists %1").arg(QLatin1String(database)));
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QSqlDatabase server;
    if (!BenchServer::Open(QStringLiteral("bench-svodtable"), &server))
        return 1;
    QSqlQuery query(server);
    DropDatabases(query);
    QElapsedTimer fill;
    fill.start();
    const QString statement = SvodStatement(SvodTablePeriods(kDay, ShiftCalendar(7, 0)));
    bool ok = Fill(query) && Analyze(query);
    if (ok) {
        std::printf("filled %d one-minute rows in %.1f s; the chosen day %s\n", kYearMinutes,
                    double(fill.elapsed()) / 1000.0, qPrintable(kDay.toString(Qt::ISODate)));
        ok = Report(query, "the schema's index (RecMoment, RAB, RN, G_1T1)", statement, true) && NarrowIndex(query)
             && Report(query, "an index on RecMoment alone", statement, false);
    }
    DropDatabases(query);
    return ok ? 0 : 1;
}
