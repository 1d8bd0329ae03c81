// SPDX-License-Identifier: MIT
#include "testdatabase.h"

#include "plantdata/plantgateway.h"
#include "shell/scramble.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <signal.h>

namespace {
// The connection is registered under this name, so every call to Admin shares one administrator
// connection.
const char *const kAdminConnection = "hm_test_admin";
}

bool TestDatabase::Available()
{
    // Only the port variable decides availability; the other variables are not checked here.
    return qEnvironmentVariableIsSet("HM_TEST_DB_PORT");
}

QString TestDatabase::Host()
{
    const QString host = qEnvironmentVariable("HM_TEST_DB_HOST");
    // An unset or empty variable falls back to the local loopback address.
    return host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
}

int TestDatabase::Port()
{
    // An unset or non-numeric variable gives 0.
    return qEnvironmentVariableIntValue("HM_TEST_DB_PORT");
}

QString TestDatabase::HostWithPort()
{
    return Host() + QLatin1Char(':') + QString::number(Port());
}

QString TestDatabase::DataDir()
{
    return qEnvironmentVariable("HM_TEST_DB_DIR");
}

QString TestDatabase::OperatorLogin()
{
    return qEnvironmentVariable("HM_TEST_DB_OPERATOR");
}

QString TestDatabase::OperatorPassword()
{
    return qEnvironmentVariable("HM_TEST_DB_OPERATOR_PASSWORD");
}

QString TestDatabase::ControlLogin()
{
    return qEnvironmentVariable("HM_TEST_DB_CONTROL");
}

QString TestDatabase::ControlPassword()
{
    return qEnvironmentVariable("HM_TEST_DB_CONTROL_PASSWORD");
}

ConnectionParams TestDatabase::Params()
{
    ConnectionParams params;
    // The port travels inside HostName as host:port, not as a parameter of its own.
    SetConnectionParam(QStringLiteral("HostName"), HostWithPort(), params);
    SetConnectionParam(QStringLiteral("User_Name"), OperatorLogin(), params);
    SetConnectionParam(QStringLiteral("Password"), OperatorPassword(), params);
    return params;
}

QByteArray TestDatabase::ConfigSection(const QString &hostWithPort)
{
    // The section holds the operator's login and the scrambled password, with SavePassword=1, one
    // key per line.
    return "[MySQL]\nComp=" + hostWithPort.toUtf8() + "\nLogin=" + OperatorLogin().toUtf8()
           + "\nSavePassword=1\nPassword=" + Scramble(OperatorPassword().toUtf8()).toUtf8() + '\n';
}

bool TestDatabase::OpenGateway(PlantGateway &gateway)
{
    gateway.Open(Params());
    // False when no connection comes within ten seconds.
    return QTest::qWaitFor([&gateway] { return gateway.Connected(); }, 10000);
}

QSqlDatabase TestDatabase::Admin()
{
    if (QSqlDatabase::contains(kAdminConnection)) {
        QSqlDatabase db = QSqlDatabase::database(kAdminConnection, false);
        // The "select 1" probe catches a connection the server dropped, for example after a stop;
        // the reopen is not checked, and the connection is returned either way.
        if (!db.isOpen() || !QSqlQuery(QStringLiteral("select 1"), db).isActive()) {
            db.close();
            db.open();
        }
        return db;
    }
    // On the first call, failing to open ends the whole test process.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kAdminConnection);
    ReachAsAdministrator(db);
    db.setDatabaseName(QStringLiteral("zelmar"));
    if (!db.open())
        qFatal("test database not reachable: %s", qPrintable(db.lastError().text()));
    return db;
}

void TestDatabase::ReachAsAdministrator(QSqlDatabase &database)
{
    // With "localhost" and UNIX_SOCKET, the MySQL client goes through the socket instead of TCP,
    // giving up after 3 seconds.
    database.setHostName(QStringLiteral("localhost"));
    database.setUserName(qEnvironmentVariable("HM_TEST_DB_ADMIN"));
    database.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3;UNIX_SOCKET=")
                               + qEnvironmentVariable("HM_TEST_DB_SOCKET"));
}

void TestDatabase::StartSimulator(QProcess &process, const QStringList &arguments, SimulatorAccount account)
{
    QStringList server;
    // The administrator reaches the server through the socket; the control account goes over TCP,
    // with its password passed in the environment rather than on the command line.
    if (account == SimulatorAccount::Administrator) {
        server = {QStringLiteral("--socket"), qEnvironmentVariable("HM_TEST_DB_SOCKET"), QStringLiteral("--user"),
                  qEnvironmentVariable("HM_TEST_DB_ADMIN")};
    } else {
        server = {QStringLiteral("--host"), Host(),        QStringLiteral("--port"), QString::number(Port()),
                  QStringLiteral("--user"), ControlLogin()};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PLANTSIM_PASSWORD"), ControlPassword());
        process.setProcessEnvironment(environment);
    }
    // The server options come before the caller's arguments.
    process.start(QStringLiteral(HM_BINARY_DIR "/bin/plantsim"), server + arguments);
}

void TestDatabase::Exec(const QString &statement)
{
    QSqlQuery query(Admin());
    // Any failed statement aborts the test run, showing the error and the statement.
    if (!query.exec(statement))
        qFatal("test statement failed: %s\n%s", qPrintable(query.lastError().text()), qPrintable(statement));
}

void TestDatabase::Reset()
{
    // The same five tables are emptied on every call.
    for (const char *table : {"pu_data", "last_state", "control_vector", "control_log", "setup"})
        Exec(QStringLiteral("truncate table %1").arg(QLatin1String(table)));
}

namespace {
bool RunDbServerScript(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(HM_SOURCE_DIR "/scripts/dbserver"), arguments);
    // False when the script runs longer than a minute or exits with a nonzero code; its error
    // output goes to the test's own.
    return process.waitForFinished(60000) && process.exitCode() == 0;
}
}

bool TestDatabase::StopServer()
{
    return RunDbServerScript({QStringLiteral("stop"), DataDir()});
}

bool TestDatabase::StartServer()
{
    return RunDbServerScript({QStringLiteral("start"), DataDir(), QString::number(Port())});
}

namespace {
bool SignalServer(int signal)
{
    QFile pidFile(TestDatabase::DataDir() + QStringLiteral("/mysqld.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    // An empty or non-numeric pid file reads as 0, and the pid > 0 check rejects it.
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
    return pid > 0 && ::kill(pid, signal) == 0;
}
}

bool TestDatabase::PauseServer()
{
    // SIGSTOP freezes the server process without closing its sockets, so clients stall until
    // ResumeServer sends SIGCONT.
    return SignalServer(SIGSTOP);
}

bool TestDatabase::ResumeServer()
{
    return SignalServer(SIGCONT);
}
