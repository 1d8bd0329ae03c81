// SPDX-License-Identifier: MIT
#pragma once

#include "plantevent.h"
#include "plantlimits.h"
#include "plantsample.h"
#include "setpointrequest.h"

#include <QList>
#include <QString>

#include <optional>

// The simulator's own connection to the plant database and every statement it runs.
// Numbers and moments of the process rows are formatted here (they never come from
// outside); the event texts, which can carry an account name taken from control_vector,
// are always bound as values. Every call returns false on failure and leaves the text
// in LastError(); whether the connection is gone is for IsAlive() to tell.
class PlantWriter
{
public:
    static constexpr const char *kDatabaseName = "zelmar";

    // Over TCP to host and port, or through the server's local socket when one is named
    // (an administrator's account that the server knows by the system user, for
    // --create-schema).
    PlantWriter(const QString &host, int port, const QString &user, const QString &password,
                const QString &socket = QString());
    ~PlantWriter();
    PlantWriter(const PlantWriter &) = delete;
    PlantWriter &operator=(const PlantWriter &) = delete;

    bool Open();   // connects to the server (no database selected yet)
    void Close();
    bool IsOpen() const;
    bool IsAlive();   // the open connection still answers
    QString LastError() const { return m_error; }

    // Creates the plant database and its tables where missing, selects the database and
    // adds the constants of the control system to setup (existing rows are kept).
    bool CreateSchema();
    // Selects the plant database and continues the event numbering from its log.
    bool SelectDatabase();

    bool ReadLastSample(std::optional<PlantSample> *sample);
    bool ReadLimits(PlantLimits *limits);
    // Reads the requests not yet handled, oldest first, and marks them handled.
    bool TakeRequests(QList<SetPointRequest> *requests);

    bool WriteSamples(const QList<PlantSample> &samples);
    bool WriteEvents(const QList<PlantEvent> &events);   // numbered NPP in order
    bool WriteHeartbeat(const QDateTime &moment);

    bool Begin();
    bool Commit();
    void Rollback();

private:
    bool Run(const QString &statement);
    bool Fail(const QString &error);

    QString m_connectionName;
    QString m_error;
    qint64 m_nextNpp = 1;
};
