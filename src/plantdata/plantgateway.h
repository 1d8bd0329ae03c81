// SPDX-License-Identifier: MIT
#pragma once

#include "connectionparams.h"
#include "constantchange.h"
#include "dbconnection.h"
#include "livereading.h"
#include "plantstatements.h"
#include "rowtable.h"
#include "setpointrange.h"
#include "summarystatement.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class DbLane;
class LiveAhead;

// The rows a read brought, or why it failed.
struct ReadResult
{
    bool ok = false;
    QString error;
    RowTable rows;
};
using ReadHandler = std::function<void(const ReadResult &result)>;

// What a streamed read came to: how many rows it handed on, and whether it ran to the
// end, was stopped by its consumer, or failed (and why).
struct StreamOutcome
{
    bool ok = false;
    bool stopped = false;
    QString error;
    qint64 rows = 0;
};
// Takes one part of a streamed read on the database thread (`last` with the last one,
// which may be empty); false stops the read, with the reason in `error` (none when the
// consumer simply gave up).
using ChunkSink = std::function<bool(const RowTable &chunk, bool last, QString *error)>;

// What became of a set-point request.
struct WriteOutcome
{
    DbConnection::WriteResult result = DbConnection::WriteResult::NotSent;
    QString error;
    qint64 id = -1;   // the key of the request row written
};

// The bounds of a set point as read from the constants, or why they could not be read.
struct RangeResult
{
    bool ok = false;
    QString error;
    SetPointRange range;
};

// The one database session of the station, the only way to the plant database. Every
// statement runs on a database thread of its own, never on the thread of the windows:
// the live refresh and the writes on one connection, the loads of the trend and report
// windows on another, so that a long load never delays a set point and a hung server
// holds no more than these two connections (and a third while an export streams). A window asks for rows and gets them,
// later, in a handler run on its own thread; a handler whose window is gone is not run.
//
// The session opens in the background; when the server cannot be reached it says so
// once and keeps trying (2 s, backing off to 10 s), and becomes connected as soon as
// the server answers, without a restart.
class PlantGateway : public QObject
{
    Q_OBJECT

public:
    explicit PlantGateway(QObject *parent = nullptr);
    ~PlantGateway() override;

    void Open(const ConnectionParams &params);
    const ConnectionParams &Params() const { return m_params; }
    // The session has been established. It stays so when the server goes away later:
    // the requests then fail, each as its caller handles it.
    bool Connected() const { return m_connected; }
    // The first attempt to connect has ended, one way or the other.
    bool FirstAttemptMade() const { return m_connected || m_openFailureReported; }

    // The heartbeat and the newest process row, read `dueInMs` from now and held for the
    // next TakeLive, so that the tick that takes it finds it waiting. The moment the read
    // begins is told on `clock`. A reading asked for ahead and not taken is withdrawn.
    void ReadLiveAhead(int dueInMs, const QElapsedTimer &clock);
    // The heartbeat and the newest process row for a tick: the reading asked for ahead,
    // handed to `done` at once when it is waiting and when it has been read if it is being
    // read; else (none asked for, its read not begun, which is then withdrawn, or read
    // more than `maxAgeMs` ago) read now. `done` gets the moment the read began, on `clock`.
    void TakeLive(QObject *receiver, const QElapsedTimer &clock, qint64 maxAgeMs,
                  std::function<void(const LiveReading &reading, qint64 askedAtMs)> done);
    // The process rows of a trend period; of the browser's period.
    void LoadProcessRows(const Period &period, QObject *receiver, ReadHandler done);
    void LoadBrowserRows(const QDateTime &from, const QDateTime &to, QObject *receiver, ReadHandler done);
    // The process rows between two moments (both inclusive), oldest first, handed to
    // `sink` on a database thread of its own (not the one of the report loads) a week
    // of rows at a time, so that a year of rows is never held whole and the windows'
    // loads go on meanwhile. `done` runs on this thread when the read has ended.
    void StreamProcessRows(const QDateTime &from, const QDateTime &to, ChunkSink sink, QObject *receiver,
                           std::function<void(const StreamOutcome &outcome)> done);
    static constexpr int kStreamChunkDays = 7;
    // The events of a period; the newest event moment (one row, one moment, null for an
    // empty log).
    void LoadLogRows(const Period &period, QObject *receiver, ReadHandler done);
    void ReadNewestLogMoment(QObject *receiver, ReadHandler done);
    // The four rows of the hydrocyclone summary.
    void LoadSummary(const SvodPeriods &periods, QObject *receiver, ReadHandler done);
    // The plant constants, and changes of them written in order (stopping at the first
    // that does not go through).
    void LoadConstants(QObject *receiver, ReadHandler done);
    void ApplyConstantChanges(const QList<ConstantChange> &changes, QObject *receiver,
                              std::function<void(const ConstantsOutcome &outcome)> done);
    // One set-point request, sent at most once. When it cannot be sent within
    // kSetPointDeadlineMs (the server is silent, or busy with a refresh that hangs) it
    // is withdrawn and reported as not sent; a request withdrawn so is never sent later.
    void SendSetPoint(SetPoint kind, double value, QObject *receiver, std::function<void(const WriteOutcome &)> done);
    static constexpr int kSetPointDeadlineMs = 10000;
    // The bounds the constants give a set point.
    void ReadSetPointRange(SetPoint kind, QObject *receiver, std::function<void(const RangeResult &)> done);
    // Which of the requests with these keys the control server has taken (rows of Id
    // and Handled).
    void ReadSetPointsHandled(const QList<qint64> &ids, QObject *receiver, ReadHandler done);

    // Tries to connect with other parameters, on a connection of its own that is closed
    // again; `done` gets an empty text on success, else why it failed.
    void TestConnection(const ConnectionParams &params, QObject *receiver,
                        std::function<void(const QString &error)> done);

signals:
    void ConnectedChanged(bool connected);
    // The first attempt to connect failed (reported once; the attempts go on).
    void OpenFailed(const QString &error);

private:
    template <class Result>
    struct Delivery
    {
        QPointer<QObject> receiver;
        std::function<void(const Result &)> done;
        Result result;
    };

    // Runs `work` on the lane and hands its result to `done` on this thread.
    template <class Result>
    void Submit(DbLane &lane, QObject *receiver, std::function<Result(DbConnection &)> work,
                std::function<void(const Result &)> done);
    void Read(DbLane &lane, const QString &statement, QObject *receiver, ReadHandler done);
    void TryToConnect();
    void Connecting(const QString &error);

    ConnectionParams m_params;
    bool m_connected = false;
    bool m_openFailureReported = false;
    int m_retryMs = 0;
    QTimer m_retry;
    std::unique_ptr<DbLane> m_control;
    std::unique_ptr<DbLane> m_reports;
    std::unique_ptr<DbLane> m_export;
    std::unique_ptr<DbLane> m_probe;
    std::shared_ptr<LiveAhead> m_liveAhead;
};
