// SPDX-License-Identifier: MIT
// A full-day reload of the process-parameter trend window (1440 one-minute rows into
// three charts: the statement and reading the rows on the database thread, the
// ten-second fill on the window's) against the bare fetch of the same rows and columns
// with QSqlQuery, in the same run. The window's overhead over the fetch is held against 1.5
// (target) with the window hidden, as it is while another view is in front. Shown, the
// figure also holds the painting of the three charts at the end (and of any growing
// curve a slow load paints on the way); it is printed for information.
// Uses a database of its own on the server named by HM_TEST_DB_HOST / HM_TEST_DB_PORT
// (bench/run starts a private one) and drops it after.
#include "benchserver.h"
#include "common/datetimedays.h"
#include "plantdata/plantgateway.h"
#include "trends/formgraphhardparams.h"
#include "verdict.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
using BenchServer::Exec;
const char *const kDatabase = "hm_bench_trends";
constexpr int kDayMinutes = 24 * 60;
constexpr int kRuns = 21;
const QDate kDay(2009, 1, 7);

// One shift day of rows from 07:00 with values that move, so every slot holds a range.
bool Fill(QSqlQuery &query)
{
    const QString database = QLatin1String(kDatabase);
    return Exec(query, QStringLiteral("create database %1").arg(database))
           && Exec(query, QStringLiteral("create table %1.pu_data like zelmar.pu_data").arg(database))
           && Exec(query, QStringLiteral("insert into %1.pu_data (RecMoment, PLS, PLSZ, URNS, URNSZ, URKS, "
                                         "VODA1, VODA2, DSUS, RAB, RN, TNK1, G_1T1, BKK1) "
                                         "select '2009-01-07 07:00:00' + interval seq minute, "
                                         "1800 + (seq mod 37) * 3, 1850, 60, 60, 70, 20 + seq mod 13, 15, 50, "
                                         "1, 1, 280 + seq mod 29, 0.5, 1 from zelmar.seq_0_to_%2")
                              .arg(database)
                              .arg(kDayMinutes - 1));
}

// The statement the window runs, and what it reads of every row.
qint64 BareFetch(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    const QString statement =
        PlantStatements::ProcessRows({QDateTime(kDay, QTime(7, 0)), QDateTime(kDay.addDays(1), QTime(6, 59, 59))});
    if (!Exec(query, statement))
        return -1;
    const QSqlRecord record = query.record();
    const int moment = record.indexOf(QStringLiteral("RecMoment"));
    std::vector<int> columns;
    for (const char *name : {"TNK1", "PLS", "PLSZ", "VODA1"})
        columns.push_back(record.indexOf(QLatin1String(name)));
    qint64 rows = 0;
    double sum = 0;
    while (query.next()) {
        sum += DateTimeToDays(query.value(moment).toDateTime());
        for (const int column : columns)
            sum += query.value(column).toDouble();
        ++rows;
    }
    return sum > 0 ? rows : -1;
}

double MedianMs(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double Elapsed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("HM_TEST_DB_PORT")) {
        std::fprintf(stderr, "bench: HM_TEST_DB_HOST / HM_TEST_DB_PORT name no server (use bench/run)\n");
        return 1;
    }
    QTemporaryDir programFolder;
    QDir::setCurrent(programFolder.path());
    QSqlDatabase server;
    if (!BenchServer::Open(QStringLiteral("bench-trends"), &server))
        return 1;
    QSqlQuery admin(server);
    Exec(admin, QStringLiteral("drop database if exists %1").arg(QLatin1String(kDatabase)));
    bool ok = Fill(admin) && BenchServer::LetStationRead(server, QLatin1String(kDatabase))
              && Exec(admin, QStringLiteral("use %1").arg(QLatin1String(kDatabase)));
    PlantGateway gateway;
    gateway.Open(BenchServer::Params(QLatin1String(kDatabase)));
    ok = ok && QTest::qWaitFor([&gateway] { return gateway.Connected(); }, 10000);
    if (ok) {
        TFormGraphHardParams window(gateway);
        // A reload and the rows it brings in the background, to the last chart painted.
        const auto reload = [&window] {
            window.Reload();
            return QTest::qWaitFor([&window] { return !window.IsLoading(); }, 60000);
        };
        window.resize(1280, 900);
        window.DateTimePicker1()->setDate(kDay);
        std::vector<double> fetch;
        std::vector<double> hidden;
        std::vector<double> shown;
        qint64 rows = 0;
        // Interleaved, so that a slow spell of the machine weighs on all three alike;
        // the first round warms the server's buffers and is not counted.
        for (int run = 0; run <= kRuns && ok; ++run) {
            const double bare = Elapsed([&] { rows = BareFetch(server); });
            window.hide();
            const double quiet = Elapsed([&] { ok = reload(); });
            window.show();
            window.LayoutCharts();
            QApplication::processEvents();
            const double painted = Elapsed([&] {
                ok = reload() && ok;
                QApplication::processEvents();
            });
            ok = ok && rows == kDayMinutes;
            if (run > 0) {
                fetch.push_back(bare);
                hidden.push_back(quiet);
                shown.push_back(painted);
            }
        }
        if (ok) {
            const double base = MedianMs(fetch);
            std::printf("trend reload of a day: %lld rows, three charts, median of %d runs\n", rows, kRuns);
            std::printf("  bare fetch with QSqlQuery                 %8.2f ms\n", base);
            const double ratio = MedianMs(hidden) / base;
            std::printf("  reload, window hidden                     %8.2f ms, ratio %.2f (target <= 1.5) %s\n",
                        MedianMs(hidden), ratio, Verdict(ratio <= 1.5));
            std::printf("  reload, window shown, and its painting    %8.2f ms, ratio %.2f (for information)\n",
                        MedianMs(shown), MedianMs(shown) / base);
        } else {
            std::fprintf(stderr, "bench: the fetch gave %lld rows instead of %d\n", rows, kDayMinutes);
        }
    }
    Exec(admin, QStringLiteral("drop database if exists %1").arg(QLatin1String(kDatabase)));
    return ok ? 0 : 1;
}
