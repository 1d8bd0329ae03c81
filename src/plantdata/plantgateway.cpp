// SPDX-License-Identifier: MIT
#include "plantgateway.h"

#include "dblane.h"
#include "liveahead.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>

namespace {
// The live refresh and the writes: short answers are expected, so a silent server is
// noticed soon. A connection attempt may wait long: one pending attempt completes as
// soon as a hung server goes on, instead of many short ones piling up on it.
constexpr DbTimeouts kControlTimeouts{10, 5, 5, 4};
// The loads of the trend and report windows may take longer.
constexpr DbTimeouts kReportsTimeouts{10, 30, 10, 25};
constexpr DbTimeouts kProbeTimeouts{10, 10, 10, 10};
// An export reads a week of rows a statement.
constexpr DbTimeouts kExportTimeouts{10, 60, 10, 55};

// Retry waits grow by half after each failure up to the cap: 2000, 3000, 4500, 6750, then 10000 ms
// (6750 * 3 / 2 = 10125 is capped).
constexpr int kFirstRetryMs = 2000;
constexpr int kLongestRetryMs = 10000;

// A set-point request: waiting to be sent, being sent, or withdrawn unsent.
enum SendState { kPending, kSending, kWithdrawn };

// Insert binds name, value and comment; Update adds the key after them; Delete binds only the key.
QVariantList ConstantBindings(const ConstantChange &change)
{
    switch (change.kind) {
    case ConstantChange::Kind::Insert: return {change.name, change.value, change.comment};
    case ConstantChange::Kind::Update: return {change.name, change.value, change.comment, change.key};
    case ConstantChange::Kind::Delete: break;
    }
    return {change.key};
}

QString ConstantStatement(ConstantChange::Kind kind)
{
    switch (kind) {
    case ConstantChange::Kind::Insert: return PlantStatements::ConstantInsert();
    case ConstantChange::Kind::Update: return PlantStatements::ConstantUpdate();
    case ConstantChange::Kind::Delete: break;
    }
    return PlantStatements::ConstantDelete();
}

// Written maps to None, meaning go on; each other result stops the batch under its own name.
ConstantsOutcome::Stop StopFor(DbConnection::WriteResult result)
{
    switch (result) {
    case DbConnection::WriteResult::Written: break;
    case DbConnection::WriteResult::NotSent: return ConstantsOutcome::Stop::NotSent;
    case DbConnection::WriteResult::Refused: return ConstantsOutcome::Stop::Refused;
    case DbConnection::WriteResult::Unconfirmed: return ConstantsOutcome::Stop::Unconfirmed;
    }
    return ConstantsOutcome::Stop::None;
}

// Changes are written in order and the batch stops at the first that fails or affects no row;
// those before it stay written. Three changes whose second updates a key no longer present give
// written 1 and stop Vanished.
ConstantsOutcome WriteConstants(DbConnection &connection, const QList<ConstantChange> &changes)
{
    ConstantsOutcome outcome;
    for (const ConstantChange &change : changes) {
        int affected = 0;
        const DbConnection::WriteResult result =
            connection.Write(ConstantStatement(change.kind), ConstantBindings(change), {}, &affected, &outcome.error);
        outcome.stop = StopFor(result);
        if (outcome.stop == ConstantsOutcome::Stop::None && affected < 1)
            outcome.stop = ConstantsOutcome::Stop::Vanished;
        if (outcome.stop != ConstantsOutcome::Stop::None)
            return outcome;
        ++outcome.written;
    }
    return outcome;
}
}

// Each lane is its own thread with its own connection, so a long export or report load never
// delays the live refresh and set-points on the control lane.
PlantGateway::PlantGateway(QObject *parent)
    : QObject(parent)
    , m_control(std::make_unique<DbLane>(QStringLiteral("control"), kControlTimeouts))
    , m_reports(std::make_unique<DbLane>(QStringLiteral("reports"), kReportsTimeouts))
    , m_export(std::make_unique<DbLane>(QStringLiteral("export"), kExportTimeouts))
    , m_probe(std::make_unique<DbLane>(QStringLiteral("probe"), kProbeTimeouts))
{
    // Single-shot: Connecting starts it again after each failure with the grown delay.
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &PlantGateway::TryToConnect);
}

