// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The one MySQL session of the program (and the temporary copies the connection test
// makes). It keeps its parameters as "Name=Value" lines; HostName may carry a port as
// "host:port". The session asks the driver to reconnect by itself, so a database server
// that restarts needs no restart of the program, and it bounds connect and read waits
// so a dead server cannot freeze the window for long.
class DbSession
{
public:
    explicit DbSession(const QString &connectionName);
    ~DbSession();
    DbSession(const DbSession &) = delete;
    DbSession &operator=(const DbSession &) = delete;

    // The main session of the program, the default target of SetConnectionParam.
    static DbSession *Main();
    static void SetMain(DbSession *session);

    QString ConnectionName() const { return m_connectionName; }
    QString DriverName() const { return m_driverName; }
    QString GetDriverFunc() const { return m_getDriverFunc; }
    QString LibraryName() const { return m_libraryName; }
    QString VendorLib() const { return m_vendorLib; }
    const QStringList &Params() const { return m_params; }
    QString Param(const QString &name) const;   // value of the first line named so

    // Chooses the driver entry point and libraries by the configured client version.
    void SelectClientLibrary(int version);

    bool Connect();          // false on failure; LastError() tells why
    void Disconnect();
    bool Connected() const;
    QString LastError() const { return m_lastError; }

    // The connection that queries run on.
    QSqlDatabase Database() const;

    friend void SetConnectionParam(const QString &name, const QString &value, DbSession *session);
    friend void CopyConnection(const DbSession &source, DbSession &target);

private:
    QString m_connectionName;
    QString m_qtConnectionName;
    QString m_driverName = QStringLiteral("MySQL");
    QString m_getDriverFunc;
    QString m_libraryName;
    QString m_vendorLib;
    QStringList m_params;
    QString m_lastError;
};

// Sets one parameter line: the first line containing `name` is replaced by
// "name=value"; without such a line one is appended. Without a session the main one.
void SetConnectionParam(const QString &name, const QString &value, DbSession *session = nullptr);
// Makes `target` a copy of `source` (disconnecting it first); the client library choice
// is the caller's.
void CopyConnection(const DbSession &source, DbSession &target);
