// SPDX-License-Identifier: MIT
// The database browser's CSV export of a year of one-minute rows (525 600), as the
// operator starts it: fetched a week at a time and written on the gateway's export
// thread while the window's thread goes on. Printed, measured in this one run:
//   - the export's time against the bare fetch of the same rows along the same path
//     (the weeks read and dropped), and against the browser's own load of the year in
//     one statement, with the ratio export / bare fetch (target <= 2);
//   - the longest pause of the window's event loop during the export (a 10 ms timer's
//     longest gap; target < 100 ms: the window does not freeze);
//   - the program's peak resident memory during the export (target < 400 MB), and, for
//     comparison, during the browser's load of the whole year into its grid.
// Uses a database of its own on the server named by HM_TEST_DB_HOST / HM_TEST_DB_PORT
// (bench/run starts a private one) and drops it after.
#include "benchserver.h"
#include "plantdata/plantgateway.h"
#include "reports/formbaseview.h"
#include "verdict.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {
using BenchServer::Exec;
const char *const kDatabase = "hm_bench_export";
constexpr int kYearMinutes = 365 * 24 * 60;
const QDateTime kFrom(QDate(2008, 2, 1), QTime(0, 0));
const QDateTime kTo = kFrom.addSecs(qint64(kYearMinutes) * 60 - 1);

bool Fill(QSqlQuery &query)
{
    const QString database = QLatin1String(kDatabase);
    return Exec(query, QStringLiteral("create database %1").arg(database))
           && Exec(query, QStringLiteral("create table %1.pu_data like zelmar.pu_data").arg(database))
           && Exec(query, QStringLiteral("insert into %1.pu_data (RecMoment, PLS, PLSZ, URNS, URNSZ, URKS, VODA1, "
                                         "VODA2, DSUS, RAB, RN, _PLSZ, _URNSZ, TNK1, G_1T1, BKK1) "
                                         "select '2008-02-01 00:00:00' + interval seq minute, "
                                         "1450 + (seq mod 97) * 0.37, 1450, 60.5 + (seq mod 13) * 0.1, 60, 70.25, "
                                         "20.5, 15.75, 50 + (seq mod 7), seq mod 11 > 0, "
                                         "cast(seq mod 5 as signed) - 1, if(seq mod 1440 = 0, 1460, null), null, "
                                         "300 + (seq mod 31) * 1.5, (seq mod 9) * 0.5, 1 from zelmar.seq_0_to_%2")
                              .arg(database)
                              .arg(kYearMinutes - 1));
}

// The peak resident memory since the last reset, in MB (VmHWM), and its reset.
double PeakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Runs the event loop until `done` turns true, and returns the longest gap between two
// ticks of a 10 ms timer meanwhile.
double LongestPause(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start();
    loop.exec();
    return double(longest) / 1e6;
}

struct Timed
{
    double seconds = -1;
    qint64 rows = 0;
};

Timed BareFetch(PlantGateway &gateway)
{
    Timed timed;
    bool ended = false;
    QElapsedTimer clock;
    clock.start();
    QObject receiver;
    gateway.StreamProcessRows(
        kFrom, kTo, [](const RowTable &, bool, QString *) { return true; }, &receiver,
        [&](const StreamOutcome &outcome) {
            ended = true;
            if (outcome.ok)
                timed.rows = outcome.rows;
            else
                std::fprintf(stderr, "bench: %s\n", qPrintable(outcome.error));
        });
    LongestPause([&] { return ended; }, 600000);
    timed.seconds = double(clock.nsecsElapsed()) / 1e9;
    return timed;
}

Timed OneStatementLoad(PlantGateway &gateway)
{
    Timed timed;
    bool ended = false;
    QElapsedTimer clock;
    clock.start();
    QObject receiver;
    gateway.LoadBrowserRows(kFrom, kTo, &receiver, [&](const ReadResult &result) {
        ended = true;
        timed.rows = result.rows.RowCount();
        if (!result.ok)
            std::fprintf(stderr, "bench: %s\n", qPrintable(result.error));
    });
    LongestPause([&] { return ended; }, 600000);
    timed.seconds = double(clock.nsecsElapsed()) / 1e9;
    return timed;
}
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QSqlDatabase server;
    if (!BenchServer::Open(QStringLiteral("bench-export"), &server))
        return 1;
    QSqlQuery query(server);
    Exec(query, QStringLiteral("drop database if exists %1").arg(QLatin1String(kDatabase)));
    QElapsedTimer fill;
    fill.start();
    bool ok = Fill(query) && BenchServer::LetStationRead(server, QLatin1String(kDatabase));
    if (ok) {
        std::printf("filled %d one-minute rows in %.1f s\n", kYearMinutes, double(fill.elapsed()) / 1000.0);
        PlantGateway gateway;
        gateway.Open(BenchServer::Params(QLatin1String(kDatabase)));
        QElapsedTimer wait;
        wait.start();
        while (!gateway.Connected() && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ok = gateway.Connected();
        if (!ok)
            std::fprintf(stderr, "bench: the station's session did not open\n");

        QTemporaryDir dir;
        if (ok) {
            // The export as the operator starts it from the browser window.
            TFormBaseView window(gateway);
            window.resize(1200, 800);
            window.show();
            window.SetPeriod(kFrom, kTo);
            const QString file = dir.filePath(QStringLiteral("year.csv"));
            QSignalSpy exported(&window, &TFormBaseView::Exported);
            ResetPeak();
            const double before = PeakMb();
            QElapsedTimer clock;
            clock.start();
            ok = window.ExportTo(file);
            const double pause = LongestPause([&] { return !exported.isEmpty(); }, 600000);
            const double exportSeconds = double(clock.nsecsElapsed()) / 1e9;
            const double peak = PeakMb();
            ok = ok && !exported.isEmpty() && exported.at(0).at(0).toBool();

            const Timed bare = BareFetch(gateway);
            ResetPeak();
            const Timed load = OneStatementLoad(gateway);
            const double loadPeak = PeakMb();
            ok = ok && bare.rows == kYearMinutes && load.rows == kYearMinutes;
            if (ok) {
                std::printf("export of %d rows to CSV  %7.2f s  (%.1f MB file)\n", kYearMinutes, exportSeconds,
                            double(QFileInfo(file).size()) / 1e6);
                std::printf("bare fetch, a week a statement  %7.2f s\n", bare.seconds);
                std::printf("browser's load, one statement   %7.2f s (for comparison)\n", load.seconds);
                const double ratio = exportSeconds / bare.seconds;
                std::printf("ratio export / bare fetch %.2f (target <= 2) %s\n", ratio, Verdict(ratio <= 2.0));
                std::printf("longest pause of the window's event loop during the export %.1f ms (target < 100 ms) "
                            "%s\n",
                            pause, Verdict(pause < 100.0));
                std::printf("peak resident memory during the export %.0f MB (at its start %.0f MB; target < 400 MB) "
                            "%s\n",
                            peak, before, Verdict(peak < 400.0));
                std::printf("peak resident memory of the browser's load of the year into its grid %.0f MB "
                            "(for comparison)\n",
                            loadPeak);
            }
        }
    }
    Exec(query, QStringLiteral("drop database if exists %1").arg(QLatin1String(kDatabase)));
    return ok ? 0 : 1;
}
