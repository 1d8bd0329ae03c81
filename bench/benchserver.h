// SPDX-License-Identifier: MIT
#pragma once

// The database server a benchmark runs against: the one named by HM_TEST_DB_HOST /
// HM_TEST_DB_PORT (bench/run starts a private one), reached as root.

#include "plantdata/connectionparams.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>

namespace BenchServer {

inline QString HostWithPort()
{
    return qEnvironmentVariable("HM_TEST_DB_HOST", QStringLiteral("127.0.0.1")) + QLatin1Char(':')
           + qEnvironmentVariable("HM_TEST_DB_PORT");
}

// A connection of the benchmark's own for setting up and measuring; says why on failure.
inline bool Open(const QString &name, QSqlDatabase *database)
{
    if (!qEnvironmentVariableIsSet("HM_TEST_DB_PORT")) {
        std::fprintf(stderr, "bench: HM_TEST_DB_HOST / HM_TEST_DB_PORT name no server (use bench/run)\n");
        return false;
    }
    *database = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    database->setHostName(qEnvironmentVariable("HM_TEST_DB_HOST", QStringLiteral("127.0.0.1")));
    database->setPort(qEnvironmentVariableIntValue("HM_TEST_DB_PORT"));
    database->setUserName(QStringLiteral("root"));
    if (database->open())
        return true;
    std::fprintf(stderr, "bench: %s\n", qPrintable(database->lastError().text()));
    return false;
}

// The station's session parameters for a database on that server.
inline ConnectionParams Params(const QString &databaseName)
{
    ConnectionParams params;
    SetConnectionParam(QStringLiteral("HostName"), HostWithPort(), params);
    SetConnectionParam(QStringLiteral("Database"), databaseName, params);
    return params;
}

}   // namespace BenchServer
