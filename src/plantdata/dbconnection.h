// SPDX-License-Identifier: MIT
#pragma once

#include "connectionparams.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

#include <QSqlQuery>

class RowTable;

// How long one connection waits for the server: to connect, for an answer, to send;
// and how long the server may run one of its statements before it stops it itself, so
// that a statement the station gave up on does not stay on a server it shares with
// the control system.
struct DbTimeouts
{
    int connectSeconds;
    int readSeconds;
    int writeSeconds;
    int statementSeconds;
};

// One MySQL connection, used only by the thread that created it (as Qt requires). It
// opens on demand, notices a connection the server dropped and opens it again, and
// never sends a change twice.
class DbConnection
{
public:
    enum class WriteResult {
        Written,       // the server confirmed the change
        NotSent,       // nothing reached the server: no connection, or the sender withdrew
        Refused,       // the server answered with an error; nothing was changed
        Unconfirmed,   // sent, but the connection broke before the answer
    };

    DbConnection(const QString &name, const DbTimeouts &timeouts);
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    void SetParams(const ConnectionParams &params);   // closes the connection
    bool IsOpen() const;
    bool Open(QString *error);
    void Close();

    // Runs a reading statement and fetches all its rows, as ReadAll runs one.
    bool Read(const QString &statement, RowTable *rows, QString *error);
    // Runs reading statements without bindings in one round trip and fetches the rows of
    // each into `results`, in order. The server stops at the first that fails: `results`
    // then holds the rows of those before it. A connection found dropped (after an idle
    // timeout or a server restart) is opened again and the statements read once more:
    // reading twice does no harm.
    bool ReadAll(const QStringList &statements, QList<RowTable> *results, QString *error);

    // Runs a changing statement at most once. The connection is proved alive first, so
    // that a dead or hung server is found out before anything is sent; `mayStart` is
    // asked right before sending, and false sends nothing. A statement with bindings is
    // prepared, its values bound to its placeholders in order; one without is executed
    // directly, without preparation. `insertId`, when given, receives the key the server
    // gave an inserted row (-1 when none).
    WriteResult Write(const QString &statement, const QVariantList &bindings, const std::function<bool()> &mayStart,
                      int *affected, QString *error, qint64 *insertId = nullptr);

private:
    QSqlDatabase Database() const;
    // Marks the connection closed when the error says it broke; true then.
    bool DroppedBy(const QSqlQuery &query);
    // One attempt of ReadAll on the open connection; `dropped` tells whether it failed
    // because the server had dropped the connection.
    bool ReadOnce(const QStringList &statements, QList<RowTable> *results, QString *error, bool *dropped);
    void LimitStatementTime();

    QString m_qtName;
    DbTimeouts m_timeouts;
    ConnectionParams m_params;
    bool m_hasParams = false;   // a connection without parameters never opens
};
