// SPDX-License-Identifier: MIT
#include "common/exportname.h"
#include "csvparse.h"
#include "plantdata/csvwriter.h"
#include "plantdata/processexport.h"

#include <QTemporaryDir>
#include <QtTest>

// The CSV files of the exports, read back as a spreadsheet program reads them: the
// byte-order mark, the titles, quoting of ";", quotes and line breaks, the locale's
// decimal separator, the moments, empty nulls, and the atomic replacement of a file.
class tst_CsvWriter : public QObject
{
    Q_OBJECT

private slots:
    // Each *_data slot fills the rows that the slot of the same name reads with QFETCH.
    void fieldQuoting_data();
    void fieldQuoting();
    void numbers_data();
    void numbers();
    void writtenFileReadsBack_data();
    void writtenFileReadsBack();
    void chosenRowsOnly();
    void failedExportKeepsTheEarlierFile();
    void unwritableFolder();
    void exportNames_data();
    void exportNames();
    void processColumnTitles();
};

namespace {
// Three rows over the four column kinds: text with ";" and quotes, a null number with a two-line
// text, a null integer with blanks at both ends of the text; the last moment falls on the next
// date.
RowTable Sample()
{
    RowTable table;
    table.AddColumn(QStringLiteral("RecMoment"), RowTable::Kind::Moment);
    table.AddColumn(QStringLiteral("PLS"), RowTable::Kind::Number);
    table.AddColumn(QStringLiteral("RAB"), RowTable::Kind::Integer);
    table.AddColumn(QStringLiteral("MessageText"), RowTable::Kind::Text);
    table.AppendRow({QDateTime(QDate(2026, 11, 7), QTime(7, 0, 0)), 1450.25, 1, QStringLiteral("Пуск; насос \"Н-1\"")});
    table.AppendRow({QDateTime(QDate(2026, 11, 7), QTime(7, 1, 5)), QVariant(), 0,
                     QStringLiteral("строка 1\nстрока 2")});
    table.AppendRow({QDateTime(QDate(2026, 11, 8), QTime(6, 59, 59)), -0.5, QVariant(), QStringLiteral(" Pump OK ")});
    return table;
}

// Pairs of table column and title. "pls" reaches the table's PLS column, as the read-back test
// shows, and "Missing" names no column, so its field is empty in every row; the titles hold ","
// and ";" to test quoting of the title line.
const QList<CsvColumn> kColumns = {{"RecMoment", "Дата, время"},
                                   {"pls", "Плотность; кг/м3"},
                                   {"RAB", "Работа"},
                                   {"MessageText", "Текст сообщения"},
                                   {"Missing", "Нет такого"}};
}

void tst_CsvWriter::fieldQuoting_data()
{
    // A field is quoted when it holds ";", a quote, a line break, a carriage return or a blank at
    // an end; quotes inside are doubled.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Пуск" << "Пуск";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("separator") << "a;b" << "\"a;b\"";
    // Traced: насос "Н-1" doubles both quotes to ""Н-1"" and, since it holds a quote, is wrapped
    // whole, giving "насос ""Н-1""".
    QTest::newRow("quote") << "насос \"Н-1\"" << "\"насос \"\"Н-1\"\"\"";
    QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
    QTest::newRow("blank at an end") << " a" << "\" a\"";
    // The separator is ";", so a decimal comma needs no quoting.
    QTest::newRow("comma stays bare") << "1,5" << "1,5";
}

void tst_CsvWriter::fieldQuoting()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvWriter::Field(text), field);
}

void tst_CsvWriter::numbers_data()
{
    // Numbers take the given locale's decimal separator, no group separators and the shortest
    // form; a whole value has no fraction part and NaN gives an empty field.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("ru fraction") << ru << 1450.25 << "1450,25";
    QTest::newRow("ru no grouping") << ru << 1234567.5 << "1234567,5";
    QTest::newRow("ru whole") << ru << 1960.0 << "1960";
    QTest::newRow("ru negative") << ru << -0.5 << "-0,5";
    // 0.1 has no exact binary value; the expected "0,1" requires the shortest text that reads back
    // as the same double, not every digit.
    QTest::newRow("ru tenth stays short") << ru << 0.1 << "0,1";
    QTest::newRow("en fraction") << en << 1450.25 << "1450.25";
    QTest::newRow("en no grouping") << en << 1234567.5 << "1234567.5";
    QTest::newRow("not a number") << ru << qQNaN() << "";
}

