// SPDX-License-Identifier: MIT
// One connection of the station over the test server, as the operator's account: the
// live reading reads the newest row in plain statements, with nothing prepared on the
// server; a read on a connection the server killed opens it anew; statements read
// together in one round trip.
#include "plantdata/dbconnection.h"
#include "plantdata/livereading.h"
#include "plantdata/plantstatements.h"
#include "plantdata/rowtable.h"
#include "testdatabase.h"

#include <QtTest>

namespace {
const DbTimeouts kTimeouts{3, 5, 5, 5};

// The value of one of the connection's own session counters.
int SessionCounter(DbConnection &connection, const QString &name)
{
    RowTable rows;
    QString error;
    if (!connection.Read(QStringLiteral("show session status like '%1'").arg(name), &rows, &error)
        || rows.RowCount() != 1)
        return -1;
    return int(rows.Number(0, 1));
}

// The tank level of the process row at `moment`, read with the live refresh's statement;
// -1 when the read fails or finds no row.
double LevelAt(DbConnection &connection, const QString &moment, QString *error)
{
    RowTable rows;
    const QDateTime at = QDateTime::fromString(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!connection.Read(PlantStatements::NewestRow(at), &rows, error) || rows.RowCount() != 1)
        return -1;
    return rows.Number(0, rows.ColumnIndex(QStringLiteral("URKS")));
}
}

class tst_DbConnectionDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!TestDatabase::Available())
            QSKIP("no test database server (HM_TEST_DB_PORT unset)");
    }

    void init()
    {
        TestDatabase::Reset();
        for (int minute = 0; minute < 3; ++minute)
            TestDatabase::Exec(QStringLiteral("insert into pu_data (RecMoment, URKS) values "
                                              "('2024-03-01 10:0%1:00', %2)")
                                   .arg(minute)
                                   .arg(40 + minute));
    }

    // The refresh every second: the heartbeat and the newest moment in one request, the
    // newest row in another, neither prepared (a prepared statement costs the server
    // and the network a reset and an execution each time).
    void liveReadingPreparesNothing()
    {
        TestDatabase::Exec(QStringLiteral("insert into last_state (Id, RecMoment) values (1, '2024-03-01 10:02:30')"));
        DbConnection connection(QStringLiteral("test"), kTimeouts);
        connection.SetParams(TestDatabase::Params());
        const QStringList counters{QStringLiteral("Com_stmt_prepare"), QStringLiteral("Com_stmt_reset"),
                                   QStringLiteral("Com_stmt_execute")};
        QList<int> before;
        for (const QString &counter : counters)
            before.append(SessionCounter(connection, counter));
        QVERIFY(!before.contains(-1));
        for (int i = 0; i < 3; ++i) {
            const LiveReading reading = LiveReading::Read(connection);
            QVERIFY2(reading.Ok(), qPrintable(reading.error));
            QVERIFY(reading.hasRow);
            QCOMPARE(reading.heartbeat, QDateTime(QDate(2024, 3, 1), QTime(10, 2, 30)));
            QCOMPARE(reading.values[size_t(ProcessValue::URKS)], 42.0);
        }
        for (qsizetype i = 0; i < counters.size(); ++i)
            QCOMPARE(SessionCounter(connection, counters[i]), before[i]);
        QString error;
        QCOMPARE(LevelAt(connection, QStringLiteral("2024-03-01 10:01:00"), &error), 41.0);
        QCOMPARE(LevelAt(connection, QStringLiteral("2024-03-01 11:00:00"), &error), -1.0);   // no such row
    }

    void readOnAKilledConnectionOpensItAnew()
    {
        DbConnection connection(QStringLiteral("test"), kTimeouts);
        connection.SetParams(TestDatabase::Params());
        QString error;
        QCOMPARE(LevelAt(connection, QStringLiteral("2024-03-01 10:00:00"), &error), 40.0);
        RowTable rows;
        QVERIFY2(connection.Read(QStringLiteral("select connection_id()"), &rows, &error), qPrintable(error));
        TestDatabase::Exec(QStringLiteral("kill connection %1").arg(qint64(rows.Number(0, 0))));
        QCOMPARE(LevelAt(connection, QStringLiteral("2024-03-01 10:01:00"), &error), 41.0);
    }

    // Statements read together: the rows of each in order; a failing one ends the run,
    // those before it stand, and the connection serves the next statement.
    void statementsReadTogether_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<int>("results");
        const QString newest = QStringLiteral("select max(RecMoment) MaxTime from pu_data");
        QTest::newRow("all read") << QStringList{QStringLiteral("select 7 seven"), newest} << 2;
        QTest::newRow("the first fails") << QStringList{QStringLiteral("select hm_none from pu_data"), newest} << 0;
        QTest::newRow("the second fails")
            << QStringList{newest, QStringLiteral("select hm_none from pu_data"), QStringLiteral("select 7")} << 1;
    }
    void statementsReadTogether()
    {
        QFETCH(QStringList, statements);
        QFETCH(int, results);
        DbConnection connection(QStringLiteral("test"), kTimeouts);
        connection.SetParams(TestDatabase::Params());
        QList<RowTable> read;
        QString error;
        QCOMPARE(connection.ReadAll(statements, &read, &error), results == statements.size());
        QCOMPARE(read.size(), results);
        if (results < statements.size())
            QVERIFY2(error.contains(QStringLiteral("hm_none")), qPrintable(error));
        for (int i = 0; i < results; ++i) {
            QCOMPARE(read[i].RowCount(), 1);
            if (statements[i].contains(QStringLiteral("MaxTime")))
                QCOMPARE(read[i].Moment(0, 0), QDateTime(QDate(2024, 3, 1), QTime(10, 2)));
            else
                QCOMPARE(read[i].Number(0, 0), 7.0);
        }
        QCOMPARE(LevelAt(connection, QStringLiteral("2024-03-01 10:01:00"), &error), 41.0);
    }

    void statementsReadTogetherOnAKilledConnection()
    {
        DbConnection connection(QStringLiteral("test"), kTimeouts);
        connection.SetParams(TestDatabase::Params());
        RowTable rows;
        QString error;
        QVERIFY2(connection.Read(QStringLiteral("select connection_id()"), &rows, &error), qPrintable(error));
        TestDatabase::Exec(QStringLiteral("kill connection %1").arg(qint64(rows.Number(0, 0))));
        QList<RowTable> read;
        QVERIFY2(connection.ReadAll({QStringLiteral("select 7"), QStringLiteral("select 8")}, &read, &error),
                 qPrintable(error));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[1].Number(0, 0), 8.0);
    }
};

QTEST_GUILESS_MAIN(tst_DbConnectionDb)
#include "tst_dbconnection_db.moc"
