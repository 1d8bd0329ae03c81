// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The command line of the plant simulator.
struct SimulatorOptions
{
    enum class Outcome { Run, Help, Error };

    QString host = QStringLiteral("127.0.0.1");
    int port = 3307;   // the demo's database server
    QString socket;    // the server's local socket, in place of host and port
    QString user = QStringLiteral("hm_control");
    QString password;
    bool createSchema = false;
    int backfillDays = 0;
    std::optional<QDateTime> backfillUntil;   // the backfill's last minute; now when unset
    bool live = false;   // run as the control server until stopped
    double speed = 1;    // simulated minutes per wall minute
    std::optional<quint64> seed;
    // Holds the hydrocyclone in one state for the whole live run ("running": working
    // under load, "standing": stopped), so that benchmarks see a fixed plant; empty
    // lets the plant follow its schedule.
    QString hold;

    // Reads arguments (the program name first). Help and Error leave the text to print in
    // *message. Live mode is on with --live, or when no other action is asked for.
    // The password comes from --password or else the PLANTSIM_PASSWORD environment
    // variable, which unlike a command line is not visible to other users.
    static Outcome Parse(const QStringList &arguments, SimulatorOptions *options, QString *message);
};