void tst_CsvWriter::numbers()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(CsvWriter::Number(value, locale), text);
}

void tst_CsvWriter::writtenFileReadsBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("density");
    QTest::newRow("comma locale") << QLocale(QLocale::Russian, QLocale::Russia) << "1450,25";
    QTest::newRow("point locale") << QLocale(QLocale::English, QLocale::UnitedStates) << "1450.25";
}

// Writes Sample through Open, WriteRows and Commit, then reads the file back with CsvParse: a
// byte-order mark, CRLF line ends, the title line and three rows.
void tst_CsvWriter::writtenFileReadsBack()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, density);
    QTemporaryDir dir;
    // The file name holds Cyrillic letters, so the test also covers writing to a non-ASCII path.
    const QString path = dir.filePath(QStringLiteral("Журнал_07.11.2026_смена1.csv"));
    CsvWriter writer(path, locale);
    QVERIFY(writer.Open(kColumns));
    QVERIFY(writer.WriteRows(Sample()));
    QVERIFY(writer.Commit());
    QCOMPARE(writer.RowsWritten(), 3);

    const CsvParse::File file = CsvParse::Read(path);
    QVERIFY(file.byteOrderMark);
    QVERIFY(file.crlf);
    QCOMPARE(file.rows.size(), 4);
    QCOMPARE(file.rows[0], (QStringList{"Дата, время", "Плотность; кг/м3", "Работа", "Текст сообщения", "Нет такого"}));
    // Moments come out as dd.MM.yyyy HH:mm:ss, the quoted text reads back whole, and the "Missing"
    // column ends each row with an empty field.
    QCOMPARE(file.rows[1], (QStringList{"07.11.2026 07:00:00", density, "1", "Пуск; насос \"Н-1\"", ""}));
    // The null density gives an empty field, and the two-line text stays in one field.
    QCOMPARE(file.rows[2], (QStringList{"07.11.2026 07:01:05", "", "0", "строка 1\nстрока 2", ""}));
    QCOMPARE(file.rows[3][0], QStringLiteral("08.11.2026 06:59:59"));
    // The last row's number follows the locale: -0.5 reads back as -0,5 or -0.5.
    QCOMPARE(file.rows[3][1], locale.decimalPoint() == QStringLiteral(",") ? QStringLiteral("-0,5")
                                                                            : QStringLiteral("-0.5"));
    // A null integer reads back as empty, like a null number.
    QCOMPARE(file.rows[3][2], QString());
    QCOMPARE(file.rows[3][3], QStringLiteral(" Pump OK "));
}

// Rows are written in the order the list gives: {2, 0} puts row 2 first, then row 0, and leaves
// row 1 out, so the file has the title and two rows.
void tst_CsvWriter::chosenRowsOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    CsvWriter writer(path);
    const QList<int> rows = {2, 0};
    QVERIFY(writer.Open({{"MessageText", "Текст"}}));
    QVERIFY(writer.WriteRows(Sample(), &rows));
    QVERIFY(writer.Commit());
    const CsvParse::File file = CsvParse::Read(path);
    QCOMPARE(file.rows.size(), 3);
    QCOMPARE(file.rows[1][0], QStringLiteral(" Pump OK "));
    QCOMPARE(file.rows[2][0], QStringLiteral("Пуск; насос \"Н-1\""));
}

