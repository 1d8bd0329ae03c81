// SPDX-License-Identifier: MIT
#include "dbsession.h"

#include "plantqueries.h"

#include <QSqlError>
#include <QUuid>

namespace {
// The session that Main returns; set by SetMain and cleared by the destructor of the session it
// points to.
DbSession *g_main = nullptr;

// Reconnect on the next statement after the server went away; short connect and
// bounded read and write waits keep the window responsive when the server is gone.
const char *const kConnectOptions = "MYSQL_OPT_RECONNECT=1;MYSQL_OPT_CONNECT_TIMEOUT=3;"
                                    "MYSQL_OPT_READ_TIMEOUT=60;MYSQL_OPT_WRITE_TIMEOUT=60";

// "db.local:3307" gives host "db.local" and port 3307; "::1" has two colons, ":3307" has its colon
// at 0, and "db:abc" or "db:70000" fail the parse, so each keeps the whole trimmed text as host
// with port 3306.
void SplitHostPort(const QString &hostName, QString *host, int *port)
{
    *host = hostName.trimmed();
    *port = 3306;
    const qsizetype colon = host->lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && host->count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const int parsed = host->mid(colon + 1).toInt(&ok);
        if (ok && parsed > 0 && parsed < 65536) {
            *port = parsed;
            host->truncate(colon);
        }
    }
}
}

// The UUID suffix gives each session its own Qt connection, so a test copy with the same
// connection name does not share or replace the main one's.
DbSession::DbSession(const QString &connectionName)
    : m_connectionName(connectionName)
    , m_qtConnectionName(connectionName + QLatin1Char('-')
                         + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_params({QStringLiteral("HostName=127.0.0.1"),
                QStringLiteral("Database=") + QLatin1String(PlantQueries::kDatabaseName),
                QStringLiteral("User_Name=root"), QStringLiteral("Password="),
                QStringLiteral("BlobSize=-1"), QStringLiteral("ErrorResourceFile="),
                QStringLiteral("LocaleCode=0000")})
{
    // New sessions start with the version 5 names.
    SelectClientLibrary(5);
}

DbSession::~DbSession()
{
    if (g_main == this)
        g_main = nullptr;
    Disconnect();
    // The Qt connection registered under this session's name is removed after it is closed.
    QSqlDatabase::removeDatabase(m_qtConnectionName);
}

DbSession *DbSession::Main()
{
    return g_main;
}

void DbSession::SetMain(DbSession *session)
{
    g_main = session;
}

// Matches the whole "name=" prefix; returns the empty string both when no line has it and when its
// value is empty.
QString DbSession::Param(const QString &name) const
{
    const QString prefix = name + QLatin1Char('=');
    for (const QString &line : m_params) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QString();
}

void DbSession::SelectClientLibrary(int version)
{
    // Both rows map to the platform's MySQL client under the QMYSQL driver; the names
    // are kept as the setting's two cases.
    if (version == 5) {
        m_getDriverFunc = QStringLiteral("getSQLDriverMYSQL50");
        m_libraryName = QStringLiteral("dbxopenmysql50.dll");
        m_vendorLib = QStringLiteral("libmySQL5.dll");
    } else {
        m_getDriverFunc = QStringLiteral("getSQLDriverMYSQL");
        m_libraryName = QStringLiteral("dbexpmysql.dll");
        m_vendorLib = QStringLiteral("libmySQL4.dll");
    }
}

bool DbSession::Connect()
{
    Disconnect();
    // A reconnect reuses the Qt connection already registered; the false argument keeps database()
    // from opening it before the parameters are set.
    QSqlDatabase db = QSqlDatabase::contains(m_qtConnectionName)
                          ? QSqlDatabase::database(m_qtConnectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_qtConnectionName);
    QString host;
    int port = 0;
    // The port comes from the HostName line, 3306 when none is given there.
    SplitHostPort(Param(QStringLiteral("HostName")), &host, &port);
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(Param(QStringLiteral("Database")));
    db.setUserName(Param(QStringLiteral("User_Name")));
    db.setPassword(Param(QStringLiteral("Password")));
    db.setConnectOptions(QLatin1String(kConnectOptions));
    if (!db.open()) {
        m_lastError = db.lastError().text();
        return false;
    }
    // A success clears the error of an earlier failed attempt.
    m_lastError.clear();
    return true;
}

void DbSession::Disconnect()
{
    if (QSqlDatabase::contains(m_qtConnectionName))
        QSqlDatabase::database(m_qtConnectionName, false).close();
}

bool DbSession::Connected() const
{
    return QSqlDatabase::contains(m_qtConnectionName)
           && QSqlDatabase::database(m_qtConnectionName, false).isOpen();
}

QSqlDatabase DbSession::Database() const
{
    return QSqlDatabase::database(m_qtConnectionName, false);
}

void SetConnectionParam(const QString &name, const QString &value, DbSession *session)
{
    // Without a session the main one is used; without either nothing is set.
    DbSession *target = session ? session : DbSession::Main();
    if (!target)
        return;
    const QString line = name + QLatin1Char('=') + value;
    for (QString &existing : target->m_params) {
        if (existing.contains(name)) {
            existing = line;
            return;
        }
    }
    target->m_params.append(line);
}

void CopyConnection(const DbSession &source, DbSession &target)
{
    // The target's Qt connection name, vendor library and last error stay its own; it reopens with
    // the copied parameters only on its next Connect.
    target.Disconnect();
    target.m_driverName = source.m_driverName;
    target.m_connectionName = source.m_connectionName;
    target.m_getDriverFunc = source.m_getDriverFunc;
    target.m_libraryName = source.m_libraryName;
    target.m_params = source.m_params;
}
