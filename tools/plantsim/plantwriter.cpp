// SPDX-License-Identifier: MIT
#include "plantwriter.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {
// A dead server must not hang the simulator: connecting gives up after two seconds,
// a statement after ten.
const char *const kConnectOptions = "MYSQL_OPT_CONNECT_TIMEOUT=2;MYSQL_OPT_READ_TIMEOUT=10;MYSQL_OPT_WRITE_TIMEOUT=10";
// Qt resource path. CreateSchema fails with its own message if the file is not built into the
// program.
const QString kSchemaResource = QStringLiteral(":/plantsim/schema.sql");
// WriteSamples sends at most this many rows per insert. For example, 1500 samples go out as
// statements of 720, 720 and 60 rows.
constexpr int kRowsPerStatement = 720;
constexpr int kEventsPerStatement = 200;
// TakeRequests takes at most this many unhandled requests per call, oldest Id first. The rest stay
// unhandled for later calls.
constexpr int kRequestsPerRead = 100;
// WriteEvents cuts each message to this many characters before inserting it.
constexpr int kMessageLength = 255;   // control_log.MessageText

QString SqlMoment(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString SqlNumber(double value)
{
    // NaN and infinity have no SQL literal, so they are written as NULL. Finite values keep 15
    // significant digits.
    return std::isfinite(value) ? QString::number(value, 'g', 15) : QStringLiteral("NULL");
}

QString SqlNumber(const std::optional<double> &value)
{
    return value ? SqlNumber(*value) : QStringLiteral("NULL");
}

QString SampleValues(const PlantSample &s)
{
    // Produces "('moment',v1,...,v15)". The value order must match the column list in
    // WriteSamples, since the values are placed by position, not by name.
    return QLatin1String("('") + SqlMoment(s.recMoment) + QLatin1String("',")
           + QStringList{SqlNumber(s.pls),      SqlNumber(s.plsz),          SqlNumber(s.urns),
                         SqlNumber(s.urnsz),    SqlNumber(s.urks),          SqlNumber(s.voda1),
                         SqlNumber(s.voda2),    SqlNumber(s.dsus),          QString::number(s.rab),
                         QString::number(s.rn), SqlNumber(s.requestedPlsz), SqlNumber(s.requestedUrnsz),
                         SqlNumber(s.tnk1),     SqlNumber(s.g1t1),          QString::number(s.bkk1)}
                 .join(QLatin1Char(','))
           + QLatin1Char(')');
}

std::optional<double> OptionalNumber(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// The statements of the schema file: comment lines dropped, split at the semicolons
// that end a line.
QStringList SchemaStatements(const QString &text)
{
    QStringList statements;
    QString current;
    // A statement ends only where a trimmed line ends with a semicolon, so a semicolon inside a
    // line does not split it. chopped(1) removes that final semicolon, and text left after the
    // last one becomes a statement of its own.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements.append(current.trimmed().chopped(1));
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}
}

PlantWriter::PlantWriter(const QString &host, int port, const QString &user, const QString &password,
                         const QString &socket)
    : m_connectionName(QStringLiteral("plantsim-%1").arg(quintptr(this), 0, 16))
{
    // Only sets the connection up. Nothing connects until Open.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    db.setUserName(user);
    db.setPassword(password);
    // With no socket, the connection goes over TCP to host and port. With a socket, the host is
    // localhost, the socket path is passed as UNIX_SOCKET among the options, and the port is left
    // unset.
    if (socket.isEmpty()) {
        db.setHostName(host);
        db.setPort(port);
        db.setConnectOptions(QLatin1String(kConnectOptions));
    } else {
        db.setHostName(QStringLiteral("localhost"));
        db.setConnectOptions(QLatin1String(kConnectOptions) + QStringLiteral(";UNIX_SOCKET=") + socket);
    }
}

PlantWriter::~PlantWriter()
{
    Close();
    // The connection is closed first. Every other method holds its handle only as a local, so none
    // is still alive when the connection is removed.
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool PlantWriter::Open()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // Closing first lets Open reconnect after a dropped or failed connection, not just open it the
    // first time.
    db.close();
    if (!db.open())
        return Fail(db.lastError().text());
    return true;
}

void PlantWriter::Close()
{
    QSqlDatabase::database(m_connectionName, false).close();
}

bool PlantWriter::IsOpen() const
{
    return QSqlDatabase::database(m_connectionName, false).isOpen();
}

bool PlantWriter::IsAlive()
{
    // IsOpen reports only the local state. The trivial query checks that the server still answers.
    return IsOpen() && Run(QStringLiteral("select 1"));
}

bool PlantWriter::CreateSchema()
{
    QFile file(kSchemaResource);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("the schema is missing from the program"));
    // Statements run in file order, and the first failure stops the loop. Statements already run
    // are not undone.
    for (const QString &statement : SchemaStatements(QString::fromUtf8(file.readAll()))) {
        if (!Run(statement))
            return false;
    }
    // Selects the database and learns the next NPP before the setup rows are seeded.
    if (!SelectDatabase())
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // insert ignore skips rows that collide with an existing key. Running CreateSchema again
    // therefore leaves values already in setup as they are.
    query.prepare(QStringLiteral("insert ignore into setup (ConstName, ConstVal, Comment) values (?, ?, ?)"));
    const PlantLimits defaults;
    for (const PlantLimits::Constant &constant : PlantLimits::Constants()) {
        query.addBindValue(QLatin1String(constant.name));
        // Pointer to member: reads this constant's field from a default-constructed PlantLimits.
        query.addBindValue(defaults.*constant.field);
        query.addBindValue(QString::fromUtf8(constant.comment));
        if (!query.exec())
            return Fail(query.lastError().text());
    }
    return true;
}