// Resetting a lane joins its thread, so no job can run and post to this gateway afterwards; calls
// already queued to this object are dropped with it.
PlantGateway::~PlantGateway()
{
    // The lanes go first: no job of theirs may deliver to a gateway being destroyed.
    m_probe.reset();
    m_export.reset();
    m_reports.reset();
    m_control.reset();
}

template <class Result>
void PlantGateway::Submit(DbLane &lane, QObject *receiver, std::function<Result(DbConnection &)> work,
                          std::function<void(const Result &)> done)
{
    // The delivery is shared between the job and the queued call that carries its result back.
    auto delivery = std::make_shared<Delivery<Result>>(Delivery<Result>{receiver, std::move(done), Result()});
    lane.Post([this, work = std::move(work), delivery = std::move(delivery)](DbConnection &connection) mutable {
        delivery->result = work(connection);
        // The result is handed back on the gateway's thread; done runs only when the receiver
        // check passes.
        QMetaObject::invokeMethod(
            this,
            [delivery = std::move(delivery)] {
                if (delivery->receiver)
                    delivery->done(delivery->result);
            },
            Qt::QueuedConnection);
    });
}

void PlantGateway::Open(const ConnectionParams &params)
{
    m_params = params;
    // The parameters travel as jobs, so each lane's connection takes them before any job posted
    // after them; the probe lane takes its own with each test.
    for (DbLane *lane : {m_control.get(), m_reports.get(), m_export.get()})
        lane->Post([params](DbConnection &connection) { connection.SetParams(params); });
    // A new Open starts the retry waits over.
    m_retryMs = kFirstRetryMs;
    TryToConnect();
}

void PlantGateway::TryToConnect()
{
    Submit<QString>(
        *m_control, this,
        [](DbConnection &connection) {
            QString error;
            // An already open connection counts as success; a failure without text becomes "?" so
            // that an empty error always means connected.
            if (!connection.IsOpen() && !connection.Open(&error) && error.isEmpty())
                error = QStringLiteral("?");
            return error;
        },
        [this](const QString &error) { Connecting(error); });
}

void PlantGateway::Connecting(const QString &error)
{
    if (error.isEmpty()) {
        m_connected = true;
        emit ConnectedChanged(true);
        return;
    }
    // Only the first failure is reported; later ones only schedule the next attempt.
    if (!m_openFailureReported) {
        m_openFailureReported = true;
        emit OpenFailed(error);
    }
    m_retry.start(m_retryMs);
    m_retryMs = std::min(m_retryMs * 3 / 2, kLongestRetryMs);
}

void PlantGateway::ReadLiveAhead(int dueInMs, const QElapsedTimer &clock)
{
    // A read ahead nobody took is withdrawn if it has not begun, or given a handler that does
    // nothing, so its reading is discarded.
    if (m_liveAhead)   // taken by no one: withdrawn, or its reading dropped
        m_liveAhead->Take([](const LiveReading &, qint64) {}, 0);
    auto ahead = std::make_shared<LiveAhead>();
    m_liveAhead = ahead;
    // Due after dueInMs; jobs posted before it on the control lane still run first.
    m_control->PostAt(DbLane::Clock::now() + std::chrono::milliseconds(dueInMs),
                      [this, ahead, clock](DbConnection &connection) {
                          // The moment comes from the same monotonic clock the window passes to
                          // TakeLive, so ages compare.
                          if (!ahead->Begin(clock.elapsed()))
                              return;
                          // A hand-over comes back only when the taker was already waiting; it is
                          // queued to the gateway's thread.
                          if (std::function<void()> handOver = ahead->End(LiveReading::Read(connection)))
                              QMetaObject::invokeMethod(this, std::move(handOver), Qt::QueuedConnection);
                      });
}

