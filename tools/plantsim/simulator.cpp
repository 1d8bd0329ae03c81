// SPDX-License-Identifier: MIT
#include "simulator.h"

#include "backfiller.h"
#include "plantmessages.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kRetryMilliseconds = 1000;
constexpr int kHeartbeatMilliseconds = 1000;
constexpr int kRepeatReportMilliseconds = 60000;
constexpr int kMaxRowsPerTick = 1440;
// At one row per simulated minute, 7 * 1440 = 10080 rows is a week.
constexpr int kMaxPendingRows = 7 * 1440;   // a week of rows waits for the database

quint64 SeedOf(const SimulatorOptions &options)
{
    // A given seed repeats the same plant; otherwise each run draws a fresh 64-bit seed.
    return options.seed ? *options.seed : QRandomGenerator::system()->generate64();
}

// Four looks per simulated minute, at least every quarter second, at most 100 a second.
int TickMilliseconds(const SimulatorOptions &options)
{
    // Speed 1 gives 60000 / 1 / 4 = 15000, clamped to 250 ms; speed 100 gives 150 ms; speed 10000
    // gives 1.5, raised to 10 ms.
    return std::clamp(int(60000 / options.speed / 4), 10, 250);
}
}

Simulator::Simulator(const SimulatorOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_model(SeedOf(options))
    , m_writer(options.host, options.port, options.user, options.password, options.socket)
{
    m_timer.setInterval(TickMilliseconds(options));
    connect(&m_timer, &QTimer::timeout, this, &Simulator::Tick);
}

void Simulator::Start()
{
    m_timer.start();
    // The first tick runs at once, so the first connection attempt does not wait a whole interval.
    Tick();
}

void Simulator::Stop()
{
    // A second signal, or a Stop after Finish, does nothing more.
    if (m_finished)
        return;
    // m_clock exists only in live mode. The stop event is queued in the model and written by Flush
    // together with any pending rows; a failed flush still ends with code 0.
    if (m_clock && m_connected) {
        m_model.Log(m_clock->Now(), PlantMessages::ServerStopped());
        Flush();
    }
    Report(QStringLiteral("stopped"));
    Finish(0);
}

void Simulator::Tick()
{
    // Every tick connects first, then prepares once, and only after that runs the live step;
    // m_clock stays empty until StartLive.
    if (!m_connected && !Connect())
        return;
    if (!m_prepared)
        Prepare();
    else if (m_clock)
        RunLive();
}

bool Simulator::Connect()
{
    // The timer starts invalid, so the first attempt goes ahead; after that at most one attempt a
    // second, however short the tick.
    if (m_sinceConnectAttempt.isValid() && m_sinceConnectAttempt.elapsed() < kRetryMilliseconds)
        return false;
    m_sinceConnectAttempt.start();
    if (!m_writer.Open()) {
        const QString server = m_options.socket.isEmpty()
                                   ? QStringLiteral("%1:%2").arg(m_options.host).arg(m_options.port)
                                   : m_options.socket;
        Report(
            QStringLiteral("database %1 not reachable, retrying every second: %2").arg(server, m_writer.LastError()));
        return false;
    }
    // Open selects no database. Before preparation Prepare selects it; on a reconnect it has to be
    // selected here.
    if (m_prepared && !m_writer.SelectDatabase()) {
        Report(QStringLiteral("database not usable, retrying: %1").arg(m_writer.LastError()));
        m_writer.Close();
        return false;
    }
    m_connected = true;
    // Only a reconnect is reported and logged; the event reaches the database with the next Flush.
    if (m_prepared) {
        Report(QStringLiteral("database connection restored"));
        if (m_clock)
            m_model.Log(m_clock->Now(), PlantMessages::DatabaseLinkRestored());
    }
    return true;
}

void Simulator::Prepare()
{
    // CreateSchema also selects the database, so either path leaves it selected.
    const bool opened = m_options.createSchema ? m_writer.CreateSchema() : m_writer.SelectDatabase();
    if (!opened) {
        // Failed returns true when the connection still answers, so the fault lies in the database
        // and the run ends with 1. If the connection is lost, m_prepared stays false and Prepare
        // runs again after the reconnect.
        if (Failed(m_options.createSchema ? QStringLiteral("creating the plant database")
                                          : QStringLiteral("opening the plant database (--create-schema creates it)")))
            Finish(1);
        return;
    }
    PlantLimits limits;
    std::optional<PlantSample> newest;
    if (!m_writer.ReadLimits(&limits) || !m_writer.ReadLastSample(&newest)) {
        if (Failed(QStringLiteral("reading the plant state")))
            Finish(1);
        return;
    }
    m_model.SetLimits(limits);
    // Restoring from the newest row makes the plant continue where the stored history ends.
    if (newest)
        m_model.Restore(*newest);
    if (m_options.backfillDays > 0) {
        Backfiller backfiller(&m_writer, &m_model);
        // The end is a whole minute: a moment of 14:37:45 ends the backfill at 14:37.
        const QDateTime end = SimClock::FloorToMinute(m_options.backfillUntil.value_or(QDateTime::currentDateTime()));
        qint64 written = 0;
        const bool ok = backfiller.Run(m_options.backfillDays, end,
                                       newest ? std::optional(newest->recMoment) : std::nullopt, &written);
        Report(QStringLiteral("backfill: %1 rows written up to %2")
                   .arg(written)
                   .arg(end.toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
        // The newest row is read again, so the live run continues after the backfilled rows, not
        // after the old newest one.
        if (!ok || !m_writer.ReadLastSample(&newest)) {
            if (Failed(QStringLiteral("backfilling")))
                Finish(1);
            return;
        }
    }
    // This is set only after every step succeeded, so any failure above repeats the whole
    // preparation later.
    m_prepared = true;
    if (m_options.live)
        StartLive(newest);
    else
        Finish(0);
}

void Simulator::StartLive(const std::optional<PlantSample> &newest)
{
    const QDateTime now = QDateTime::currentDateTime();
    m_clock.emplace(now, m_options.speed);
    // The first row falls on the next whole minute: started at 10:15:20 it is 10:16:00, started at
    // exactly 10:15:00 it is 10:15:00.
    m_nextRow = SimClock::CeilToMinute(now);
    // A stored row at 10:20:30 against a first row of 10:16:00 moves the first row to 10:21:00, so
    // no minute is written twice.
    if (newest && newest->recMoment >= m_nextRow) {
        m_nextRow = SimClock::FloorToMinute(newest->recMoment).addSecs(60);
        Report(QStringLiteral("the newest row is ahead of the clock; the next one follows it"));
    }
    // The history keeps the schedule; only the live run holds the plant still.
    if (!m_options.hold.isEmpty())
        m_model.Hold(m_options.hold == QLatin1String("running") ? PlantModel::Mode::Loaded : PlantModel::Mode::Stopped);
    m_model.Log(now, PlantMessages::ServerStarted());
    Report(QStringLiteral("live at %1x real time, first row at %2")
               .arg(m_options.speed)
               .arg(m_nextRow.toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
    RunLive();
}

void Simulator::RunLive()
{
    const QDateTime simNow = m_clock->Now();
    // Requests and the heartbeat are handled at most once a wall-clock second, and only while
    // connected; the heartbeat carries the wall clock, not simulated time.
    if (m_connected && (!m_sinceHeartbeat.isValid() || m_sinceHeartbeat.elapsed() >= kHeartbeatMilliseconds)) {
        m_sinceHeartbeat.start();
        TakeRequests(simNow);
        // m_connected is checked again because a failed request read may have dropped the
        // connection.
        if (m_connected && !m_writer.WriteHeartbeat(QDateTime::currentDateTime()))
            Failed(QStringLiteral("writing the heartbeat"));
    }
    // Each pass makes one minute's row, catching up after a stall. The 1440 cap spreads a long gap
    // over several ticks instead of blocking the event loop. Rows are still made while
    // disconnected; requests and constants are then skipped.
    for (int made = 0; m_nextRow <= simNow && made < kMaxRowsPerTick; ++made) {
        // The requests and the constants edited since the last row act on this one.
        TakeRequests(m_nextRow);
        PlantLimits limits;
        if (m_connected && m_writer.ReadLimits(&limits))
            m_model.SetLimits(limits);
        else if (m_connected)
            Failed(QStringLiteral("reading the constants"));
        m_pendingSamples.append(m_model.Step(m_nextRow));
        m_nextRow = m_nextRow.addSecs(60);
    }
    // With 10100 rows pending, the oldest 20 are dropped and the newest week is kept.
    if (m_pendingSamples.size() > kMaxPendingRows) {
        const qsizetype dropped = m_pendingSamples.size() - kMaxPendingRows;
        m_pendingSamples.remove(0, dropped);
        Report(QStringLiteral("database away too long: %1 oldest rows dropped").arg(dropped));
    }
    // While disconnected, rows and events only accumulate and wait for the connection to return.
    if (m_connected)
        Flush();
}

void Simulator::TakeRequests(const QDateTime &moment)
{
    if (!m_connected)
        return;
    QList<SetPointRequest> requests;
    // On failure no request is applied; this returns without applying anything.
    if (!m_writer.TakeRequests(&requests)) {
        Failed(QStringLiteral("reading the requests"));
        return;
    }
    for (const SetPointRequest &request : requests)
        m_model.Apply(request, moment);
}

bool Simulator::Flush()
{
    // Events move out of the model before writing, so a failed write keeps them pending with the
    // rows.
    m_pendingEvents.append(m_model.TakeEvents());
    if (m_pendingSamples.isEmpty() && m_pendingEvents.isEmpty())
        return true;
    // Rows and events go in one transaction: either all are stored or none, and after a rollback
    // both lists stay whole for the next attempt.
    if (!m_writer.Begin() || !m_writer.WriteSamples(m_pendingSamples) || !m_writer.WriteEvents(m_pendingEvents)
        || !m_writer.Commit()) {
        m_writer.Rollback();
        return Failed(QStringLiteral("writing rows"));
    }
    m_pendingSamples.clear();
    m_pendingEvents.clear();
    return true;
}

// Reports a failed action. When the connection is gone it is dropped so that the next
// ticks reconnect; returns true when the connection still works (the failure lies in the
// statement or the database itself).
bool Simulator::Failed(const QString &action)
{
    const QString error = m_writer.LastError();
    if (!m_writer.IsAlive()) {
        // Closing and clearing the flag makes the following ticks reconnect, no more often than
        // once a second.
        m_writer.Close();
        m_connected = false;
        Report(QStringLiteral("database connection lost while %1: %2").arg(action, error));
        return false;
    }
    Report(QStringLiteral("failed %1: %2").arg(action, error));
    return true;
}

void Simulator::Finish(int exitCode)
{
    // The flag makes a later Stop do nothing, and stopping the timer ends the ticks.
    m_finished = true;
    m_timer.stop();
    m_writer.Close();
    emit Finished(exitCode);
}

void Simulator::Report(const QString &text)
{
    // An identical text within a minute is suppressed, so the per-second retry message appears
    // once a minute. The empty initial text never matches, so the invalid timer is not consulted.
    if (text == m_lastReport && m_sinceReport.elapsed() < kRepeatReportMilliseconds)
        return;
    m_lastReport = text;
    m_sinceReport.start();
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                         + QStringLiteral(" plantsim: ") + text + QLatin1Char('\n');
    // The text is converted to the local 8-bit encoding and flushed at once, so each line appears
    // as it happens.
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}
