// SPDX-License-Identifier: MIT
// The program with all its windows over a plant database that is damaged or holds
// values no plant gives: tables or columns missing, NULL in every column, ±1e300,
// numbers that are text ("NaN", "inf"). Every window loads, ticks and paints; the
// once-a-second refresh beeps when its statements fail; nothing crashes; and each
// window shows what the rows hold as far as it can: the diagram 0 for what it cannot
// read, the density chart 0 for a null or a text that is no number and a gap for a
// value that is no finite number, the database browser each value as the server gives
// it, the summary the server's counts, the event log its rows.
#include "faulttesting.h"
#include "reports/reportgrid.h"
#include "trendchart/levelgraph.h"
#include "trendchart/leveltable.h"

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

// The texts of the grid column titled `title` (under any group title), top row first.
QStringList ColumnTexts(const QTableView &grid, const QString &title)
{
    QStringList texts;
    const QAbstractItemModel *model = grid.model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString().section(QLatin1Char('|'), -1) != title)
            continue;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
    }
    return texts;
}

// The lowest and the highest density the trend chart draws over the shift day; none
// when it draws no density at all.
QList<double> ChartedDensityRange(const TFormMain &form)
{
    int chart = 0;
    int series = 0;
    const TFormGraphBase *window = nullptr;
    for (const TFormGraphBase *candidate : TrendWindows(form)) {
        if (candidate->SeriesOf(ProcessValue::PLS, &chart, &series))
            window = candidate;
    }
    QList<double> range;
    for (int slot = 0; window && slot < LevelTable::kSlotCount; ++slot) {
        const TLevelPoint &point = window->Charts()[chart]->Slot(series, slot);
        if (!point.Present)
            continue;
        const double high = point.HasRange ? point.Hi : point.Lo;
        range = range.isEmpty() ? QList<double>{point.Lo, high}
                                : QList<double>{std::min(range[0], point.Lo), std::max(range[1], high)};
    }
    return range;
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
        // What the windows show of the rows, oldest first.
        QTest::addColumn<double>("diagramDensity");          // the newest row's PLS on the diagram
        QTest::addColumn<double>("diagramSetDensity");       // its PLSZ
        QTest::addColumn<QList<double>>("chartedDensity");   // lowest and highest drawn, or none
        QTest::addColumn<QStringList>("browsedDensity");     // the browser's PLS column
        QTest::addColumn<QString>("dayWorkingTime");         // the summary's working time of the shift day
        QTest::addColumn<QStringList>("loggedTexts");        // the event log's texts

        const QString heartbeat = QStringLiteral("insert into last_state (Id, RecMoment) values (1, now())");
        const QString event =
            QStringLiteral("insert into control_log (RecMoment, NPP, MessageText) values (now(), 1, 'Пуск')");
        const QStringList none;
        QTest::newRow("process table missing") << QStringList{heartbeat, event, "drop table pu_data"} << true << 0.0
                                               << 0.0 << QList<double>{} << none << QString() << QStringList{"Пуск"};
        QTest::newRow("heartbeat table missing")
            << QStringList{ProcessRow(0, "1500"), "drop table last_state"} << true << 0.0 << 0.0
            << QList<double>{1500, 1500} << QStringList{"1500"} << "00:01" << none;
        QStringList dropAll;
        for (const QString &table : kPlantTables)
            dropAll << QStringLiteral("drop table ") + table;
        QTest::newRow("every table missing")
            << dropAll << true << 0.0 << 0.0 << QList<double>{} << none << QString() << none;
        // The density chart's window reads PLS with its other columns: it shows none of them.
        QTest::newRow("value columns missing")
            << QStringList{heartbeat,
                           ProcessRow(60, "1500"),
                           event,
                           "alter table pu_data drop column PLS, drop column RAB, drop column G_1T1",
                           "alter table control_log drop column MessageText",
                           "alter table setup drop column ConstVal"}
            << false << 0.0 << 1500.0 << QList<double>{} << QStringList{""} << QString() << QStringList{""};
        // A heartbeat of NULL is a lost link: the diagram shows no row at all.
        QTest::newRow("NULL in every column")
            << QStringList{"insert into last_state (Id, RecMoment) values (1, NULL)", ProcessRow(120, "NULL"),
                           ProcessRow(0, "NULL"),
                           "insert into control_log (RecMoment, NPP, MessageText) values (now(), 0, NULL)",
                           "insert into setup (ConstName, ConstVal, Comment) values ('K1', NULL, NULL)"}
            << false << 0.0 << 0.0 << QList<double>{0, 0} << QStringList{"", ""} << "00:00" << QStringList{""};
        QTest::newRow("values of 1e300") << QStringList{heartbeat,
                                                        ProcessRow(180, "1e300", "32767"),
                                                        ProcessRow(120, "-1e300", "-32768"),
                                                        ProcessRow(60, "1e300", "32767"),
                                                        ProcessRow(0, "-1e300", "-32768"),
                                                        "insert into setup (ConstName, ConstVal, Comment) values "
                                                        "('K1', 1e300, 'huge'), ('K2', -1e300, '')"}
                                         << false << -1e300 << -1e300 << QList<double>{-1e300, 1e300}
                                         << QStringList{"1e+300", "-1e+300", "1e+300", "-1e+300"} << "00:02" << none;
        // Text that is no number reads as 0; one that is no finite number is left out.
        QTest::newRow("numbers held as text") << QStringList{heartbeat,
                                                             ProcessColumnsAs("varchar(20)"),
                                                             ProcessRow(180, "'abc'"),
                                                             ProcessRow(120, "'1e999'"),
                                                             ProcessRow(90, "'-inf'"),
                                                             ProcessRow(60, "'inf'"),
                                                             ProcessRow(0, "'NaN'")}
                                              << false << 0.0 << 0.0 << QList<double>{0, 0}
                                              << QStringList{"abc", "1e999", "-inf", "inf", "NaN"} << "00:01" << none;
        QTest::newRow("infinity held as text")
            << QStringList{heartbeat, ProcessColumnsAs("varchar(20)"), ProcessRow(60, "'-inf'"), ProcessRow(0, "'inf'")}
            << false << 0.0 << 0.0 << QList<double>{} << QStringList{"-inf", "inf"} << "00:00" << none;
    }
    void everyWindowSurvives()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, refreshFails);
        QFETCH(double, diagramDensity);
        QFETCH(double, diagramSetDensity);
        QFETCH(QList<double>, chartedDensity);
        QFETCH(QStringList, browsedDensity);
        QFETCH(QString, dayWorkingTime);
        QFETCH(QStringList, loggedTexts);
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

        QCOMPARE(ShownDensity(form), diagramDensity);
        QCOMPARE(Diagram(form)->Element<TOutField>(QStringLiteral("OutField_PLSZ"))->GetOutValue(), diagramSetDensity);
        QCOMPARE(ChartedDensityRange(form), chartedDensity);
        QCOMPARE(ColumnTexts(form.findChild<TFormBaseView *>()->Grid(), QStringLiteral("PLS")), browsedDensity);
        // The summary's rows: the two shifts, the shift day, the month.
        const QStringList working =
            ColumnTexts(form.findChild<TFormSvodTable *>()->Grid(), QStringLiteral("Общее время работы, часы:минуты"));
        QCOMPARE(working.value(2), dayWorkingTime);
        QCOMPARE(ColumnTexts(form.findChild<TFormLogView *>()->Grid(), QStringLiteral("Текст сообщения")), loggedTexts);
    }
};

QTEST_MAIN(tst_BadDataDb)
#include "tst_baddata_db.moc"
