// SPDX-License-Identifier: MIT
// Runs the plantsim program against the test server: backfill, schema creation, the
// live mode at high speed with set-point requests, and a server that goes away.
#include "testdatabase.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {
// HM_BINARY_DIR is a string macro joined to the literal at compile time.
const char *const kProgram = HM_BINARY_DIR "/bin/plantsim";
// The limit for every QTRY wait on the running program.
constexpr int kWaitMs = 30000;

// Returns the first column of the first row. A failed statement or an empty result ends the whole
// test program through qFatal, with the statement printed.
QVariant Scalar(const QString &statement)
{
    QSqlQuery query(TestDatabase::Admin());
    if (!query.exec(statement) || !query.next())
        qFatal("query failed: %s\n%s", qPrintable(query.lastError().text()), qPrintable(statement));
    return query.value(0);
}

// The argument is appended to "select count(*) from ", so callers can pass a table with a where
// clause, such as "pu_data where _PLSZ = 1480".
qint64 Count(const QString &from)
{
    return Scalar(QStringLiteral("select count(*) from ") + from).toLongLong();
}

QList<QDateTime> RowMoments()
{
    QList<QDateTime> moments;
    QSqlQuery query(TestDatabase::Admin());
    // The result of exec is not checked; a failed query leaves the list empty, which
    // OneRowPerMinute rejects.
    query.exec(QStringLiteral("select RecMoment from pu_data order by RecMoment"));
    while (query.next())
        moments.append(query.value(0).toDateTime());
    return moments;
}

// Every row one minute after the one before it: no gap, no duplicate.
bool OneRowPerMinute(const QList<QDateTime> &moments)
{
    // 10:00, 10:01, 10:03 fails at the 120 s step, and a duplicate minute fails at 0 s.
    for (int i = 1; i < moments.size(); ++i) {
        if (moments[i - 1].secsTo(moments[i]) != 60)
            return false;
    }
    // No rows count as failure; a single row passes.
    return !moments.isEmpty();
}

QStringList LogTexts()
{
    QStringList texts;
    QSqlQuery query(TestDatabase::Admin());
    // NPP breaks ties inside a minute, so entries logged in the same minute keep their order.
    query.exec(QStringLiteral("select MessageText from control_log order by RecMoment, NPP"));
    while (query.next())
        texts.append(query.value(0).toString());
    return texts;
}

// Age of the heartbeat against this machine's clock, as the station judges it.
qint64 HeartbeatAgeSeconds()
{
    const QVariant moment = Scalar(QStringLiteral("select max(RecMoment) from last_state"));
    // An empty table gives an age of 1000000 s, so any freshness check fails. A heartbeat in the
    // past gives a positive age.
    return moment.isNull() ? 1000000 : moment.toDateTime().secsTo(QDateTime::currentDateTime());
}

// Waits up to two minutes. A timeout or a crash returns -1; otherwise it returns the exit code.
// The program's output is forwarded into the test log.
int RunToEnd(const QStringList &arguments,
             TestDatabase::SimulatorAccount account = TestDatabase::SimulatorAccount::ControlServer)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    TestDatabase::StartSimulator(process, arguments, account);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// The program in live mode, stopped with SIGTERM when the test is done with it.
class LiveSimulator
{
public:
    // Always prepends --live to the given arguments.
    explicit LiveSimulator(const QStringList &arguments)
    {
        TestDatabase::StartSimulator(m_process, QStringList{QStringLiteral("--live")} + arguments);
    }
    // Kills a program still running, as when a failed check returns before StopCleanly.
    ~LiveSimulator()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Only the Running state counts; a process still starting reports false.
    bool IsRunning() const { return m_process.state() == QProcess::Running; }
    // SIGTERM; true when the program ended by itself with exit code 0.
    bool StopCleanly()
    {
        // terminate sends SIGTERM on Unix; up to 10 s are allowed for a normal exit with code 0.
        m_process.terminate();
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }
    // Returns the standard error buffered since the last read; here the channels are not
    // forwarded, so the text stays readable.
    QString Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};
}

class tst_PlantSimDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void backfillWritesDaysOfMinutesOnce();
    void createSchemaKeepsEditedConstants();
    void liveRowsFollowRequests();
    void survivesServerRestart();
};

void tst_PlantSimDb::initTestCase()
{
    if (!TestDatabase::Available())
        QSKIP("no test database server (HM_TEST_DB_PORT unset)");
    QVERIFY2(QFile::exists(QLatin1String(kProgram)), kProgram);
}

void tst_PlantSimDb::init()
{
    // Every test starts from a freshly reset database.
    TestDatabase::Reset();
}

