// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The parameters of a database session as "Name=Value" lines ("HostName=127.0.0.1",
// "Database=zelmar", "User_Name=root", "Password=", ...) with the driver and client
// library names chosen by the configured client version. HostName may carry a port as
// "host:port". A plain value: the connections of the session are opened from a copy.
class ConnectionParams
{
public:
    explicit ConnectionParams(const QString &connectionName = QStringLiteral("SQLConnection1"));

    QString ConnectionName() const { return m_connectionName; }
    QString DriverName() const { return m_driverName; }
    QString GetDriverFunc() const { return m_getDriverFunc; }
    QString LibraryName() const { return m_libraryName; }
    QString VendorLib() const { return m_vendorLib; }
    const QStringList &Params() const { return m_params; }
    QString Param(const QString &name) const;   // value of the first line named so

    // The host and port of HostName: "host:port", or the host alone with port 3306.
    QString Host() const;
    int Port() const;

    // Chooses the driver entry point and libraries by the configured client version.
    void SelectClientLibrary(int version);

    bool operator==(const ConnectionParams &other) const = default;

    friend void SetConnectionParam(const QString &name, const QString &value, ConnectionParams &target);
    friend void CopyConnection(const ConnectionParams &source, ConnectionParams &target);

private:
    QString m_connectionName;
    QString m_driverName = QStringLiteral("MySQL");
    QString m_getDriverFunc;
    QString m_libraryName;
    QString m_vendorLib;
    QStringList m_params;
};

// Sets one parameter line: the first line containing `name` is replaced by
// "name=value"; without such a line one is appended.
void SetConnectionParam(const QString &name, const QString &value, ConnectionParams &target);
// Makes `target` a copy of `source`; the client library choice is the caller's.
void CopyConnection(const ConnectionParams &source, ConnectionParams &target);
