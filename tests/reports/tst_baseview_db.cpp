// SPDX-License-Identifier: MIT
#include "common/messageboxes.h"
#include "reports/formbaseview.h"
#include "reports/gridtitlelayout.h"
#include "reports/groupheaderview.h"
#include "reports/reportgrid.h"
#include "reporttesting.h"
#include "testclock.h"

#include <QTimeEdit>
#include <QtTest>

// The database browser against the test server: inclusive bounds, a reversed period,
// several days in time order, the sixteen columns with their formats and the
// "Задания" group, and a failing load.
class tst_BaseView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void bounds_data();
    void bounds();
    void defaultsCoverTheRunningShiftDay();
    void columnsAndFormats();
    void failedLoadIsReported();
    void enterLoads();

private:
    // The server session shared by every test. initTestCase opens it and starts recording message
    // boxes. init empties the plant tables and the recorded messages. cleanup puts pu_data back
    // after a test has renamed it away.
    ReportTesting::ReportDatabase m_database;
};

namespace {
// Only RecMoment and PLS are set. The moment is pasted into the statement unquoted by Qt, so it
// must already be in the server's "yyyy-MM-dd HH:mm:ss" form.
void InsertRow(const QString &moment, double pls = 1450.0)
{
    TestDatabase::Exec(QStringLiteral("insert into pu_data (RecMoment, PLS) values ('%1', %2)").arg(moment).arg(pls));
}

// Reads column 0 of every grid row back in the same format the rows were inserted with. Comparing
// the list therefore checks both which rows came and in what order.
QStringList Moments(TFormBaseView &window)
{
    QStringList moments;
    for (int row = 0; row < window.Grid().model()->rowCount(); ++row)
        moments.append(
            window.Grid().model()->index(row, 0).data().toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return moments;
}

// A text not in exactly this format gives an invalid QDateTime, and the window would then get a
// meaningless period.
QDateTime At(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
}

void tst_BaseView::initTestCase()
{
    // Without a server the whole class is skipped instead of failing.
    if (!TestDatabase::Available())
        QSKIP("no test database server");
    QVERIFY(m_database.Open());
}

void tst_BaseView::init()
{
    m_database.Reset();
}

void tst_BaseView::cleanup()
{
    // Runs after every test, including a failed one, so a pu_data renamed by failedLoadIsReported
    // cannot break the tests that follow.
    m_database.PutBack(QStringLiteral("pu_data"));
}

void tst_BaseView::bounds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");

    // The end bound is inclusive: 12:00:00 is shown, 12:00:01 is not.
    QTest::newRow("end moment included, a second later not")
        << "2009-01-07 00:00:00"
        << "2009-01-07 12:00:00"
        << QStringList{"2009-01-07 00:00:00", "2009-01-07 11:58:59", "2009-01-07 11:59:00", "2009-01-07 12:00:00"};
    // The start bound is inclusive: 11:59:00 is shown, 11:58:59 is not.
    QTest::newRow("start moment included, a second earlier not")
        << "2009-01-07 11:59:00"
        << "2009-01-07 23:59:59" << QStringList{"2009-01-07 11:59:00", "2009-01-07 12:00:00", "2009-01-07 12:00:01"};
    // A period whose start is after its end gives no rows, and bounds also checks that it raises
    // no message.
    QTest::newRow("reversed period is empty") << "2009-01-07 12:00:00"
                                              << "2009-01-07 00:00:00" << QStringList{};
    // All seven rows span three days and are expected sorted by time, although they are inserted
    // in another order.
    QTest::newRow("several days in time order")
        << "2009-01-06 00:00:00"
        << "2009-01-08 23:59:59"
        << QStringList{"2009-01-06 23:59:59", "2009-01-07 00:00:00", "2009-01-07 11:58:59", "2009-01-07 11:59:00",
                       "2009-01-07 12:00:00", "2009-01-07 12:00:01", "2009-01-08 00:00:00"};
}

void tst_BaseView::bounds()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    // Inserted out of time order on purpose.
    for (const char *moment :
         {"2009-01-08 00:00:00", "2009-01-07 12:00:01", "2009-01-07 12:00:00", "2009-01-06 23:59:59",
          "2009-01-07 00:00:00", "2009-01-07 11:59:00", "2009-01-07 11:58:59"})
        InsertRow(QLatin1String(moment));

    TFormBaseView window(m_database.Gateway());
    window.SetPeriod(At(from), At(to));
    window.Load();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(Moments(window), expected);
    // A successful load must not raise any message box.
    QVERIFY(m_database.Messages().isEmpty());
}

// Opened at night, the browser covers the shift day that began the morning before.
void tst_BaseView::defaultsCoverTheRunningShiftDay()
{
    // Rows on both sides of 07:00 on two days. With the clock at 03:00 on the 8th, the shift day
    // runs from 07:00 on the 7th to 06:59:59 on the 8th. Only 07:00:00, 02:00:00 and 06:59:59 fall
    // inside, which gives the three rows expected below.
    for (const char *moment : {"2009-01-07 06:59:59", "2009-01-07 07:00:00", "2009-01-08 02:00:00",
                               "2009-01-08 06:59:59", "2009-01-08 07:00:00"})
        InsertRow(QLatin1String(moment));
    // The window reads the fixed time while clock is alive, so the clock must be created before
    // the window.
    TestClock clock(At("2009-01-08 03:00:00"));
    TFormBaseView window(m_database.Gateway());
    QCOMPARE(window.From(), At("2009-01-07 07:00:00"));
    QCOMPARE(window.To(), At("2009-01-08 06:59:59"));
    QCOMPARE(window.Grid().model()->rowCount(), 0);   // nothing until asked
    window.Load();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(window.Grid().model()->rowCount(), 3);
}

