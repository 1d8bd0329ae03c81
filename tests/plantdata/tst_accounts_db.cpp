// SPDX-License-Identifier: MIT
// The accounts of the test server, made by scripts/dbserver from db/accounts.sql: the
// operator's account may run the station's statements and nothing that writes the
// control server's tables, forges a request's state, changes the schema or reaches the
// server's files; the control server's account may write its tables and nothing of the
// operator's. Nobody logs in over TCP as root or without a password, and the folder with
// the server's socket is its owner's alone. The station's own work as the operator's
// account is tested by every *_db test, which fails when it needs a right more.
#include "plantdata/plantstatements.h"
#include "testdatabase.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {
// Stored in the test data as an int, since that is the column's type, and turned back with
// Account(account) in rights().
enum class Account { Operator, ControlServer };

// Refusals for want of a right: database, table, column, global privilege.
bool IsRefusal(const QSqlError &error)
{
    // Compared as strings with the driver's native code, so a statement that fails for any other
    // reason, such as a syntax error or an unknown table, is not taken as a refusal and fails its
    // row.
    static const QStringList codes = {QStringLiteral("1044"), QStringLiteral("1142"), QStringLiteral("1143"),
                                      QStringLiteral("1227"), QStringLiteral("1045")};
    return codes.contains(error.nativeErrorCode());
}

// A connection over TCP as the given user; open or not, with its error.
QSqlDatabase Connect(const QString &name, const QString &user, const QString &password)
{
    // Reuses the named connection when it exists, without opening it, so repeated calls
    // reconfigure one handle per name instead of adding a new connection each time.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    // Closed before the new user and password are set, so open() below logs in again with them
    // instead of keeping an earlier session.
    db.close();
    db.setHostName(TestDatabase::Host());
    db.setPort(TestDatabase::Port());
    db.setUserName(user);
    db.setPassword(password);
    // A three-second connect timeout keeps an unreachable server or a refused login from stalling
    // a test row.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3"));
    // The result of open() is not checked here; callers read isOpen() and lastError() on the
    // returned handle.
    db.open();
    return db;
}

// Each account has its own connection name, "operator" or "control", so the two sessions never
// share a handle; every call logs in anew through Connect.
QSqlDatabase Session(Account account)
{
    if (account == Account::Operator)
        return Connect(QStringLiteral("operator"), TestDatabase::OperatorLogin(), TestDatabase::OperatorPassword());
    return Connect(QStringLiteral("control"), TestDatabase::ControlLogin(), TestDatabase::ControlPassword());
}
}

class tst_AccountsDb : public QObject
{
    Q_OBJECT

private slots:
    // Skipping here skips every test function of the class when no test server is configured.
    void initTestCase()
    {
        if (!TestDatabase::Available())
            QSKIP("no test database server (HM_TEST_DB_PORT unset)");
    }
    // QtTest calls this before each test function and each data row, so every statement of
    // rights() meets the database as TestDatabase::Reset leaves it.
    void init() { TestDatabase::Reset(); }

    // Each row names an account, a statement, its bindings (empty means a plain exec) and whether
    // the server must run it; a refused row must also fail with one of IsRefusal's codes.
    void rights_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantList>("bindings");
        QTest::addColumn<bool>("allowed");

        const int op = int(Account::Operator);
        const int control = int(Account::ControlServer);
        const QVariantList none;
        // The three values ConstantInsert binds; ConstantUpdate takes the same three followed by
        // the key "K1", as the rows below build it.
        const QVariantList constant = {QStringLiteral("K1"), 1.5, QStringLiteral("one")};
        // The operator's kind of request, used below to check that the control server's account
        // may not insert into control_vector.
        const QString request =
            QStringLiteral("insert into control_vector (RecMoment, UserName, _PLSZ) values (now(), 'plant', 1500)");
        // Writing a file through select into outfile must be refused for both accounts.
        const QString outfile = QStringLiteral("select 1 into outfile '%1/rights.txt'").arg(TestDatabase::DataDir());