// An earlier file at the path must survive both an export cancelled with Cancel and one whose
// writer is destroyed without Commit; the contents and the folder listing check both.
void tst_CsvWriter::failedExportKeepsTheEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("earlier.csv"));
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier contents");
    }
    {
        CsvWriter writer(path);
        QVERIFY(writer.Open(kColumns));
        QVERIFY(writer.WriteRows(Sample()));
        writer.Cancel();
    }
    {
        CsvWriter writer(path);   // dropped without Commit, as an export that stopped
        QVERIFY(writer.Open(kColumns));
        QVERIFY(writer.WriteRows(Sample()));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier contents"));
    // The folder holds only earlier.csv, so neither stopped export left another file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"earlier.csv"});
}

void tst_CsvWriter::unwritableFolder()
{
    QTemporaryDir dir;
    // A folder that cannot be made: its parent is a file.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "file" is a plain file, so the folder file/sub cannot be made and Open must fail.
    const QString path = dir.filePath(QStringLiteral("file/sub/export.csv"));
    CsvWriter writer(path);
    QVERIFY(!writer.Open(kColumns));
    // Commit after a failed Open also reports failure, so a caller that skips the Open check still
    // sees it.
    QVERIFY(!writer.Commit());
    // The message must begin with the writer's fixed prefix and name the file, so the user learns
    // which export failed.
    QVERIFY2(writer.ErrorString().startsWith(QStringLiteral("Не могу записать файл ")), qPrintable(writer.ErrorString()));
    QVERIFY(writer.ErrorString().contains(QStringLiteral("export.csv")));
    QVERIFY(!QFile::exists(path));
}

void tst_CsvWriter::exportNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QDate day(2026, 11, 7);
    // Names join the title, the date as dd.MM.yyyy and the period, with blanks in the title turned
    // into underscores.
    QTest::newRow("first shift") << ExportName::OfShift("Журнал", day, PeriodKind::FirstShift)
                                 << "Журнал_07.11.2026_смена1";
    QTest::newRow("second shift") << ExportName::OfShift("Графики уровней", day, PeriodKind::SecondShift)
                                  << "Графики_уровней_07.11.2026_смена2";
    QTest::newRow("shift day") << ExportName::OfShift("Журнал", day, PeriodKind::WholeDay)
                               << "Журнал_07.11.2026_сутки";
    QTest::newRow("day") << ExportName::OfDay("Таблица учета", day) << "Таблица_учета_07.11.2026";
    // A range gives both moments with a dot between hours and minutes, since ':' is among the
    // refused characters, and drops the seconds: 06:59:59 becomes 06.59.
    QTest::newRow("range") << ExportName::OfRange("База", QDateTime(day, QTime(7, 0)),
                                                  QDateTime(day.addDays(1), QTime(6, 59, 59)))
                           << "База_07.11.2026_07.00-08.11.2026_06.59";
    QTest::newRow("refused characters") << ExportName::Clean("a/b\\c:d*e?f\"g<h>i|j\tk") << "abcdefghij_k";
}

// The names are built in the data slot; this slot only compares them.
void tst_CsvWriter::exportNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(name, expected);
}

void tst_CsvWriter::processColumnTitles()
{
    // Columns puts RecMoment, titled like kColumns' first column, before the chosen values, so two
    // values give three columns; NamedTitle writes the field name with its caption in brackets.
    const QList<CsvColumn> columns =
        ProcessExport::Columns({ProcessValue::PLS, ProcessValue::RAB}, &ProcessExport::NamedTitle);
    QCOMPARE(columns.size(), 3);
    QCOMPARE(columns[0].field, QStringLiteral("RecMoment"));
    QCOMPARE(columns[0].title, QStringLiteral("Дата, время"));
    QCOMPARE(columns[1].field, QStringLiteral("PLS"));
    QCOMPARE(columns[1].title, QStringLiteral("PLS (Текущая плотность суспензии, кг/м3)"));
    QCOMPARE(columns[2].title, QStringLiteral("RAB (Гидроциклон в работе)"));
    // CaptionTitle gives the caption alone, without the field name.
    QCOMPARE(ProcessExport::CaptionTitle(ProcessColumns::Of(ProcessValue::DSUS)),
             QStringLiteral("Положение делителя потока, %"));
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_CsvWriter)
#include "tst_csvwriter.moc"