bool PlantWriter::SelectDatabase()
{
    if (!Run(QStringLiteral("use %1").arg(QLatin1String(kDatabaseName))))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("select coalesce(max(NPP), 0) from control_log")) || !query.next())
        return Fail(query.lastError().text());
    // NPP continues after the highest number already logged. An empty log yields coalesce 0, so
    // the next NPP is 1.
    m_nextNpp = query.value(0).toLongLong() + 1;
    return true;
}

bool PlantWriter::ReadLastSample(std::optional<PlantSample> *sample)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("select * from pu_data order by RecMoment desc limit 1")))
        return Fail(query.lastError().text());
    // An empty pu_data gives true with no sample. An error returns false before the sample is
    // touched.
    sample->reset();
    if (!query.next())
        return true;
    PlantSample s;
    s.recMoment = query.value(QStringLiteral("RecMoment")).toDateTime();
    s.pls = query.value(QStringLiteral("PLS")).toDouble();
    s.plsz = query.value(QStringLiteral("PLSZ")).toDouble();
    s.urns = query.value(QStringLiteral("URNS")).toDouble();
    s.urnsz = query.value(QStringLiteral("URNSZ")).toDouble();
    s.urks = query.value(QStringLiteral("URKS")).toDouble();
    s.voda1 = query.value(QStringLiteral("VODA1")).toDouble();
    s.voda2 = query.value(QStringLiteral("VODA2")).toDouble();
    s.dsus = query.value(QStringLiteral("DSUS")).toDouble();
    s.rab = query.value(QStringLiteral("RAB")).toInt();
    s.rn = query.value(QStringLiteral("RN")).toInt();
    s.requestedPlsz = OptionalNumber(query.value(QStringLiteral("_PLSZ")));
    s.requestedUrnsz = OptionalNumber(query.value(QStringLiteral("_URNSZ")));
    s.tnk1 = query.value(QStringLiteral("TNK1")).toDouble();
    s.g1t1 = query.value(QStringLiteral("G_1T1")).toDouble();
    s.bkk1 = query.value(QStringLiteral("BKK1")).toInt();
    *sample = s;
    return true;
}

bool PlantWriter::ReadLimits(PlantLimits *limits)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("select ConstName, ConstVal from setup")))
        return Fail(query.lastError().text());
    while (query.next()) {
        // A NULL ConstVal is skipped, so that limit keeps the value it already had.
        if (!query.value(1).isNull())
            limits->Set(query.value(0).toString(), query.value(1).toDouble());
    }
    return true;
}

