// SPDX-License-Identifier: MIT
#include "common/formatdatetime.h"
#include "common/shiftpicker.h"
#include "csvparse.h"
#include "reports/formbaseview.h"
#include "reports/formlogview.h"
#include "reports/formsvodtable.h"
#include "reports/reportgrid.h"
#include "reporttesting.h"
#include "savedialoganswer.h"
#include "trends/formgraphhardparams.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// The foreman's tools against the test server: the event log's search (Cyrillic and
// Latin, with the auto refresh running), and the CSV exports of the log, the summary,
// the database browser (weeks of rows, written on a database thread) and a trend
// window, each read back as a spreadsheet program reads it; the print of a filtered log.
class tst_Export : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void searchFiltersAsOneTypes_data();
    void searchFiltersAsOneTypes();
    void escapeClearsAndCtrlFFocuses();
    void filterSurvivesAutoRefresh();
    void logExport_data();
    void logExport();
    void filteredLogPrintSaysSo();
    void summaryExportUnderCommaLocale();
    void browserExportOfWeeks();
    void browserExportFailures();
    void trendExport();

private:
    ReportTesting::ReportDatabase m_database;
    // Holds every exported file. initTestCase also makes it the current directory.
    QTemporaryDir m_dir;
};

namespace {
// Five entries: Cyrillic in mixed case, one with a quote and a semicolon, a Latin one, one with an
// embedded line break, and one that matches neither "насос" nor "pump".
const QStringList kLog = {"Пуск НАСОСА Н-1", "Останов насоса; причина \"авария\"", "Pump P-2 started",
                          "PUMP alarm\nвторая строка", "Плотность в норме"};

// Inside the SQL literal, single quotes are doubled and line breaks become backslash-n. No other
// character is escaped, so texts with backslashes would not arrive unchanged.
void InsertLog(const QString &moment, const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    TestDatabase::Exec(QStringLiteral("insert into control_log (RecMoment, NPP, MessageText) values ('%1', 0, '%2')")
                           .arg(moment, escaped));
}

// kLog at 08:00, 09:00, ... of 2009-01-07.
void InsertDayLog()
{
    // Hours 8 + i, padded to two digits: i = 1 gives "09", and the last entry lands at 12:00.
    for (int i = 0; i < kLog.size(); ++i)
        InsertLog(QStringLiteral("2009-01-07 %1:00:00").arg(8 + i, 2, 10, QLatin1Char('0')), kLog[i]);
}

// `count` process rows a minute from `start` on, the density stepping through ten values.
void InsertProcessRows(const QString &start, int count)
{
    // seq_0_to_N is a MariaDB sequence table holding 0 to N, so passing count - 1 yields exactly
    // count rows. PLS is 1450 + (seq mod 10) * 0.25, so seq 1 gives 1450.25 and seq 3 gives
    // 1450.75. _PLSZ is left null.
    TestDatabase::Exec(
        QStringLiteral("insert into pu_data (RecMoment, PLS, PLSZ, URNS, URNSZ, URKS, VODA1, VODA2, DSUS, RAB, RN, "
                       "_PLSZ, _URNSZ, TNK1, G_1T1, BKK1) select '%1' + interval seq minute, 1450 + (seq mod 10) * "
                       "0.25, 1450, 50.5, 50, 60, 30, 40, 45.5, 1, 1, null, 55.5, 380.5, 15, 1 from seq_0_to_%2")
            .arg(start)
            .arg(count - 1));
}

// Collects column 1 of the rows the grid currently shows, so a search filter decides what is
// returned.
QStringList Messages(TFormLogView &window)
{
    QStringList texts;
    const QAbstractItemModel &model = *window.Grid().model();
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 1).data().toString());
    return texts;
}

// Sets the day, selects entry 2 of ComboBox1 and reloads. A QVERIFY failure here returns only from
// this helper, so the calling test goes on.
void LoadDay(TFormLogView &window)
{
    window.SetDay(QDate(2009, 1, 7));
    window.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    window.Reload();
    QVERIFY(ReportTesting::Settled(window));
}

// Types the text key by key (QTest::keyClicks takes Latin-1 only).
void TypeKeys(QWidget *field, const QString &text)
{
    // Each character is sent as a click of Qt::Key_A carrying that character as its text. A line
    // edit inserts the text and ignores the key code.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_A, QString(c), Qt::NoModifier);
}

