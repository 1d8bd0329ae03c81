// SPDX-License-Identifier: MIT
// The hydrocyclone summary statement (four intervals of one chosen day, up to the month
// to date) on a year of one-minute process rows, then on only that month's rows. With
// the index on RecMoment the statement reads the month interval only, so the year may
// cost at most twice the month. Uses its own database on the server named by
// HM_TEST_DB_HOST / HM_TEST_DB_PORT (bench/run starts a private one) and drops it after.
#include "plantdata/dbsession.h"
#include "reports/svodstatement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const char *const kDatabase = "hm_bench_svodtable";
constexpr int kYearMinutes = 365 * 24 * 60;
constexpr int kRuns = 15;
const QDate kDay(2009, 1, 15);

bool Exec(QSqlQuery &query, const QString &statement)
{
    if (query.exec(statement))
        return true;
    std::fprintf(stderr, "bench: %s\n%s\n", qPrintable(query.lastError().text()), qPrintable(statement));
    return false;
}

// A year of rows ending with January 2009: the hydrocyclone runs most of the time,
// under load or not, and the scales weigh a few tenths of a tonne a minute.
bool FillYear(QSqlQuery &query)
{
    return Exec(query, QStringLiteral("create database %1").arg(QLatin1String(kDatabase)))
           && Exec(query, QStringLiteral("create table %1.pu_data like zelmar.pu_data").arg(QLatin1String(kDatabase)))
           && Exec(query, QStringLiteral("insert into %1.pu_data (RecMoment, PLS, PLSZ, URNS, URNSZ, URKS, "
                                         "VODA1, VODA2, DSUS, RAB, RN, TNK1, G_1T1, BKK1) "
                                         "select '2008-02-01 00:00:00' + interval seq minute, 1450 + seq mod 7, "
                                         "1450, 60, 60, 70, 20, 15, 50, seq mod 11 > 0, (seq mod 5) - 1, 300, "
                                         "(seq mod 9) * 0.5, 1 from seq_0_to_%2")
                                  .arg(QLatin1String(kDatabase))
                                  .arg(kYearMinutes - 1))
           && Exec(query, QStringLiteral("analyze table %1.pu_data").arg(QLatin1String(kDatabase)));
}

// Median milliseconds of the statement, all result rows read.
double Measure(DbSession &session, const QString &statement)
{
    std::vector<double> times;
    QSqlQuery query(session.Database());
    for (int run = 0; run <= kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!Exec(query, statement))
            return -1;
        while (query.next()) {
        }
        if (run > 0)   // the first run warms the buffer pool
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QString IndexUsed(DbSession &session, const SvodPeriods &periods)
{
    QSqlQuery query(session.Database());
    const QString select = SvodRowSelect(4, QStringLiteral("month"), periods.month);
    const QString count = select.mid(select.indexOf(QLatin1String("( select ")) + 2);
    if (!Exec(query, QStringLiteral("explain ") + count.left(count.indexOf(QLatin1String(" ) as C1")))) || !query.next())
        return QStringLiteral("?");
    return query.value(QStringLiteral("key")).toString();
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("HM_TEST_DB_PORT")) {
        std::fprintf(stderr, "bench: HM_TEST_DB_HOST / HM_TEST_DB_PORT name no server (use bench/run)\n");
        return 1;
    }
    DbSession session(QStringLiteral("bench-svodtable"));
    SetConnectionParam(QStringLiteral("HostName"),
                       qEnvironmentVariable("HM_TEST_DB_HOST", QStringLiteral("127.0.0.1")) + QLatin1Char(':')
                           + qEnvironmentVariable("HM_TEST_DB_PORT"),
                       &session);
    SetConnectionParam(QStringLiteral("Database"), QStringLiteral("zelmar"), &session);
    if (!session.Connect()) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(session.LastError()));
        return 1;
    }
    QSqlQuery admin(session.Database());
    Exec(admin, QStringLiteral("drop database if exists %1").arg(QLatin1String(kDatabase)));
    QElapsedTimer fill;
    fill.start();
    if (!FillYear(admin) || !Exec(admin, QStringLiteral("use %1").arg(QLatin1String(kDatabase))))
        return 1;
    std::printf("filled %d one-minute rows in %.1f s\n", kYearMinutes, double(fill.elapsed()) / 1000.0);

    const SvodPeriods periods = SvodTablePeriods(kDay, 7, 0);
    const QString statement = SvodStatement(periods);
    std::printf("index of the interval counts: %s\n", qPrintable(IndexUsed(session, periods)));
    const double year = Measure(session, statement);
    if (!Exec(admin, QStringLiteral("delete from pu_data where RecMoment < '2009-01-01' or RecMoment >= '2009-02-01'"))
        || !Exec(admin, QStringLiteral("optimize table pu_data")))
        return 1;
    const double month = Measure(session, statement);
    Exec(admin, QStringLiteral("drop database %1").arg(QLatin1String(kDatabase)));
    if (year < 0 || month <= 0)
        return 1;
    std::printf("summary statement, a year of rows        %8.2f ms\n", year);
    std::printf("summary statement, only the month's rows %8.2f ms\n", month);
    std::printf("ratio year / month %.2f (target <= 2)\n", year / month);
    return 0;
}