void PlantGateway::TakeLive(QObject *receiver, const QElapsedTimer &clock, qint64 maxAgeMs,
                            std::function<void(const LiveReading &, qint64 askedAtMs)> done)
{
    auto handler = [receiver = QPointer<QObject>(receiver), done = std::move(done)](const LiveReading &reading,
                                                                                   qint64 askedAtMs) {
        if (receiver)
            done(reading, askedAtMs);
    };
    const qint64 now = clock.elapsed();
    // Clearing the member lets each read ahead be taken once.
    const std::shared_ptr<LiveAhead> ahead = std::exchange(m_liveAhead, nullptr);
    // Now or Later means the handler has been or will be served; Withdrawn falls through to a
    // fresh read. With now at 10000 ms and maxAgeMs 1500, a reading asked before 8500 ms is
    // dropped.
    if (ahead && ahead->Take(handler, now - maxAgeMs) != LiveAhead::Taken::Withdrawn)
        return;
    // A fresh read is stamped with the moment it was asked for, not when it began.
    Submit<LiveReading>(*m_control, receiver, &LiveReading::Read,
                        [handler, askedAtMs = now](const LiveReading &reading) { handler(reading, askedAtMs); });
}

void PlantGateway::Read(DbLane &lane, const QString &statement, QObject *receiver, ReadHandler done)
{
    Submit<ReadResult>(
        lane, receiver,
        [statement](DbConnection &connection) {
            ReadResult result;
            result.ok = connection.Read(statement, &result.rows, &result.error);
            return result;
        },
        std::move(done));
}

void PlantGateway::LoadProcessRows(const Period &period, QObject *receiver, ReadHandler done)
{
    Read(*m_reports, PlantStatements::ProcessRows(period), receiver, std::move(done));
}

void PlantGateway::LoadBrowserRows(const QDateTime &from, const QDateTime &to, QObject *receiver, ReadHandler done)
{
    Read(*m_reports, PlantStatements::BrowserRows(from, to), receiver, std::move(done));
}

void PlantGateway::StreamProcessRows(const QDateTime &from, const QDateTime &to, ChunkSink sink, QObject *receiver,
                                     std::function<void(const StreamOutcome &)> done)
{
    Submit<StreamOutcome>(
        *m_export, receiver,
        [from, to, sink = std::move(sink)](DbConnection &connection) {
            StreamOutcome outcome;
            // Whole seconds: the moments are stored so, and the parts must not overlap.
            QDateTime start = from.addMSecs(-from.time().msec());
            const QDateTime end = to.addMSecs(-to.time().msec());
            for (bool last = false; !last;) {
                // Each part ends a second short of kStreamChunkDays after its start, or at the end
                // when that is sooner.
                const QDateTime partEnd = std::min(start.addDays(kStreamChunkDays).addSecs(-1), end);
                // The loop runs at least once, so the sink always gets a call marked last, even
                // for an empty period.
                last = partEnd >= end;
                RowTable rows;
                // An end before the start finds no rows, as the browser's load does.
                if (start <= partEnd
                    && !connection.Read(PlantStatements::BrowserRows(start, partEnd), &rows, &outcome.error))
                    return outcome;
                if (!sink(rows, last, &outcome.error)) {
                    // A sink that stops without an error stopped on purpose; with an error the
                    // export failed.
                    outcome.stopped = outcome.error.isEmpty();
                    return outcome;
                }
                outcome.rows += rows.RowCount();
                // The next part starts one second after this one ended.
                start = partEnd.addSecs(1);
            }
            outcome.ok = true;
            return outcome;
        },
        std::move(done));
}

void PlantGateway::LoadLogRows(const Period &period, QObject *receiver, ReadHandler done)
{
    Read(*m_reports, PlantStatements::LogRows(period), receiver, std::move(done));
}