        // The station's statements.
        QTest::newRow("operator: heartbeat") << op << PlantStatements::Heartbeat() << none << true;
        QTest::newRow("operator: newest row") << op << PlantStatements::NewestMoment() << none << true;
        QTest::newRow("operator: event log") << op << PlantStatements::NewestLogMoment() << none << true;
        QTest::newRow("operator: constants") << op << PlantStatements::Constants() << none << true;
        QTest::newRow("operator: density request")
            << op << PlantStatements::SetPointInsert(SetPoint::Density, 1480) << none << true;
        QTest::newRow("operator: level request")
            << op << PlantStatements::SetPointInsert(SetPoint::Level, 55) << none << true;
        QTest::newRow("operator: constant added") << op << PlantStatements::ConstantInsert() << constant << true;
        QTest::newRow("operator: constant changed")
            << op << PlantStatements::ConstantUpdate() << (constant + QVariantList{QStringLiteral("K1")}) << true;
        QTest::newRow("operator: constant deleted")
            << op << PlantStatements::ConstantDelete() << QVariantList{QStringLiteral("K1")} << true;
        // Reading Id and Handled is allowed to the operator, while the rows below refuse it any
        // update of Handled and any delete.
        QTest::newRow("operator: requests taken over")
            << op << QStringLiteral("select Id, Handled from control_vector") << none << true;
        // What only the control server writes, or nobody.
        QTest::newRow("operator: process row")
            << op << QStringLiteral("insert into pu_data (RecMoment, PLS) values (now(), 1500)") << none << false;
        // The operator may not write last_state, so the heartbeat the station reads can only come
        // from the control server's account.
        QTest::newRow("operator: heartbeat written")
            << op << QStringLiteral("update last_state set RecMoment = now()") << none << false;
        QTest::newRow("operator: event") << op
                                         << QStringLiteral(
                                                "insert into control_log (RecMoment, MessageText) values (now(), 'x')")
                                         << none << false;
        QTest::newRow("operator: request marked taken")
            << op << QStringLiteral("update control_vector set Handled = 1") << none << false;
        // Refused while the operator's own request inserts above are allowed; the difference is
        // setting the Handled column.
        QTest::newRow("operator: request made taken")
            << op << QStringLiteral("insert into control_vector (RecMoment, Handled) values (now(), 1)") << none
            << false;
        QTest::newRow("operator: request withdrawn")
            << op << QStringLiteral("delete from control_vector") << none << false;
        QTest::newRow("operator: history deleted") << op << QStringLiteral("delete from pu_data") << none << false;
        QTest::newRow("operator: table dropped") << op << QStringLiteral("drop table setup") << none << false;
        QTest::newRow("operator: table made") << op << QStringLiteral("create table t (i int)") << none << false;
        QTest::newRow("operator: accounts read")
            << op << QStringLiteral("select User from mysql.user") << none << false;
        QTest::newRow("operator: file written") << op << outfile << none << false;