void Type(QLineEdit *field, const QString &text)
{
    // Clearing first drops earlier text. An empty text leaves the field empty, which the "all
    // entries" row relies on.
    field->clear();
    TypeKeys(field, text);
}
}

void tst_Export::initTestCase()
{
    if (!TestDatabase::Available())
        QSKIP("no test database server");
    QVERIFY(m_database.Open());
    QVERIFY(m_dir.isValid());
    // The trend window keeps its config/ files in the program folder.
    QDir::setCurrent(m_dir.path());
}

void tst_Export::init()
{
    m_database.Reset();
    // Some tests switch the default locale to Russian, so each test starts from the C locale
    // again.
    QLocale::setDefault(QLocale::c());
}

void tst_Export::cleanup()
{
    m_database.PutBack(QStringLiteral("pu_data"));
    // Drops any dialog handler left set, so a later test does not get an earlier test's answer.
    MessageBoxes::SetDialogHandler({});
    QLocale::setDefault(QLocale::c());
}

void tst_Export::searchFiltersAsOneTypes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("Cyrillic, other case") << "насос" << QStringList{kLog[0], kLog[1]};
    QTest::newRow("Cyrillic capitals") << "НАСОС" << QStringList{kLog[0], kLog[1]};
    QTest::newRow("Latin, mixed case") << "pUmP" << QStringList{kLog[2], kLog[3]};
    QTest::newRow("inside a second line") << "ВТОРАЯ" << QStringList{kLog[3]};
    QTest::newRow("quote and separator") << "; причина \"" << QStringList{kLog[1]};
    // A text with no match empties the grid, and the counter reads "0 из 5".
    QTest::newRow("nothing matches") << "вибрация" << QStringList{};
}

void tst_Export::searchFiltersAsOneTypes()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    InsertDayLog();
    TFormLogView window(m_database.Gateway());
    LoadDay(window);
    // The counter reads as shown rows "из" all loaded rows.
    QCOMPARE(window.SearchCount()->text(), QStringLiteral("5 из 5"));
    Type(window.SearchField(), typed);
    QCOMPARE(Messages(window), shown);
    QCOMPARE(window.SearchCount()->text(), QStringLiteral("%1 из 5").arg(shown.size()));
}

