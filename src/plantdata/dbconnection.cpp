// SPDX-License-Identifier: MIT
#include "dbconnection.h"

#include "plantstatements.h"
#include "rowtable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
// Client and server errors that mean the connection is gone: server shutting down,
// connection killed, cannot connect, server gone away, connection lost.
bool IsConnectionError(const QSqlError &error)
{
    static const QStringList codes = {QStringLiteral("1053"), QStringLiteral("1927"), QStringLiteral("2002"),
                                      QStringLiteral("2003"), QStringLiteral("2006"), QStringLiteral("2013"),
                                      QStringLiteral("2055")};
    // Native codes are compared as the text the driver reports, e.g. "2006".
    return error.type() == QSqlError::ConnectionError || codes.contains(error.nativeErrorCode());
}
}

DbConnection::DbConnection(const QString &name, const DbTimeouts &timeouts)
    : m_qtName(name + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_timeouts(timeouts)
{
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_qtName);
}

DbConnection::~DbConnection()
{
    Close();
    QSqlDatabase::removeDatabase(m_qtName);
}

QSqlDatabase DbConnection::Database() const
{
    // The false argument keeps this handle lookup from opening the connection on its own.
    return QSqlDatabase::database(m_qtName, false);
}

void DbConnection::SetParams(const ConnectionParams &params)
{
    // Closing here means the next read or write opens with the new parameters.
    Close();
    m_params = params;
    m_hasParams = true;
}

bool DbConnection::IsOpen() const
{
    return Database().isOpen();
}

bool DbConnection::Open(QString *error)
{
    // `error` must not be null.
    if (!m_hasParams) {
        *error = QStringLiteral("Сеанс связи с MySQL сервером не открыт.");
        return false;
    }
    // Any earlier session is dropped first, so the settings below always take effect on a fresh
    // open.
    Close();
    QSqlDatabase db = Database();
    db.setHostName(m_params.Host());
    db.setPort(m_params.Port());
    db.setDatabaseName(m_params.Param(QStringLiteral("Database")));
    db.setUserName(m_params.Param(QStringLiteral("User_Name")));
    db.setPassword(m_params.Param(QStringLiteral("Password")));
    // Found rows, not changed rows, count as affected: an update that writes the values
    // a row already holds has still found its row.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                        "MYSQL_OPT_WRITE_TIMEOUT=%3;CLIENT_FOUND_ROWS")
                             .arg(m_timeouts.connectSeconds)
                             .arg(m_timeouts.readSeconds)
                             .arg(m_timeouts.writeSeconds));
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    // The limit applies per session, so it has to be set again after every open.
    LimitStatementTime();
    return true;
}

// MariaDB counts seconds, MySQL milliseconds (and limits only reads); a server that
// knows neither runs the statements without a limit.
void DbConnection::LimitStatementTime()
{
    QSqlQuery query(Database());
    // For example, 30 seconds is sent as 30, or as 30000 on the MySQL fallback. If both fail, the
    // connection is still used.
    if (!query.exec(QStringLiteral("SET SESSION max_statement_time = %1").arg(m_timeouts.statementSeconds)))
        query.exec(QStringLiteral("SET SESSION max_execution_time = %1").arg(m_timeouts.statementSeconds * 1000));
}

void DbConnection::Close()
{
    Database().close();
}

bool DbConnection::DroppedBy(const QSqlQuery &query)
{
    if (!IsConnectionError(query.lastError()))
        return false;
    // Closing makes IsOpen false, so the next ReadAll or Write opens a new connection.
    Close();
    return true;
}

bool DbConnection::ReadAll(const QStringList &statements, QList<RowTable> *results, QString *error)
{
    // The second attempt runs only when the first used an already open connection that proved
    // dropped. DroppedBy has then closed it, so the retry opens afresh. A connection opened just
    // now that fails is not tried again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool reused = IsOpen();
        if (!reused && !Open(error))
            return false;
        bool dropped = false;
        if (ReadOnce(statements, results, error, &dropped))
            return true;
        if (!dropped || !reused)
            return false;
    }
    return false;
}

bool DbConnection::ReadOnce(const QStringList &statements, QList<RowTable> *results, QString *error, bool *dropped)
{
    // Results are cleared so a retry does not append to those of the failed attempt.
    results->clear();
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    // All statements go out in one round trip, and each result set is then read in turn.
    bool ran = query.exec(statements.join(QStringLiteral(";\n")));
    while (ran) {
        RowTable rows = RowTable::FromQuery(query);
        ran = query.lastError().type() == QSqlError::NoError;
        if (!ran)
            break;
        results->append(std::move(rows));
        // The loop stops once every statement has a result, so success always means one RowTable
        // per statement.
        if (results->size() == statements.size())
            break;
        ran = query.nextResult();
    }
    if (!ran) {
        *error = query.lastError().text();
        *dropped = DroppedBy(query);
        return false;
    }
    // Finishing frees the result on the connection before it is used again.
    query.finish();
    return true;
}

bool DbConnection::Read(const QString &statement, RowTable *rows, QString *error)
{
    QList<RowTable> results;
    if (!ReadAll({statement}, &results, error))
        return false;
    *rows = std::move(results.front());
    return true;
}

DbConnection::WriteResult DbConnection::Write(const QString &statement, const QVariantList &bindings,
                                              const std::function<bool()> &mayStart, int *affected, QString *error,
                                              qint64 *insertId)
{
    RowTable answer;
    // This ping goes through ReadAll, so a dropped idle connection is reopened here, before the
    // change is sent and while resending is still harmless.
    if (!Read(PlantStatements::Ping(), &answer, error))
        return WriteResult::NotSent;
    if (mayStart && !mayStart())
        return WriteResult::NotSent;
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    bool ran = false;
    if (bindings.isEmpty()) {
        ran = query.exec(statement);
    } else if (query.prepare(statement)) {
        for (int i = 0; i < bindings.size(); ++i)
            query.bindValue(i, bindings.at(i));
        ran = query.exec();
    }
    if (ran) {
        *affected = query.numRowsAffected();
        if (insertId) {
            const QVariant id = query.lastInsertId();
            *insertId = id.isValid() ? id.toLongLong() : -1;
        }
        query.finish();
        return WriteResult::Written;
    }
    *error = query.lastError().text();
    // No retry follows: after a broken connection the server may have applied the change, so a
    // resend could apply it twice.
    return DroppedBy(query) ? WriteResult::Unconfirmed : WriteResult::Refused;
}
