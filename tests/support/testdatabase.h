// SPDX-License-Identifier: MIT
#pragma once

#include "plantdata/connectionparams.h"

#include <QSqlDatabase>
#include <QString>

// Access to the private MariaDB server that scripts/test (or scripts/dbserver) starts.
// Its address comes from HM_TEST_DB_HOST / HM_TEST_DB_PORT; the account is root
// without password. Reset() empties the plant tables so every test starts clean.
class PlantGateway;

class TestDatabase
{
public:
    static bool Available();   // the environment names a server
    static QString Host();     // "127.0.0.1"
    static int Port();
    static QString HostWithPort();   // "127.0.0.1:PORT", the form the session accepts
    static QString DataDir();        // the server's folder (for stop/start in fault tests)

    // The station's session parameters for the test server.
    static ConnectionParams Params();
    // Opens the gateway on the test server and waits until it is connected; false when
    // it does not connect within a few seconds.
    static bool OpenGateway(PlantGateway &gateway);

    // A direct connection for test setup and checks (not the program's session).
    static QSqlDatabase Admin();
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