void tst_Export::escapeClearsAndCtrlFFocuses()
{
    InsertDayLog();
    TFormLogView window(m_database.Gateway());
    window.resize(900, 600);
    LoadDay(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.Grid().setFocus();
    QVERIFY(!window.SearchField()->hasFocus());
    // Ctrl+F is pressed while the grid has focus and must move focus to the search field.
    QTest::keyClick(&window.Grid(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(window.SearchField()->hasFocus());
    TypeKeys(window.SearchField(), QStringLiteral("норм"));
    QCOMPARE(window.SearchField()->text(), QStringLiteral("норм"));
    QCOMPARE(Messages(window), QStringList{kLog[4]});
    // Escape clears the field and brings all five entries back.
    QTest::keyClick(window.SearchField(), Qt::Key_Escape);
    QCOMPARE(window.SearchField()->text(), QString());
    QCOMPARE(Messages(window), kLog);
    QCOMPARE(window.SearchCount()->text(), QStringLiteral("5 из 5"));
}

void tst_Export::filterSurvivesAutoRefresh()
{
    InsertDayLog();
    TFormLogView window(m_database.Gateway());
    LoadDay(window);
    Type(window.SearchField(), QStringLiteral("Насос"));
    QSignalSpy reloads(&window, &TFormLogView::Reloaded);
    window.TimerAutoRefreshTimer();   // the newest entry is new to the timer
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 1);
    // The reload keeps the typed filter applied.
    QCOMPARE(Messages(window), (QStringList{kLog[0], kLog[1]}));

    InsertLog(QStringLiteral("2009-01-07 20:00:00"), QStringLiteral("Вибрация насоса Н-3"));
    InsertLog(QStringLiteral("2009-01-07 20:30:00"), QStringLiteral("Смена принята"));
    window.TimerAutoRefreshTimer();
    QVERIFY(ReportTesting::Settled(window));
    QCOMPARE(reloads.count(), 2);
    QCOMPARE(window.SearchField()->text(), QStringLiteral("Насос"));
    QCOMPARE(Messages(window), (QStringList{kLog[0], kLog[1], "Вибрация насоса Н-3"}));
    // The total grows to seven rows. The kept filter matches three of them, because "Вибрация
    // насоса" matches "Насос" regardless of case.
    QCOMPARE(window.SearchCount()->text(), QStringLiteral("3 из 7"));
}

void tst_Export::logExport_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("messageTitle");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("all entries") << QString() << "Журнал_07.01.2009_сутки.csv" << "Текст сообщения" << kLog;
    // When filtered, the proposed name gains "_отбор", and the message column title names the
    // filter with its count.
    QTest::newRow("filtered") << "насос" << "Журнал_07.01.2009_сутки_отбор.csv"
                              << "Текст сообщения (Отбор: записи, содержащие «насос» (2 из 5))"
                              << QStringList{kLog[0], kLog[1]};
}

void tst_Export::logExport()
{
    QFETCH(QString, filter);
    QFETCH(QString, proposed);
    QFETCH(QString, messageTitle);
    QFETCH(QStringList, messages);
    InsertDayLog();
    TFormLogView window(m_database.Gateway());
    LoadDay(window);
    Type(window.SearchField(), filter);

    const QString path = m_dir.filePath(QStringLiteral("log.csv"));
    // Answers the save dialog with path and records each file name the window proposed.
    SaveDialogAnswer answer(path);
    window.ExportAction()->trigger();
    QCOMPARE(answer.proposed, QStringList{proposed});
    QVERIFY(m_database.Messages().isEmpty());

    const CsvParse::File file = CsvParse::Read(path);
    // The byte order mark lets a spreadsheet program read the file as UTF-8.
    QVERIFY(file.byteOrderMark);
    // A header plus one row per message. The entry with a line break still counts as one row, read
    // as a single quoted field.
    QCOMPARE(file.rows.size(), messages.size() + 1);
    QCOMPARE(file.rows[0], (QStringList{"Дата, время", messageTitle}));
    for (int i = 0; i < messages.size(); ++i) {
        QCOMPARE(file.rows[i + 1][1], messages[i]);
        // The hour comes from the entry's position in kLog, so kLog[1] gives "09".
        const int hour = 8 + int(kLog.indexOf(messages[i]));
        QCOMPARE(file.rows[i + 1][0], QStringLiteral("07.01.2009 %1:00:00").arg(hour, 2, 10, QLatin1Char('0')));
    }
}

void tst_Export::filteredLogPrintSaysSo()
{
    InsertDayLog();
    TFormLogView window(m_database.Gateway());
    window.resize(900, 600);
    LoadDay(window);
    Type(window.SearchField(), QStringLiteral("насос"));
    const auto result = ReportTesting::PrintToPdf([&] { window.PrintLog({}); });
    // simplified joins the pdftotext layout spacing and line breaks into single spaces, so the
    // filter notice can be found as one phrase.
    const QString text = result.Text().simplified();
    QVERIFY2(text.contains(QStringLiteral("Отбор: записи, содержащие «насос» (2 из 5)")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Пуск НАСОСА Н-1")));
    QVERIFY(!text.contains(QStringLiteral("Плотность в норме")));
    QVERIFY(!text.contains(QStringLiteral("Pump P-2")));
}

void tst_Export::summaryExportUnderCommaLocale()
{
    // 61 minutes under load in the first shift, 15 units a minute on the scales.
    InsertProcessRows(QStringLiteral("2009-01-07 08:00:00"), 61);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TFormSvodTable window(m_database.Gateway());
    window.SetDay(QDate(2009, 1, 7));
    window.Reload();
    QVERIFY(ReportTesting::Settled(window));

    const QString path = m_dir.filePath(QStringLiteral("summary.csv"));
    SaveDialogAnswer answer(path);
    window.ExportAction()->trigger();
    QCOMPARE(answer.proposed, QStringList{"Таблица_учета_07.01.2009.csv"});
    const CsvParse::File file = CsvParse::Read(path);
    QVERIFY(file.byteOrderMark);
    QVERIFY(file.crlf);
    // The five rows are the header, "Смена 1", "Смена 2", one further row, and the row "С начала
    // месяца".
    QCOMPARE(file.rows.size(), 5);
    QCOMPARE(file.rows[0], (QStringList{"Интервал", "Гидроциклон: Под нагрузкой, часы:минуты",
                                        "Гидроциклон: Без нагрузки, часы:минуты",
                                        "Гидроциклон: Общее время работы, часы:минуты",
                                        "Весы: Поступило на ОФ рядового угля, тонн"}));
    // 61 rows from 08:00 to 09:00 give "01:01" under load. The Russian default locale makes the
    // tonnage use a comma as decimal separator.
    QCOMPARE(file.rows[1], (QStringList{"Смена 1", "01:01", "00:00", "01:01", "91,5"}));
    QCOMPARE(file.rows[2], (QStringList{"Смена 2", "00:00", "00:00", "00:00", "0"}));
    QCOMPARE(file.rows[4][0], QStringLiteral("С начала месяца"));
}

void tst_Export::browserExportOfWeeks()
{
    // Twenty days of minute rows: three parts of a week, with rows on their seams.
    constexpr int kRows = 20 * 1440;
    // 20 × 1440 = 28800 minute rows.
    InsertProcessRows(QStringLiteral("2009-01-01 00:00:00"), kRows);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TFormBaseView window(m_database.Gateway());
    window.SetPeriod(QDateTime(QDate(2009, 1, 1), QTime(0, 0)), QDateTime(QDate(2009, 1, 20), QTime(23, 59, 59)));
    // The proposed name carries both ends of the period down to the minute.
    QCOMPARE(window.ExportFileName(), QStringLiteral("База_01.01.2009_00.00-20.01.2009_23.59"));

    const QString path = m_dir.filePath(QStringLiteral("base.csv"));
    SaveDialogAnswer answer(path);
    QSignalSpy exported(&window, &TFormBaseView::Exported);
    window.ExportAction()->trigger();
    QCOMPARE(answer.proposed, QStringList{"База_01.01.2009_00.00-20.01.2009_23.59.csv"});
    // The export runs while the window's thread goes on.
    QVERIFY(window.IsExporting());
    // The action stays disabled while exporting, so a second export cannot start over the first.
    QVERIFY(!window.ExportAction()->isEnabled());
    // Exported carries true on success. The wait allows 60 seconds for the whole file.
    QVERIFY(exported.wait(60000));
    QCOMPARE(exported.at(0).at(0).toBool(), true);
    QVERIFY2(m_database.Messages().isEmpty(), qPrintable(m_database.Messages().value(0).text));
    QVERIFY(window.ExportAction()->isEnabled());

    const CsvParse::File file = CsvParse::Read(path);
    QVERIFY(file.byteOrderMark);
    QVERIFY(file.crlf);
    // One header row plus 28800 data rows.
    QCOMPARE(file.rows.size(), kRows + 1);
    const QStringList &titles = file.rows[0];
    QCOMPARE(titles.size(), 16);
    QCOMPARE(titles[0], QStringLiteral("Дата, время"));
    QCOMPARE(titles[1], QStringLiteral("PLS (Текущая плотность суспензии, кг/м3)"));
    QCOMPARE(titles[15], QStringLiteral("_URNSZ (Задание уровня в сборнике НС, %)"));
    // Every minute once, in order, also across the seams of the parts.
    const QDateTime first(QDate(2009, 1, 1), QTime(0, 0));
    // Samples every 997th row. Row r holds minute r - 1 after the first, so row 998 must read
    // 01.01.2009 16:37:00.
    for (int row = 1; row <= kRows; row += 997)
        QCOMPARE(file.rows[row][0], CsvWriter::Moment(first.addSecs(60 * (row - 1))));
    // Row 10080 holds minute 10079, the last minute of 7 January. The next row starts the
    // following day.
    QCOMPARE(file.rows[7 * 1440][0], QStringLiteral("07.01.2009 23:59:00"));
    QCOMPARE(file.rows[7 * 1440 + 1][0], QStringLiteral("08.01.2009 00:00:00"));
    QCOMPARE(file.rows[kRows][0], QStringLiteral("20.01.2009 23:59:00"));
    // Row 2 is seq 1, so PLS is 1450,25. The columns come in the window's order, not the insert's,
    // and the null _PLSZ becomes an empty field.
    QCOMPARE(file.rows[2], (QStringList{"01.01.2009 00:01:00", "1450,25", "1450", "50,5", "50", "60", "30", "40",
                                        "45,5", "380,5", "1", "1", "1", "15", "", "55,5"}));
}

void tst_Export::browserExportFailures()
{
    InsertProcessRows(QStringLiteral("2009-01-01 00:00:00"), 100);
    TFormBaseView window(m_database.Gateway());
    window.SetPeriod(QDateTime(QDate(2009, 1, 1), QTime(0, 0)), QDateTime(QDate(2009, 1, 1), QTime(23, 59, 59)));
    QSignalSpy exported(&window, &TFormBaseView::Exported);

    // A folder that cannot be written: said at once, nothing started.
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // ExportTo fails at once with one error box, and no export is left running.
    QVERIFY(!window.ExportTo(m_dir.filePath(QStringLiteral("blocker/sub/base.csv"))));
    QCOMPARE(m_database.Messages().size(), 1);
    QCOMPARE(m_database.Messages()[0].caption, QStringLiteral("Ошибка"));
    QVERIFY(m_database.Messages()[0].text.startsWith(QStringLiteral("Не могу записать файл ")));
    QVERIFY(!window.IsExporting());

    // A read that fails leaves the earlier file as it was.
    const QString path = m_dir.filePath(QStringLiteral("earlier.csv"));
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // Here ExportTo still starts, but the read fails. Exported then carries false and a second
    // error box is raised.
    TestDatabase::Exec(QStringLiteral("rename table pu_data to pu_data_away"));
    QVERIFY(window.ExportTo(path));
    QVERIFY(QTest::qWaitFor([&] { return !window.IsExporting(); }, 30000));
    QCOMPARE(exported.last().at(0).toBool(), false);
    QCOMPARE(m_database.Messages().size(), 2);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    // The earlier file keeps its content after the failed export.
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

void tst_Export::trendExport()
{
    // 1440 rows from 07:00 on the 7th to 06:59 on the 8th, which is what the 1441 lines below
    // count.
    InsertProcessRows(QStringLiteral("2009-01-07 07:00:00"), 1440);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TFormGraphHardParams window(m_database.Gateway());
    window.DateTimePicker1()->setDate(QDate(2009, 1, 7));
    window.ComboBox1()->setCurrentIndex(2);
    window.Reload();
    QVERIFY(QTest::qWaitFor([&] { return !window.IsLoading(); }, 15000));
    QCOMPARE(window.ExportFileName(), QStringLiteral("Графики_параметров_07.01.2009_сутки"));

    const QString path = m_dir.filePath(QStringLiteral("trend.csv"));
    SaveDialogAnswer answer(path);
    QSignalSpy exported(&window, &TFormGraphBase::Exported);
    window.ExportAction()->trigger();
    QCOMPARE(answer.proposed, QStringList{"Графики_параметров_07.01.2009_сутки.csv"});
    QVERIFY(exported.wait(30000));
    QCOMPARE(exported.at(0).at(0).toBool(), true);

    const CsvParse::File file = CsvParse::Read(path);
    QVERIFY(file.byteOrderMark);
    QCOMPARE(file.rows.size(), 1441);
    QCOMPARE(file.rows[0], (QStringList{"Дата, время", "Нагрузка на фабрику по рядовому углю, т/ч",
                                        "Текущая плотность суспензии, кг/м3", "Заданная плотность суспензии, кг/м3",
                                        "Положение клапана разбавления, %"}));
    // The first row is seq 0, so the density is exactly 1450 and is written without decimals.
    QCOMPARE(file.rows[1], (QStringList{"07.01.2009 07:00:00", "380,5", "1450", "1450", "30"}));
    QCOMPARE(file.rows[1440][0], QStringLiteral("08.01.2009 06:59:00"));
    // Row 4 is seq 3: 1450 + 3 × 0.25 = 1450,75, written with the Russian decimal comma.
    QCOMPARE(file.rows[4][2], QStringLiteral("1450,75"));
}

QTEST_MAIN(tst_Export)
#include "tst_export_db.moc"