void tst_PlantSimDb::backfillWritesDaysOfMinutesOnce()
{
    // before and after bracket the run, so the last row's minute can be checked against the time
    // of the run.
    const QDateTime before = QDateTime::currentDateTime();
    QCOMPARE(RunToEnd({QStringLiteral("--backfill-days"), QStringLiteral("2"), QStringLiteral("--seed"),
                       QStringLiteral("3")}),
             0);
    const QDateTime after = QDateTime::currentDateTime();

    QList<QDateTime> moments = RowMoments();
    // Two days of minutes make 2880 rows.
    QCOMPARE(moments.size(), 2 * 1440);
    QVERIFY(OneRowPerMinute(moments));
    // The last row is the minute in which the backfill ran.
    QVERIFY(moments.last().secsTo(before) < 60);
    QVERIFY(moments.last() <= after);
    QCOMPARE(moments.last().time().second(), 0);

    // The event log: starts, stops and the rest, numbered in order, Russian intact.
    QVERIFY(Count(QStringLiteral("control_log")) > 10);
    // Zero difference means no two log entries share an NPP.
    QCOMPARE(Scalar(QStringLiteral("select count(distinct NPP) - count(*) from control_log")).toInt(), 0);
    QVERIFY(LogTexts().contains(QStringLiteral("Пуск гидроциклона")));
    QVERIFY(LogTexts().contains(QStringLiteral("Останов гидроциклона")));
    // Every log entry falls within the span of the written rows.
    QCOMPARE(Scalar(QStringLiteral("select count(*) from control_log where RecMoment < '%1' "
                                   "or RecMoment > '%2'")
                        .arg(moments.first().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                             moments.last().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))))
                 .toInt(),
             0);
    // The coal weighed adds up to the feed rate (tenths of a tonne per minute).
    const double weighed = Scalar(QStringLiteral("select sum(G_1T1) * 0.1 from pu_data")).toDouble();
    const double fed = Scalar(QStringLiteral("select sum(TNK1) / 60 from pu_data")).toDouble();
    // Within 2% of the fed tonnage.
    QVERIFY(weighed > 0 && std::abs(weighed - fed) < 0.02 * fed);

    // A second run fills only the minutes since the first one.
    const qint64 logRows = Count(QStringLiteral("control_log"));
    // The second run gets no seed; rows already present stay as they are.
    QCOMPARE(RunToEnd({QStringLiteral("--backfill-days"), QStringLiteral("2")}), 0);
    moments = RowMoments();
    // At most two extra rows, for the minutes that passed between the two runs.
    QVERIFY(moments.size() >= 2 * 1440 && moments.size() <= 2 * 1440 + 2);
    QVERIFY(OneRowPerMinute(moments));
    // Fewer than five log entries for those few minutes.
    QVERIFY(Count(QStringLiteral("control_log")) - logRows < 5);
}

void tst_PlantSimDb::createSchemaKeepsEditedConstants()
{
    // With both tables dropped, --create-schema run as administrator must recreate them: an empty
    // control_log and setup filled with defaults such as 40 for PLS_DOPUSK.
    TestDatabase::Exec(QStringLiteral("drop table setup"));
    TestDatabase::Exec(QStringLiteral("drop table control_log"));
    QCOMPARE(RunToEnd({QStringLiteral("--create-schema")}, TestDatabase::SimulatorAccount::Administrator), 0);
    QCOMPARE(Count(QStringLiteral("control_log")), 0);
    QCOMPARE(Scalar(QStringLiteral("select ConstVal from setup where ConstName = 'PLS_DOPUSK'")).toDouble(), 40.0);
    QVERIFY(Scalar(QStringLiteral("select Comment from setup where ConstName = 'URNS_MAX'"))
                .toString()
                .startsWith(QStringLiteral("Высокий уровень в сборнике НС")));

    // An edited constant must survive a second schema run, and a deleted one must be restored
    // exactly once.
    TestDatabase::Exec(QStringLiteral("update setup set ConstVal = 25 where ConstName = 'PLS_DOPUSK'"));
    TestDatabase::Exec(QStringLiteral("delete from setup where ConstName = 'TNK1_NOM'"));
    QCOMPARE(RunToEnd({QStringLiteral("--create-schema")}, TestDatabase::SimulatorAccount::Administrator), 0);
    QCOMPARE(Scalar(QStringLiteral("select ConstVal from setup where ConstName = 'PLS_DOPUSK'")).toDouble(), 25.0);
    QCOMPARE(Count(QStringLiteral("setup where ConstName = 'TNK1_NOM'")), 1);
    // Creating the schema writes no pu_data rows.
    QCOMPARE(Count(QStringLiteral("pu_data")), 0);
}