bool PlantWriter::TakeRequests(QList<SetPointRequest> *requests)
{
    requests->clear();
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("select Id, UserName, _PLSZ, _URNSZ from control_vector "
                                   "where Handled = 0 order by Id limit %1")
                        .arg(kRequestsPerRead)))
        return Fail(query.lastError().text());
    QStringList ids;
    while (query.next()) {
        SetPointRequest request;
        request.id = query.value(0).toLongLong();
        request.userName = query.value(1).toString();
        request.plsz = OptionalNumber(query.value(2));
        request.urnsz = OptionalNumber(query.value(3));
        requests->append(request);
        ids.append(QString::number(request.id));
    }
    if (ids.isEmpty())
        return true;
    // All rows just read are marked handled in one update. If that fails, the list is emptied so
    // the caller applies nothing, and the rows remain Handled = 0 to be read again.
    if (!Run(
            QStringLiteral("update control_vector set Handled = 1 where Id in (%1)").arg(ids.join(QLatin1Char(','))))) {
        requests->clear();
        return false;
    }
    return true;
}

bool PlantWriter::WriteSamples(const QList<PlantSample> &samples)
{
    static const QString head =
        QStringLiteral("insert into pu_data (RecMoment, PLS, PLSZ, URNS, URNSZ, URKS, VODA1, VODA2, DSUS, "
                       "RAB, RN, _PLSZ, _URNSZ, TNK1, G_1T1, BKK1) values ");
    // Each chunk is its own statement. A failure stops the loop, but chunks already sent are kept
    // unless the caller rolls back.
    for (qsizetype first = 0; first < samples.size(); first += kRowsPerStatement) {
        QStringList rows;
        const qsizetype last = std::min(samples.size(), first + kRowsPerStatement);
        for (qsizetype i = first; i < last; ++i)
            rows.append(SampleValues(samples[i]));
        if (!Run(head + rows.join(QLatin1Char(','))))
            return false;
    }
    return true;
}

bool PlantWriter::WriteEvents(const QList<PlantEvent> &events)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    for (qsizetype first = 0; first < events.size(); first += kEventsPerStatement) {
        const qsizetype last = std::min(events.size(), first + kEventsPerStatement);
        QStringList placeholders;
        for (qsizetype i = first; i < last; ++i)
            placeholders.append(QStringLiteral("(?, ?, ?)"));
        QSqlQuery query(db);
        query.prepare(QStringLiteral("insert into control_log (RecMoment, NPP, MessageText) values ")
                      + placeholders.join(QLatin1Char(',')));
        // NPP is counted locally and stored only after the insert succeeds. A failed chunk
        // therefore does not advance m_nextNpp, and the next attempt reuses the same numbers.
        qint64 npp = m_nextNpp;
        for (qsizetype i = first; i < last; ++i) {
            query.addBindValue(SqlMoment(events[i].moment));
            query.addBindValue(npp++);
            query.addBindValue(events[i].text.left(kMessageLength));
        }
        if (!query.exec())
            return Fail(query.lastError().text());
        m_nextNpp = npp;
    }
    return true;
}

bool PlantWriter::WriteHeartbeat(const QDateTime &moment)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Upserts the single row with Id 1, so the table always holds just the latest moment.
    query.prepare(QStringLiteral("insert into last_state (Id, RecMoment) values (1, ?) "
                                 "on duplicate key update RecMoment = values(RecMoment)"));
    query.addBindValue(SqlMoment(moment));
    if (!query.exec())
        return Fail(query.lastError().text());
    return true;
}

bool PlantWriter::Begin()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // Fail records the driver's message and returns false, so a failed transaction start yields
    // false with the reason kept.
    return db.transaction() || Fail(db.lastError().text());
}

bool PlantWriter::Commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return db.commit() || Fail(db.lastError().text());
}

void PlantWriter::Rollback()
{
    // A failed rollback is not reported.
    QSqlDatabase::database(m_connectionName, false).rollback();
}

bool PlantWriter::Run(const QString &statement)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(statement))
        return Fail(query.lastError().text());
    return true;
}

bool PlantWriter::Fail(const QString &error)
{
    // Keeps only the latest error text. Returning false lets callers write return Fail(...).
    m_error = error;
    return false;
}
