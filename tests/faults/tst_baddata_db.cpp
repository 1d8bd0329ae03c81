// SPDX-License-Identifier: MIT
// The program with all its windows over a plant database that is damaged or holds
// values no plant gives: tables or columns missing, NULL in every column, ±1e300,
// numbers that are text ("NaN", "inf"). Every window loads, ticks and paints; the
// once-a-second refresh beeps when its statements fail; nothing crashes.
#include "faulttesting.h"

using namespace FaultTesting;

namespace {
const QStringList kPlantTables = {QStringLiteral("pu_data"), QStringLiteral("last_state"),
                                  QStringLiteral("control_log"), QStringLiteral("setup"),
                                  QStringLiteral("control_vector")};

const char *const kProcessValueColumns[] = {"PLS", "PLSZ", "URNS",  "URNSZ",  "URKS", "VODA1", "VODA2", "DSUS",
                                            "RAB", "RN",   "_PLSZ", "_URNSZ", "TNK1", "G_1T1", "BKK1"};

// The columns of pu_data that the schema makes small integers.
bool IsSmallIntColumn(const QString &column)
{
    return column == QLatin1String("RAB") || column == QLatin1String("RN") || column == QLatin1String("BKK1");
}

// A process row stamped `secondsAgo` before now with the same text in every value
// column, or `smallValue` in the small integer ones when given.
QString ProcessRow(int secondsAgo, const QString &value, const QString &smallValue = QString())
{
    QStringList columns{QStringLiteral("RecMoment")};
    QStringList values{QStringLiteral("now() - interval %1 second").arg(secondsAgo)};
    for (const char *column : kProcessValueColumns) {
        columns << QLatin1String(column);
        values << (smallValue.isEmpty() || !IsSmallIntColumn(columns.last()) ? value : smallValue);
    }
    return QStringLiteral("insert into pu_data (%1) values (%2)").arg(columns.join(u','), values.join(u','));
}

// Every value column of pu_data changed to the given type.
QString ProcessColumnsAs(const QString &type)
{
    QStringList changes;
    for (const char *column : kProcessValueColumns)
        changes << QStringLiteral("modify %1 %2").arg(QLatin1String(column), type);
    return QStringLiteral("alter table pu_data ") + changes.join(QStringLiteral(", "));
}
}

class tst_BadDataDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!TestDatabase::Available())
            QSKIP("no test database server");
    }

    // The plant tables as the schema makes them, whatever a case did to them.
    void cleanup()
    {
        for (const QString &table : kPlantTables)
            TestDatabase::Exec(QStringLiteral("drop table if exists ") + table);
        QVERIFY(TestDatabase::StartServer());
    }

    void everyWindowSurvives_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("refreshFails");

        const QString heartbeat = QStringLiteral("insert into last_state (Id, RecMoment) values (1, now())");
        QTest::newRow("process table missing") << QStringList{heartbeat, "drop table pu_data"} << true;
        QTest::newRow("heartbeat table missing") << QStringList{ProcessRow(0, "1500"), "drop table last_state"} << true;
        QStringList dropAll;
        for (const QString &table : kPlantTables)
            dropAll << QStringLiteral("drop table ") + table;
        QTest::newRow("every table missing") << dropAll << true;
        QTest::newRow("value columns missing")
            << QStringList{heartbeat, ProcessRow(60, "1500"),
                           "alter table pu_data drop column PLS, drop column RAB, drop column G_1T1",
                           "alter table control_log drop column MessageText", "alter table setup drop column ConstVal"}
            << false;
        QTest::newRow("NULL in every column")
            << QStringList{"insert into last_state (Id, RecMoment) values (1, NULL)", ProcessRow(120, "NULL"),
                           ProcessRow(0, "NULL"),
                           "insert into control_log (RecMoment, NPP, MessageText) values (now(), 0, NULL)",
                           "insert into setup (ConstName, ConstVal, Comment) values ('K1', NULL, NULL)"}
            << false;
        QTest::newRow("values of 1e300") << QStringList{heartbeat,
                                                        ProcessRow(180, "1e300", "32767"),
                                                        ProcessRow(120, "-1e300", "-32768"),
                                                        ProcessRow(60, "1e300", "32767"),
                                                        ProcessRow(0, "-1e300", "-32768"),
                                                        "insert into setup (ConstName, ConstVal, Comment) values "
                                                        "('K1', 1e300, 'huge'), ('K2', -1e300, '')"}
                                         << false;
        QTest::newRow("numbers held as text") << QStringList{heartbeat,
                                                             ProcessColumnsAs("varchar(20)"),
                                                             ProcessRow(180, "'abc'"),
                                                             ProcessRow(120, "'1e999'"),
                                                             ProcessRow(90, "'-inf'"),
                                                             ProcessRow(60, "'inf'"),
                                                             ProcessRow(0, "'NaN'")}
                                              << false;
        QTest::newRow("infinity held as text")
            << QStringList{heartbeat, ProcessColumnsAs("varchar(20)"), ProcessRow(60, "'-inf'"), ProcessRow(0, "'inf'")}
            << false;
    }
    void everyWindowSurvives()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, refreshFails);
        TestDatabase::Reset();
        for (const QString &statement : statements)
            TestDatabase::Exec(statement);

        WriteConfig(ConfigFor(TestDatabase::HostWithPort(), FirstChangeStartAwayFromNow()));
        Operator person;
        TFormMain form;
        form.CreateChildWindows();
        form.resize(1280, 1024);
        form.show();
        QVERIFY(Connected(form));

        form.TimerRefreshState()->stop();
        QVERIFY(RefreshOnce(form));
        const int beeps = MessageBoxes::BeepCount();
        form.TimerRefreshStateTimer();   // a failed refresh beeps at the next tick
        QCOMPARE(MessageBoxes::BeepCount() - beeps, refreshFails ? 1 : 0);
        QVERIFY(RefreshOnce(form));
        ExerciseEveryWindow(form);
        for (const QString &message : person.Messages())
            QVERIFY2(message.startsWith(QStringLiteral("Ошибка: ")), qPrintable(message));
    }
};

QTEST_MAIN(tst_BadDataDb)
#include "tst_baddata_db.moc"
