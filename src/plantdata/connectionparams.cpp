// SPDX-License-Identifier: MIT
#include "connectionparams.h"

#include "plantstatements.h"

namespace {
constexpr int kDefaultPort = 3306;

// The port after a single ":" of HostName, or 0 when there is none.
int PortOf(const QString &hostName)
{
    // The port counts only with exactly one colon that is not the first character and a number in
    // 1..65535 after it: "db:3307" gives 3307, while "::1", ":3307", "db:0" and "db:x" all give 0.
    const qsizetype colon = hostName.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0 || hostName.count(QLatin1Char(':')) != 1)
        return 0;
    bool ok = false;
    const int port = hostName.mid(colon + 1).toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : 0;
}
}

// The defaults make a usable local session with an empty password; SetConnectionParam later
// replaces these lines or appends new ones.
ConnectionParams::ConnectionParams(const QString &connectionName)
    : m_connectionName(connectionName)
    , m_params({QStringLiteral("HostName=127.0.0.1"),
                QStringLiteral("Database=") + QLatin1String(PlantStatements::kDatabaseName),
                QStringLiteral("User_Name=root"), QStringLiteral("Password="), QStringLiteral("BlobSize=-1"),
                QStringLiteral("ErrorResourceFile="), QStringLiteral("LocaleCode=0000")})
{
    // Version 5 picks the first pair of library names; any other version picks the second pair.
    SelectClientLibrary(5);
}

QString ConnectionParams::Param(const QString &name) const
{
    // The match includes the "=", so "Database" does not match a line such as "DatabaseX=...". It
    // is case-sensitive, and with no match the result is a null string.
    const QString prefix = name + QLatin1Char('=');
    for (const QString &line : m_params) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QString();
}

QString ConnectionParams::Host() const
{
    const QString hostName = Param(QStringLiteral("HostName")).trimmed();
    // The port is stripped only when PortOf accepts it, so "db:x" comes back whole as the host.
    return PortOf(hostName) ? hostName.left(hostName.lastIndexOf(QLatin1Char(':'))) : hostName;
}

int ConnectionParams::Port() const
{
    const int port = PortOf(Param(QStringLiteral("HostName")).trimmed());
    // A missing or invalid port falls back to 3306.
    return port ? port : kDefaultPort;
}

void ConnectionParams::SelectClientLibrary(int version)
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

void SetConnectionParam(const QString &name, const QString &value, ConnectionParams &target)
{
    // The first line that contains `name` anywhere is replaced, not only a line that starts with
    // it.
    const QString line = name + QLatin1Char('=') + value;
    for (QString &existing : target.m_params) {
        if (existing.contains(name)) {
            existing = line;
            return;
        }
    }
    target.m_params.append(line);
}

// The vendor library name is not copied, and neither is any later choice made by
// SelectClientLibrary.
void CopyConnection(const ConnectionParams &source, ConnectionParams &target)
{
    target.m_driverName = source.m_driverName;
    target.m_connectionName = source.m_connectionName;
    target.m_getDriverFunc = source.m_getDriverFunc;
    target.m_libraryName = source.m_libraryName;
    target.m_params = source.m_params;
}
