// SPDX-License-Identifier: MIT
#pragma once

#include "plantmodel.h"
#include "plantwriter.h"
#include "simclock.h"
#include "simulatoroptions.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>

// The control server played by the simulator, driven by one timer.
//
// It connects (retrying every second for as long as the server is away), creates the
// schema if asked, continues the plant from the newest stored row, backfills history if
// asked, and then, in live mode, writes one process row per simulated minute, refreshes
// the heartbeat every wall-clock second, takes over the operator's requests before every
// row and once a second, and logs events. Rows made while the database is away are kept
// and written when it is back. Finished() reports the end with the exit code.
class Simulator : public QObject
{
    Q_OBJECT

public:
    explicit Simulator(const SimulatorOptions &options, QObject *parent = nullptr);

    void Start();
    // Clean stop: writes what is pending, logs the stop and finishes with code 0.
    void Stop();

signals:
    void Finished(int exitCode);

private:
    void Tick();
    bool Connect();
    void Prepare();
    void StartLive(const std::optional<PlantSample> &newest);
    void RunLive();
    void TakeRequests(const QDateTime &moment);
    bool Flush();
    bool Failed(const QString &action);
    void Finish(int exitCode);
    void Report(const QString &text);

    SimulatorOptions m_options;
    PlantModel m_model;
    PlantWriter m_writer;
    QTimer m_timer;
    QElapsedTimer m_sinceConnectAttempt;
    QElapsedTimer m_sinceHeartbeat;
    QElapsedTimer m_sinceReport;
    QString m_lastReport;
    bool m_connected = false;
    bool m_prepared = false;
    bool m_finished = false;
    std::optional<SimClock> m_clock;
    QDateTime m_nextRow;
    QList<PlantSample> m_pendingSamples;
    QList<PlantEvent> m_pendingEvents;
};