void PlantGateway::ReadNewestLogMoment(QObject *receiver, ReadHandler done)
{
    Read(*m_reports, PlantStatements::NewestLogMoment(), receiver, std::move(done));
}

void PlantGateway::LoadSummary(const SvodPeriods &periods, QObject *receiver, ReadHandler done)
{
    Read(*m_reports, SvodStatement(periods), receiver, std::move(done));
}

void PlantGateway::LoadConstants(QObject *receiver, ReadHandler done)
{
    Read(*m_reports, PlantStatements::Constants(), receiver, std::move(done));
}

void PlantGateway::ApplyConstantChanges(const QList<ConstantChange> &changes, QObject *receiver,
                                        std::function<void(const ConstantsOutcome &)> done)
{
    Submit<ConstantsOutcome>(
        *m_control, receiver, [changes](DbConnection &connection) { return WriteConstants(connection, changes); },
        std::move(done));
}

void PlantGateway::SendSetPoint(SetPoint kind, double value, QObject *receiver,
                                std::function<void(const WriteOutcome &)> done)
{
    // The job and the deadline race on this state; the compare-exchange lets only one of them move
    // it from pending.
    auto state = std::make_shared<std::atomic<int>>(kPending);
    // The outcome reaches the receiver once: from the database thread, or from the
    // deadline when the request was withdrawn before it could be sent.
    auto report = [receiver = QPointer<QObject>(receiver), done = std::move(done),
                   reported = std::make_shared<bool>(false)](const WriteOutcome &outcome) {
        // The timer and the queued delivery both run on the gateway's thread, so a plain flag
        // keeps the report to one.
        if (*reported)
            return;
        *reported = true;
        if (receiver)
            done(outcome);
    };
    const QString statement = PlantStatements::SetPointInsert(kind, value);
    Submit<WriteOutcome>(
        *m_control, this,
        [statement, state](DbConnection &connection) {
            WriteOutcome outcome;
            int affected = 0;
            outcome.result = connection.Write(
                statement, {},
                [state] {
                    int expected = kPending;
                    return state->compare_exchange_strong(expected, kSending);
                },
                &affected, &outcome.error, &outcome.id);
            return outcome;
        },
        report);
    // At the deadline a request still pending is withdrawn and reported as not sent; once sending
    // has begun the deadline does nothing and the job's outcome is reported.
    QTimer::singleShot(kSetPointDeadlineMs, this, [state, report] {
        int expected = kPending;
        if (state->compare_exchange_strong(expected, kWithdrawn))
            report({DbConnection::WriteResult::NotSent, QStringLiteral("сервер не ответил")});
    });
}

void PlantGateway::ReadSetPointRange(SetPoint kind, QObject *receiver, std::function<void(const RangeResult &)> done)
{
    Submit<RangeResult>(
        *m_control, receiver,
        [kind](DbConnection &connection) {
            RangeResult result;
            RowTable rows;
            // The range is worked out only from a successful read; otherwise it keeps its default.
            result.ok = connection.Read(PlantStatements::SetPointLimits(), &rows, &result.error);
            if (result.ok)
                result.range = SetPointRange::From(kind, rows);
            return result;
        },
        std::move(done));
}

void PlantGateway::ReadSetPointsHandled(const QList<qint64> &ids, QObject *receiver, ReadHandler done)
{
    Read(*m_control, PlantStatements::SetPointsHandled(ids), receiver, std::move(done));
}

void PlantGateway::TestConnection(const ConnectionParams &params, QObject *receiver,
                                  std::function<void(const QString &error)> done)
{
    Submit<QString>(
        *m_probe, receiver,
        [params](DbConnection &connection) {
            // The probe lane's connection takes the parameters under test each time and is closed
            // after a successful open, so the main connection is untouched.
            connection.SetParams(params);
            QString error;
            if (connection.Open(&error))
                connection.Close();
            else if (error.isEmpty())
                error = QStringLiteral("?");
            return error;
        },
        std::move(done));
}