void tst_PlantSimDb::liveRowsFollowRequests()
{
    // 600 times real time: a simulated minute every tenth of a second.
    LiveSimulator simulator(
        {QStringLiteral("--speed"), QStringLiteral("600"), QStringLiteral("--seed"), QStringLiteral("11")});
    QTRY_VERIFY_WITH_TIMEOUT(Count(QStringLiteral("pu_data")) >= 5, kWaitMs);
    QVERIFY(HeartbeatAgeSeconds() <= 5);
    // Before any request the newest row carries the default PLSZ of 1500.
    QCOMPARE(Scalar(QStringLiteral("select PLSZ from pu_data order by RecMoment desc limit 1")).toDouble(), 1500.0);

    // The requests exactly as the station inserts them.
    TestDatabase::Exec(QStringLiteral("insert into control_vector\r\n( RecMoment, UserName, _PLSZ )\r\n"
                                      "VALUES ( Now(), USER(), 1480 ) "));
    // Exactly one row may carry the request; it is not repeated in later rows.
    QTRY_VERIFY_WITH_TIMEOUT(Count(QStringLiteral("pu_data where _PLSZ = 1480")) == 1, kWaitMs);
    TestDatabase::Exec(QStringLiteral("insert into control_vector\r\n( RecMoment, UserName, _URNSZ )\r\n"
                                      "VALUES ( Now(), USER(), 58 ) "));
    TestDatabase::Exec(QStringLiteral("insert into control_vector\r\n( RecMoment, UserName, _PLSZ )\r\n"
                                      "VALUES ( Now(), USER(), 9999 ) "));
    // Handled = 0 rows vanish only once the program has taken every request, including the refused
    // one.
    QTRY_VERIFY_WITH_TIMEOUT(Count(QStringLiteral("control_vector where Handled = 0")) == 0, kWaitMs);
    const qint64 rowsAfterRequests = Count(QStringLiteral("pu_data"));
    // Five more rows confirm that writing goes on after the requests.
    QTRY_VERIFY_WITH_TIMEOUT(Count(QStringLiteral("pu_data")) >= rowsAfterRequests + 5, kWaitMs);
    QVERIFY(HeartbeatAgeSeconds() <= 5);
    QVERIFY(simulator.StopCleanly());

    QVERIFY(OneRowPerMinute(RowMoments()));
    // The density request: the set value changes exactly in the row that carries it.
    const QDateTime requested = Scalar(QStringLiteral("select RecMoment from pu_data where _PLSZ = 1480")).toDateTime();
    const QString at = requested.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // PLSZ is 1500 in every row before the request row and 1480 from that row on.
    QCOMPARE(Count(QStringLiteral("pu_data where RecMoment < '%1' and PLSZ <> 1500").arg(at)), 0);
    QCOMPARE(Count(QStringLiteral("pu_data where RecMoment >= '%1' and PLSZ <> 1480").arg(at)), 0);
    QVERIFY(Count(QStringLiteral("pu_data where RecMoment > '%1'").arg(at)) >= 5);
    // The level request went through; the absurd density was refused and shown as asked.
    QCOMPARE(Count(QStringLiteral("pu_data where _URNSZ = 58 and URNSZ = 58")), 1);
    // The refused 9999 still appears as the asked value, while the value in force stays 1480.
    QCOMPARE(Count(QStringLiteral("pu_data where _PLSZ = 9999 and PLSZ = 1480")), 1);

    // The account is whatever USER() gave on the server, taken from the requests themselves.
    const QString account = Scalar(QStringLiteral("select min(UserName) from control_vector")).toString();
    QVERIFY(!account.isEmpty());
    const QStringList log = LogTexts();
    QVERIFY2(log.contains(QStringLiteral("Задание плотности суспензии 1480 кг/м3 принято от ") + account),
             qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(log.contains(QStringLiteral("Задание уровня в сборнике НС 58 % принято от ") + account));
    QVERIFY(log.contains(QStringLiteral("Задание плотности суспензии 9999 кг/м3 от %1 отклонено: "
                                        "допустимо от 1350 до 1700 кг/м3")
                             .arg(account)));
    // The first and last entries need the clean SIGTERM stop above, so the program could log its
    // own shutdown.
    QCOMPARE(log.first(), QStringLiteral("Сервер управления запущен"));
    QCOMPARE(log.last(), QStringLiteral("Сервер управления остановлен"));
}

void tst_PlantSimDb::survivesServerRestart()
{
    // 300 times real time: a simulated minute every fifth of a second.
    LiveSimulator simulator({QStringLiteral("--speed"), QStringLiteral("300")});
    QTRY_VERIFY_WITH_TIMEOUT(Count(QStringLiteral("pu_data")) >= 3, kWaitMs);

    // The server stays down for 3 s; the program must still be running afterwards, not exit.
    QVERIFY(TestDatabase::StopServer());
    QTest::qWait(3000);
    QVERIFY(simulator.IsRunning());
    QVERIFY(TestDatabase::StartServer());
    // Counts from after the restart, so the ten new rows prove writing resumed.
    const qint64 rowsAfterRestart = Count(QStringLiteral("pu_data"));
    QTRY_VERIFY_WITH_TIMEOUT(Count(QStringLiteral("pu_data")) >= rowsAfterRestart + 10, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(HeartbeatAgeSeconds() <= 2, kWaitMs);
    QVERIFY(simulator.StopCleanly());

    // The minutes made while the server was away were written once it was back.
    QVERIFY(OneRowPerMinute(RowMoments()));
    QVERIFY(LogTexts().contains(QStringLiteral("Связь с базой данных восстановлена")));
    const QString errors = simulator.Errors();
    // Either message is accepted, depending on how the program notices the lost server.
    QVERIFY2(errors.contains(QStringLiteral("connection lost")) || errors.contains(QStringLiteral("not reachable")),
             qPrintable(errors));
    QVERIFY(errors.contains(QStringLiteral("database connection restored")));
}

QTEST_GUILESS_MAIN(tst_PlantSimDb)
#include "tst_plantsim_db.moc"
