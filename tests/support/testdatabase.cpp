// SPDX-License-Identifier: MIT
#include "testdatabase.h"

#include "plantdata/plantgateway.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <signal.h>

namespace {
const char *const kAdminConnection = "hm_test_admin";
}

bool TestDatabase::Available()
{
    return qEnvironmentVariableIsSet("HM_TEST_DB_PORT");
}

QString TestDatabase::Host()
{
    const QString host = qEnvironmentVariable("HM_TEST_DB_HOST");
    return host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
}

int TestDatabase::Port()
{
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

ConnectionParams TestDatabase::Params()
{
    ConnectionParams params;
    SetConnectionParam(QStringLiteral("HostName"), HostWithPort(), params);
    SetConnectionParam(QStringLiteral("User_Name"), QStringLiteral("root"), params);
    SetConnectionParam(QStringLiteral("Password"), QString(), params);
    return params;
}

bool TestDatabase::OpenGateway(PlantGateway &gateway)
{
    gateway.Open(Params());
    return QTest::qWaitFor([&gateway] { return gateway.Connected(); }, 10000);
}

QSqlDatabase TestDatabase::Admin()
{
    if (QSqlDatabase::contains(kAdminConnection)) {
        QSqlDatabase db = QSqlDatabase::database(kAdminConnection, false);
        if (!db.isOpen() || !QSqlQuery(QStringLiteral("select 1"), db).isActive()) {
            db.close();
            db.open();
        }
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kAdminConnection);
    db.setHostName(Host());
    db.setPort(Port());
    db.setUserName(QStringLiteral("root"));
    db.setDatabaseName(QStringLiteral("zelmar"));
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3"));
    if (!db.open())
        qFatal("test database not reachable: %s", qPrintable(db.lastError().text()));
    return db;
}

void TestDatabase::Exec(const QString &statement)
{
    QSqlQuery query(Admin());
    if (!query.exec(statement))
        qFatal("test statement failed: %s\n%s", qPrintable(query.lastError().text()), qPrintable(statement));
}

void TestDatabase::Reset()
{
    for (const char *table : {"pu_data", "last_state", "control_vector", "control_log", "setup"})
        Exec(QStringLiteral("truncate table %1").arg(QLatin1String(table)));
}

namespace {
bool RunDbServerScript(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(HM_SOURCE_DIR "/scripts/dbserver"), arguments);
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
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
    return pid > 0 && ::kill(pid, signal) == 0;
}
}

bool TestDatabase::PauseServer()
{
    return SignalServer(SIGSTOP);
}

bool TestDatabase::ResumeServer()
{
    return SignalServer(SIGCONT);
}