void tst_BaseView::columnsAndFormats()
{
    // One row with every column filled except _URNSZ, which is NULL so that an empty cell can be
    // checked.
    TestDatabase::Exec(QStringLiteral(
        "insert into pu_data (RecMoment, PLS, PLSZ, URNS, URNSZ, URKS, VODA1, VODA2, DSUS, TNK1, BKK1, RAB, RN, "
        "G_1T1, _PLSZ, _URNSZ) values ('2009-01-07 12:00:00', 1456.04, 1450, 62.25, 60, 71.5, 12.34, 0, 47.5, "
        "1234.5, 1, 1, -1, 3.25, 1460, NULL)"));
    TFormBaseView window(m_database.Gateway());
    window.resize(1400, 500);
    window.SetPeriod(At("2009-01-07 00:00:00"), At("2009-01-07 23:59:59"));
    window.Load();
    QVERIFY(ReportTesting::Settled(window));

    const QStringList titles{"Дата, время", "PLS",  "PLSZ", "URNS", "URNSZ", "URKS",  "VODA1",        "VODA2",
                             "DSUS",        "TNK1", "BKK1", "RAB",  "RN",    "G_1T1", "Задания|PLSZ", "Задания|URNSZ"};
    // Expected display texts for columns 1 to 15. Reals get one decimal and a space as group
    // separator, so 1456.04 shows "1 456.0" and 62.25 shows "62.3". BKK1, RAB and RN show as
    // integers, and NULL shows as "".
    const QStringList texts{"1 456.0", "1 450.0", "62.3", "60.0", "71.5", "12.3",    "0.0", "47.5",
                            "1 234.5", "1",       "1",    "-1",   "3.3",  "1 460.0", ""};
    const QList<int> widths{170, 80, 80, 65, 65, 65, 65, 65, 65, 80, 55, 55, 55, 70, 80, 80};
    ReportGrid &grid = window.Grid();
    QCOMPARE(grid.model()->columnCount(), 16);
    for (int column = 0; column < 16; ++column) {
        QCOMPARE(grid.model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
        QCOMPARE(grid.columnWidth(column), widths[column]);
        if (column > 0)
            QCOMPARE(ReportTesting::CellText(grid, 0, column), texts[column - 1]);
    }
    // Only the time at the end of the first cell is compared, which leaves the date's form open.
    QCOMPARE(ReportTesting::CellText(grid, 0, 0).right(8), QStringLiteral("12:00:00"));

    // One "Задания" band over the last two columns.
    QStringList bands;
    const GridTitleLayout layout = grid.GroupHeader()->Layout();
    for (const GridTitleLayout::Cell &cell : layout.Cells()) {
        if (cell.text == QStringLiteral("Задания"))
            bands.append(QString::number(cell.rect.width()));
    }
    // The band is 160 pixels wide, the sum of the two last columns' widths of 80 each.
    QCOMPARE(bands, QStringList{"160"});
}

void tst_BaseView::failedLoadIsReported()
{
    InsertRow(QStringLiteral("2009-01-07 12:00:00"));
    TFormBaseView window(m_database.Gateway());
    window.SetPeriod(At("2009-01-07 00:00:00"), At("2009-01-07 23:59:59"));
    window.Load();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(window.Grid().model()->rowCount(), 1);

    // With the table gone the window's statement fails. cleanup renames it back.
    TestDatabase::Exec(QStringLiteral("rename table pu_data to pu_data_away"));
    window.Load();
    QVERIFY(ReportTesting::Settled(window));
    // The failed reload empties the grid instead of keeping the earlier row. It raises exactly one
    // error box that names the table.
    QCOMPARE(window.Grid().model()->rowCount(), 0);
    QCOMPARE(m_database.Messages().size(), 1);
    QCOMPARE(m_database.Messages()[0].caption, QStringLiteral("Ошибка"));
    QVERIFY(m_database.Messages()[0].text.contains(QStringLiteral("pu_data")));
}

void tst_BaseView::enterLoads()
{
    InsertRow(QStringLiteral("2009-01-07 08:00:00"));
    // At 10:00 the default period includes the 08:00 row.
    TestClock clock(At("2009-01-07 10:00:00"));
    TFormBaseView window(m_database.Gateway());
    window.show();
    // Waits for any load that showing the window may have started, so the count below comes from
    // the Enter key alone.
    QVERIFY(ReportTesting::Settled(window));
    QApplication::setActiveWindow(&window);
    // Key clicks reach the focused widget only when the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Takes the first QTimeEdit found. If the window had none, the pointer would be null and the
    // next line would crash.
    auto *timePicker = window.findChild<QTimeEdit *>();
    timePicker->setFocus();
    QTest::keyClick(timePicker, Qt::Key_Return);
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(window.Grid().model()->rowCount(), 1);
}

QTEST_MAIN(tst_BaseView)
#include "tst_baseview_db.moc"
