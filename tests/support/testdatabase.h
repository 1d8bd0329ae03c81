// SPDX-License-Identifier: MIT
#pragma once

#include "plantdata/connectionparams.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Access to the private MariaDB server that scripts/test (or scripts/dbserver) starts,
// named by the HM_TEST_DB_* variables that scripts/dbserver prints. The station works
// as the operator's account and the plant simulator as the control server's, each over
// TCP with its password, so that a test fails when either needs a right its account
// lacks; test setup and checks go through the server's socket as its administrator.
// Reset() empties the plant tables so every test starts clean.
class PlantGateway;
class QProcess;

class TestDatabase
{
public:
    static bool Available();   // the environment names a server
    static QString Host();     // "127.0.0.1"
    static int Port();
    static QString HostWithPort();   // "127.0.0.1:PORT", the form the session accepts
    static QString DataDir();        // the server's folder (for stop/start in fault tests)

    // The operator's account, as the station logs in, and the control server's, as the
    // plant simulator does.
    static QString OperatorLogin();
    static QString OperatorPassword();
    static QString ControlLogin();
    static QString ControlPassword();
    // The station's session parameters for the test server.
    static ConnectionParams Params();
    // The [MySQL] section of a station configuration for the server at hostWithPort: the
    // operator's account with its password remembered, scrambled as the station keeps it.
    static QByteArray ConfigSection(const QString &hostWithPort);
    // Opens the gateway on the test server and waits until it is connected; false when
    // it does not connect within a few seconds.
    static bool OpenGateway(PlantGateway &gateway);

    // A direct connection for test setup and checks (not the program's session), as the
    // administrator through the server's socket.
    static QSqlDatabase Admin();
    // Sets a connection to reach the server as its administrator, through the socket.
    static void ReachAsAdministrator(QSqlDatabase &database);

    // Starts the plant simulator (tools/plantsim) on the test server with the given
    // arguments: as the control server's account, or, for --create-schema, as the
    // administrator through the socket.
    enum class SimulatorAccount { ControlServer, Administrator };
    static void StartSimulator(QProcess &process, const QStringList &arguments,
                               SimulatorAccount account = SimulatorAccount::ControlServer);
    // Empties pu_data, last_state, control_vector, control_log and setup.
    static void Reset();
    // Runs one statement on the admin connection; fails the test run with a message on error.
    static void Exec(const QString &statement);

    // Stops and starts the server (fault tests): the server goes away and refuses.
    static bool StopServer();
    static bool StartServer();
    // Freezes and thaws the server's process (SIGSTOP, SIGCONT): connections stay open
    // and silent, as with a hung server or a dead network link.
    static bool PauseServer();
    static bool ResumeServer();
};
