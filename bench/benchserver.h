// SPDX-License-Identifier: MIT
#pragma once

// The database server a benchmark runs against: the one named by the HM_TEST_DB_*
// variables of scripts/dbserver (bench/run starts a private one), reached as the tests
// reach it (TestDatabase): the station as the operator's account and the plant
// simulator as the control server's, over TCP with their passwords. The benchmark's own
// connection, which empties tables and makes databases of its own, is the server's
// administrator through its socket, which needs no password.

#include "plantdata/connectionparams.h"
#include "testdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace BenchServer {

inline QString HostWithPort()
{
    return TestDatabase::HostWithPort();
}

// A connection of the benchmark's own for setting up and measuring, with the database
// given selected; says why on failure.
inline bool Open(const QString &name, QSqlDatabase *database, const QString &databaseName = QString())
{
    if (!TestDatabase::Available()) {
        std::fprintf(stderr, "bench: the HM_TEST_DB_* variables name no server (use bench/run)\n");
        return false;
    }
    *database = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    TestDatabase::ReachAsAdministrator(*database);
    database->setDatabaseName(databaseName);
    if (database->open())
        return true;
    std::fprintf(stderr, "bench: %s\n", qPrintable(database->lastError().text()));
    return false;
}

// Runs a statement of the benchmark's own set-up; says why on failure.
inline bool Exec(QSqlQuery &query, const QString &statement)
{
    if (query.exec(statement))
        return true;
    std::fprintf(stderr, "bench: %s\n%s\n", qPrintable(query.lastError().text()), qPrintable(statement));
    return false;
}

// The station's session parameters for a database on that server.
inline ConnectionParams Params(const QString &databaseName)
{
    ConnectionParams params = TestDatabase::Params();
    SetConnectionParam(QStringLiteral("Database"), databaseName, params);
    return params;
}

// Lets the station read a database the benchmark made for itself, as it reads the
// plant's; says why on failure.
inline bool LetStationRead(QSqlDatabase &administrator, const QString &databaseName)
{
    QSqlQuery query(administrator);
    if (query.exec(
            QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'%'").arg(databaseName, TestDatabase::OperatorLogin())))
        return true;
    std::fprintf(stderr, "bench: %s\n", qPrintable(query.lastError().text()));
    return false;
}

}   // namespace BenchServer