        // The control server's work, as the simulator does it.
        QTest::newRow("control: process row")
            << control << QStringLiteral("insert into pu_data (RecMoment, PLS) values (now(), 1500)") << none << true;
        // An insert with on duplicate key update needs both the insert and the update right on
        // last_state, so this row checks both.
        QTest::newRow("control: heartbeat")
            << control
            << QStringLiteral("insert into last_state (Id, RecMoment) values (1, now()) "
                              "on duplicate key update RecMoment = values(RecMoment)")
            << none << true;
        QTest::newRow("control: event")
            << control << QStringLiteral("insert into control_log (RecMoment, NPP, MessageText) values (now(), 1, 'x')")
            << none << true;
        QTest::newRow("control: constants read")
            << control << QStringLiteral("select ConstName, ConstVal from setup") << none << true;
        // The update succeeds whether or not rows 1 and 2 exist, so the row tests only the right
        // to write Handled.
        QTest::newRow("control: requests taken over")
            << control << QStringLiteral("update control_vector set Handled = 1 where Id in (1, 2)") << none << true;
        // The operator's part, and what nobody does.
        QTest::newRow("control: request made") << control << request << none << false;
        QTest::newRow("control: constant changed")
            << control << PlantStatements::ConstantUpdate() << (constant + QVariantList{QStringLiteral("K1")}) << false;
        QTest::newRow("control: constant added") << control << PlantStatements::ConstantInsert() << constant << false;
        QTest::newRow("control: history rewritten")
            << control << QStringLiteral("update pu_data set PLS = 0") << none << false;
        QTest::newRow("control: history deleted") << control << QStringLiteral("delete from pu_data") << none << false;
        // Refused while the Handled update above is allowed: of a request, the control server may
        // change only that column.
        QTest::newRow("control: request changed")
            << control << QStringLiteral("update control_vector set _PLSZ = 0") << none << false;
        QTest::newRow("control: table dropped") << control << QStringLiteral("drop table pu_data") << none << false;
        QTest::newRow("control: accounts read")
            << control << QStringLiteral("select User from mysql.user") << none << false;
        QTest::newRow("control: file written") << control << outfile << none << false;
    }
    // Logs in as the row's account, selects the zelmar schema and runs the statement plain or
    // prepared; the outcome must equal allowed, and a refused statement must carry a privilege
    // code.
    void rights()
    {
        QFETCH(int, account);
        QFETCH(QString, statement);
        QFETCH(QVariantList, bindings);
        QFETCH(bool, allowed);

        QSqlDatabase db = Session(Account(account));
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        // Checked on its own so that a failure to select the schema stops the row before the
        // statement is judged.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("use zelmar")));
        QSqlQuery query(db);
        bool done = false;
        // With bindings the statement goes through prepare; if prepare fails, done stays false and
        // lastError holds the prepare's error, which the refusal check below reads.
        if (bindings.isEmpty()) {
            done = query.exec(statement);
        } else if (query.prepare(statement)) {
            for (const QVariant &value : bindings)
                query.addBindValue(value);
            done = query.exec();
        }
        // The error text is printed on a mismatch, so an allowed row that failed shows the
        // server's reason.
        QVERIFY2(done == allowed, qPrintable(query.lastError().text()));
        // Only refused rows are checked against the codes; an allowed row that failed has already
        // stopped at the check above.
        if (!allowed)
            QVERIFY2(IsRefusal(query.lastError()), qPrintable(query.lastError().text()));
    }

    // The station stamps its requests with the server's account name, as USER() gives it.
    void requestCarriesTheOperatorsAccount()
    {
        // The insert runs as the operator, but the row is read back through TestDatabase::Admin(),
        // apart from the operator's own rights.
        QSqlDatabase db = Session(Account::Operator);
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("use zelmar")));
        QVERIFY(QSqlQuery(db).exec(PlantStatements::SetPointInsert(SetPoint::Level, 55)));
        QSqlQuery check(TestDatabase::Admin());
        QVERIFY(check.exec(QStringLiteral("select UserName, _URNSZ, _PLSZ, Handled from control_vector")));
        QVERIFY(check.next());
        // USER() yields name@host, so only the part up to '@' is compared with the operator's
        // login; the host part depends on where the test connects from.
        QVERIFY2(check.value(0).toString().startsWith(TestDatabase::OperatorLogin() + QLatin1Char('@')),
                 qPrintable(check.value(0).toString()));
        // A level request fills _URNSZ with 55 and leaves _PLSZ null; Handled is 0 until the
        // control server takes the request over.
        QCOMPARE(check.value(1).toDouble(), 55.0);
        QVERIFY(check.value(2).isNull());
        QCOMPARE(check.value(3).toInt(), 0);
    }

    // Over TCP nobody gets in as root, whatever the password, nor as any account of the
    // server with an empty one.
    void noLoginWithoutPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("root, no password") << "root"
                                           << "";
        QTest::newRow("root, the operator's password") << "root" << TestDatabase::OperatorPassword();
        QTest::newRow("a name the server does not know") << "nobody-at-all"
                                                         << "";
        // Adds a row for every account the server has besides root and the anonymous one;
        // distinct, since mysql.user holds one row per user and host.
        QSqlQuery accounts(TestDatabase::Admin());
        QVERIFY(accounts.exec(QStringLiteral("select distinct User from mysql.user where User not in ('root', '')")));
        while (accounts.next()) {
            const QString user = accounts.value(0).toString();
            // The row's name is built from the user name, so a failing account is named in the
            // test output.
            QTest::newRow(qPrintable(user + QStringLiteral(", no password"))) << user << QString();
        }
    }
    // Every row reuses the connection name "refused"; Connect closes it first, so no earlier login
    // carries over.
    void noLoginWithoutPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QSqlDatabase db = Connect(QStringLiteral("refused"), user, password);
        QVERIFY(!db.isOpen());
        // The error must come from the connection attempt itself, as a refused login gives.
        QCOMPARE(db.lastError().type(), QSqlError::ConnectionError);
    }

    void socketFolderIsTheOwners()
    {
        const QFileInfo folder(TestDatabase::DataDir());
        QVERIFY(folder.isDir());
        // The User bits describe the running test's own access rather than the folder's mode, so
        // they are masked off; what remains must be exactly owner read, write and execute. A
        // folder with mode 0700 passes; 0750 adds ReadGroup and ExeGroup and fails.
        QCOMPARE(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// Runs with a QCoreApplication, which QSqlDatabase needs, and no GUI.
QTEST_GUILESS_MAIN(tst_AccountsDb)
#include "tst_accounts_db.moc"
