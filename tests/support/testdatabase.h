// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QString>

// Access to the private MariaDB server that scripts/test (or scripts/dbserver) starts.
// Its address comes from HM_TEST_DB_HOST / HM_TEST_DB_PORT; the account is root
// without password. Reset() empties the plant tables so every test starts clean.
class TestDatabase
{
public:
    static bool Available();                 // the environment names a server
    static QString Host();                   // "127.0.0.1"
    static int Port();
    static QString HostWithPort();           // "127.0.0.1:PORT", the form the session accepts
    static QString DataDir();                // the server's folder (for stop/start in fault tests)

    // A direct connection for test setup and checks (not the program's session).
    static QSqlDatabase Admin();
    // Empties pu_data, last_state, control_vector, control_log and setup.
    static void Reset();
    // Runs one statement on the admin connection; fails the test run with a message on error.
    static void Exec(const QString& statement);

    // Stops and starts the server (fault tests).
    static bool StopServer();
    static bool StartServer();
};
