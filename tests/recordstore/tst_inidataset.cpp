// SPDX-License-Identifier: MIT
#include "common/datetimedays.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "recordstore/inidataset.h"
#include "recordstore/inifield.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Converts a calendar moment to the day count the store keys records by; seconds default to zero,
// so most calls give whole minutes.
double Moment(int year, int month, int day, int hour, int minute, int second = 0)
{
    return DateTimeToDays(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

// Lets tests plant hand-made or damaged files; a failed open returns from this helper only, and
// QTest still records the failure.
void WriteText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Answers every message box and remembers what it said.
class MessageRecorder
{
public:
    // Every MessageBoxes request goes to the lambda, which records it and answers Ok, so no dialog
    // stops the test.
    MessageRecorder()
    {
        MessageBoxes::SetHandler([this](const MessageRequest &request) {
            requests.append(request);
            return QMessageBox::Ok;
        });
    }
    // The installed lambda holds this object's pointer, so it is removed before the object is
    // gone.
    ~MessageRecorder() { MessageBoxes::SetHandler({}); }
    QList<MessageRequest> requests;
};
}

// Tests of the INI-backed record store: folder and file layout, navigation, ranges, damaged files
// and value encoding, each on a fresh temporary root.
class tst_IniDataSet : public QObject
{
    Q_OBJECT

private:
    // A store on a fresh root folder with the table "Den" and two value fields.
    void Configure(TIniDataSet &store) const
    {
        // The store works under data/ inside this test's own temporary folder; RecordTime is the
        // record's time and never becomes a key of a value section.
        store.SetRootDir(m_root->path() + QStringLiteral("/data"));
        store.SetTableName(QStringLiteral("Den"));
        store.SetFieldList({QStringLiteral("RecordTime"), QStringLiteral("Density"), QStringLiteral("Level")});
    }
    // Day folder and hour file for 2009-01-07, hour 07, with the extension .NLD, the layout used
    // unless SetDayToDir or SetHourToFile turn it off.
    QString DayFolder() const { return m_root->path() + QStringLiteral("/data/2009_01_07.NLD"); }
    QString HourFile() const { return DayFolder() + QStringLiteral("/Den07.NLD"); }
    // An open store with one record at 07:15 whose Density is "kept".
    void OpenWithKeptRecord(TIniDataSet &store) const
    {
        Configure(store);
        store.SetActive(true);
        QVERIFY(store.Append(Moment(2009, 1, 7, 7, 15)));
        QVERIFY(store.SetFieldValByName(QStringLiteral("Density"), QStringLiteral("kept")));
    }
    // What another reader finds in the hour file now.
    QString OnDisk(const QString &section, const QString &key) const
    {
        // "(none)" as default tells a missing key apart from a key holding an empty value.
        return IniFile(HourFile()).ReadString(section, key, QStringLiteral("(none)"));
    }

    // Recreated in init() for each test; replacing it deletes the previous test's folder and
    // files.
    std::unique_ptr<QTemporaryDir> m_root;

private slots:
    void init()
    {
        // Tests change the default locale and the store's number text follows it, so each test
        // starts from the C locale with a point decimal.
        QLocale::setDefault(QLocale::c());
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
    }

    void storageLayoutOfOneRecord()
    {
        // 07:15 is 435 of the 1440 minutes of a day, which gives the fraction .3020833333 read
        // from the header below.
        const double t = Moment(2009, 1, 7, 7, 15);
        {
            // Inside a block so the store is destroyed before the file is read.
            TIniDataSet store;
            Configure(store);
            store.SetActive(true);
            QVERIFY(store.GetActive());
            QVERIFY(store.Append(t));
            // The hour file lies in a day folder named year_month_day plus extension and is named
            // table, two-digit hour and extension.
            QCOMPARE(store.FileNameByTime(t), DayFolder() + QStringLiteral("/Den07.NLD"));
            // The local number is the index inside the hour file, 0 for its first record.
            QCOMPARE(store.GetLocalRecordNumber(), 0);
            QCOMPARE(store.GetRecordCount(), 1);
            // Field names match whatever their case; an unknown name is refused with false.
            QVERIFY(store.SetFieldValByName(QStringLiteral("density"), QStringLiteral("1450")));
            QVERIFY(!store.SetFieldValByName(QStringLiteral("Unknown"), QStringLiteral("1")));
        }
        // The header holds the count and each record's time by index; the section named after the
        // index holds the value fields, Level there too though never set.
        const IniFile ini(DayFolder() + QStringLiteral("/Den07.NLD"));
        QCOMPARE(ini.ReadString("Header", "RecordCount", ""), QStringLiteral("1"));
        QCOMPARE(ini.ReadString("Header", "R0", ""), QStringLiteral("39820.3020833333"));
        QCOMPARE(ini.ReadSection("R0"), QStringList({"Density", "Level"}));
        QCOMPARE(ini.ReadString("R0", "Density", ""), QStringLiteral("1450"));
    }

    void secondRecordAndNextHour()
    {
        TIniDataSet store;
        Configure(store);
        store.SetActive(true);
        QVERIFY(store.Append(Moment(2009, 1, 7, 7, 15)));
        // Same hour file, so the local number becomes 1.
        QVERIFY(store.Append(Moment(2009, 1, 7, 7, 16)));
        QCOMPARE(store.GetLocalRecordNumber(), 1);
        QCOMPARE(store.GetLocalRecordCount(), 2);
        // 08:00 starts a new hour file: the local number restarts at 0 while the overall number
        // goes on to 2.
        QVERIFY(store.Append(Moment(2009, 1, 7, 8, 0)));
        QCOMPARE(store.GetLocalRecordNumber(), 0);
        QCOMPARE(store.GetRecordNumber(), 2);
        store.SetActive(false);

        const IniFile first(DayFolder() + QStringLiteral("/Den07.NLD"));
        QCOMPARE(first.ReadInteger("Header", "RecordCount", 0), 2);
        QVERIFY(first.SectionExists("R1"));
        const IniFile second(DayFolder() + QStringLiteral("/Den08.NLD"));
        QCOMPARE(second.ReadInteger("Header", "RecordCount", 0), 1);

        // Reopening scans both hour files and lists the records in time order across them.
        store.SetActive(true);
        QCOMPARE(store.GetRecordCount(), 3);
        QCOMPARE(store.RecordList(), QStringList({TIniDataSet::TimeText(Moment(2009, 1, 7, 7, 15)),
                                                  TIniDataSet::TimeText(Moment(2009, 1, 7, 7, 16)),
                                                  TIniDataSet::TimeText(Moment(2009, 1, 7, 8, 0))}));
    }

    void layoutWithoutDayFoldersOrHourFiles()
    {
        TIniDataSet store;
        Configure(store);
        // With both flags off, every record of the table goes into one file directly under the
        // root.
        store.SetDayToDir(false);
        store.SetHourToFile(false);
        const double t = Moment(2009, 1, 7, 7, 15);
        QCOMPARE(store.FileNameByTime(t), m_root->path() + QStringLiteral("/data/Den.NLD"));
        store.SetActive(true);
        QVERIFY(store.Append(t));
        store.SetActive(false);
        // Another table's file in the same folder is not taken for this table's records.
        WriteText(m_root->path() + QStringLiteral("/data/Other.NLD"), "[Header]\nRecordCount=1\nR0=39821.5\n");
        store.SetActive(true);
        QCOMPARE(store.RecordList(), QStringList({TIniDataSet::TimeText(t)}));
    }

    void appendModeFalseRefusesTheSameTime()
    {
        TIniDataSet store;
        Configure(store);
        // With append mode off a record at an equal time is refused; turning it on allows a second
        // one.
        store.SetAppendMode(false);
        store.SetActive(true);
        const double t = Moment(2009, 1, 7, 7, 15);
        QVERIFY(store.Append(t));
        QVERIFY(!store.Append(t));
        QCOMPARE(store.GetRecordCount(), 1);
        store.SetAppendMode(true);
        QVERIFY(store.Append(t));
        QCOMPARE(store.GetRecordCount(), 2);
    }

    void rangeListsOneDayAndSkipsOtherDayFolders()
    {
        {
            TIniDataSet store;
            Configure(store);
            store.SetActive(true);
            // Two records a day from the 6th to the 8th; 23:59:59 checks that the range's upper
            // end is inclusive.
            for (int day = 6; day <= 8; ++day) {
                QVERIFY(store.Append(Moment(2009, 1, day, 7, 15)));
                QVERIFY(store.Append(Moment(2009, 1, day, 23, 59, 59)));
            }
        }
        // A record of the 7th misfiled in the 8th's folder shows whether that folder is
        // opened: the range must not look into it.
        WriteText(m_root->path() + QStringLiteral("/data/2009_01_08.NLD/Den12.NLD"),
                  "[Header]\nRecordCount=1\nR0=" + TIniDataSet::TimeText(Moment(2009, 1, 7, 12, 0)).toUtf8() + "\n");
        TIniDataSet store;
        Configure(store);
        // SetRange opens the store itself, as GetActive shows, and limits it to the 7th.
        QVERIFY(store.SetRange(Moment(2009, 1, 7, 0, 0), Moment(2009, 1, 7, 23, 59, 59)));
        QVERIFY(store.GetActive());
        QCOMPARE(store.RecordList(), QStringList({TIniDataSet::TimeText(Moment(2009, 1, 7, 7, 15)),
                                                  TIniDataSet::TimeText(Moment(2009, 1, 7, 23, 59, 59))}));
        // An append outside the range is refused.
        QVERIFY(!store.Append(Moment(2009, 1, 8, 0, 0)));

        // Inside a range the record is located by the binary search of its file.
        QVERIFY(store.Last());
        // The 23:59:59 record is alone in hour file 23, hence local number 0.
        QCOMPARE(store.GetLocalRecordNumber(), 0);
        // RecordTime is compared through TimeText's ten decimals, so the value read back equals
        // the rounded text, not the exact moment.
        QCOMPARE(store.FieldByName(QStringLiteral("RecordTime"))->GetAsDateTime(),
                 TIniDataSet::StringToDouble(TIniDataSet::TimeText(Moment(2009, 1, 7, 23, 59, 59))));

        // Without the range all seven records show: six appended plus the misfiled one in the
        // 8th's folder.
        QVERIFY(store.CancelRange());
        QCOMPARE(store.GetRecordCount(), 7);
    }

    void rangeFindsRecordsInsideOneFile()
    {
        TIniDataSet store;
        Configure(store);
        store.SetActive(true);
        // Nine records at 07:00 to 07:08, each with Level ten times its minute.
        for (int minute = 0; minute < 9; ++minute) {
            QVERIFY(store.Append(Moment(2009, 1, 7, 7, minute)));
            QVERIFY(store.SetFieldValByName(QStringLiteral("Level"), QString::number(minute * 10)));
        }
        // 07:03 to 07:06 inclusive holds four records; the store stands on the first, Next runs
        // through Levels 30 to 60, and the last step leaves expected at 70.
        QVERIFY(store.SetRange(Moment(2009, 1, 7, 7, 3), Moment(2009, 1, 7, 7, 6)));
        QCOMPARE(store.GetRecordCount(), 4);
        int expected = 30;
        do {
            QCOMPARE(store.FieldByName(QStringLiteral("Level"))->GetAsInteger(), expected);
            expected += 10;
        } while (store.Next());
        QCOMPARE(expected, 70);
    }

    void stringToDouble_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // Each text is parsed under a point and a comma default locale; the result must not depend
        // on it.
        const QList<QPair<const char *, QLocale>> locales{{"point", QLocale::c()},
                                                          {"comma", QLocale(QLocale::Russian, QLocale::Russia)}};
        for (const auto &[name, locale] : locales) {
            // Comma and point are both read as the decimal sign and a whole number parses as it
            // is; anything else, such as two commas or inf, gives 0.
            QTest::addRow("%s: 39820,5", name) << locale << "39820,5" << 39820.5;
            QTest::addRow("%s: 39820.5", name) << locale << "39820.5" << 39820.5;
            QTest::addRow("%s: abc", name) << locale << "abc" << 0.0;
            QTest::addRow("%s: empty", name) << locale << "" << 0.0;
            QTest::addRow("%s: whole", name) << locale << "39820" << 39820.0;
            QTest::addRow("%s: two commas", name) << locale << "1,2,3" << 0.0;
            QTest::addRow("%s: inf", name) << locale << "inf" << 0.0;
        }
    }

    void stringToDouble()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        QLocale::setDefault(locale);
        QCOMPARE(TIniDataSet::StringToDouble(text), expected);
    }

    void filesOfACommaLocaleReadUnderAPointLocale()
    {
        const double t = Moment(2009, 1, 7, 7, 15);
        // Under a comma locale the store writes times and values with a comma.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        {
            TIniDataSet store;
            Configure(store);
            store.SetActive(true);
            QVERIFY(store.Append(t));
            QVERIFY(store.GotoRecordNumber(0));
            store.FieldByName(QStringLiteral("Density"))->SetAsFloat(1450.25);
        }
        const IniFile ini(DayFolder() + QStringLiteral("/Den07.NLD"));
        // The same day count as under the C locale, only with a comma.
        QCOMPARE(ini.ReadString("Header", "R0", ""), QStringLiteral("39820,3020833333"));
        QCOMPARE(ini.ReadString("R0", "Density", ""), QStringLiteral("1450,25"));

        // Back in the C locale, the comma file still reads the same values.
        QLocale::setDefault(QLocale::c());
        TIniDataSet store;
        Configure(store);
        store.SetActive(true);
        QCOMPARE(store.GetRecordCount(), 1);
        QCOMPARE(store.FieldByName(QStringLiteral("Density"))->GetAsFloat(), 1450.25);
        QCOMPARE(store.GetLocalRecordNumber(), 0);
    }

    void navigationLimits()
    {
        TIniDataSet store;
        Configure(store);
        QVERIFY(!store.First());   // closed
        store.SetActive(true);
        QVERIFY(!store.First());   // empty
        // Delete on an empty open store still returns true.
        QVERIFY(store.Delete());
        for (int minute = 0; minute < 3; ++minute) {
            QVERIFY(store.Append(Moment(2009, 1, 7, 7, minute)));
            QVERIFY(store.SetFieldValByName(QStringLiteral("Density"), QString::number(minute)));
        }
        QVERIFY(store.First());
        // Prior at the first record fails and stays at 0; Next at the last one likewise stays at
        // 2.
        QVERIFY(!store.Prior());
        QCOMPARE(store.GetRecordNumber(), 0);
        QVERIFY(store.Last());
        QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), QStringLiteral("2"));
        QVERIFY(!store.Next());
        QCOMPARE(store.GetRecordNumber(), 2);
        QVERIFY(store.Prior());
        QCOMPARE(store.GetLocalRecordNumber(), 1);
        QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), QStringLiteral("1"));
        // Valid numbers run from 0 to count minus 1; 3 and -1 are refused.
        QVERIFY(!store.GotoRecordNumber(3));
        QVERIFY(!store.GotoRecordNumber(-1));
        // Delete returns true and the count is still three afterwards.
        QVERIFY(store.Delete());
        QCOMPARE(store.GetRecordCount(), 3);
    }

    void typedFieldsRoundTrip()
    {
        const double stamp = Moment(2010, 5, 6, 12, 30);
        {
            TIniDataSet store;
            Configure(store);
            // RecordTime plus one field each for the float, integer, bool, date-time and string
            // accessors, all kept as text.
            store.SetFieldList({"RecordTime", "F", "I", "B", "D", "S"});
            store.SetActive(true);
            TIniField *text = store.FieldByName(QStringLiteral("S"));
            QVERIFY(text);
            text->SetAsString(QStringLiteral("lost"));   // no record yet: not taken
            QCOMPARE(text->GetAsString(), QString());
            QVERIFY(store.Append(Moment(2009, 1, 7, 7, 15)));
            // Floats are written with eight significant digits, so 3.14159265 turns into
            // 3.1415927.
            store.FieldByName(QStringLiteral("F"))->SetAsFloat(3.14159265);
            store.FieldByName(QStringLiteral("I"))->SetAsInteger(-42);
            store.FieldByName(QStringLiteral("B"))->SetAsBool(true);
            store.FieldByName(QStringLiteral("D"))->SetAsDateTime(stamp);
            text->SetAsString(QStringLiteral("ok"));
            QCOMPARE(store.FieldByName(QStringLiteral("F"))->GetAsString(), QStringLiteral("3.1415927"));
        }
        TIniDataSet store;
        Configure(store);
        store.SetFieldList({"RecordTime", "F", "I", "B", "D", "S"});
        store.SetActive(true);
        // The reopened store reads the eight-digit text, not the value first set.
        QCOMPARE(store.FieldByName("F")->GetAsFloat(), 3.1415927);
        QCOMPARE(store.FieldByName("I")->GetAsInteger(), -42);
        QCOMPARE(store.FieldByName("B")->GetAsBool(), true);
        // Date-times pass through the ten-decimal time text, so the expected value is rounded the
        // same way.
        QCOMPARE(store.FieldByName("D")->GetAsDateTime(), TIniDataSet::StringToDouble(TIniDataSet::TimeText(stamp)));
        QCOMPARE(store.FieldByName("S")->GetAsString(), QStringLiteral("ok"));
        QCOMPARE(store.FieldByName("RecordTime")->GetAsString(), TIniDataSet::TimeText(Moment(2009, 1, 7, 7, 15)));
        // An unknown field name gives a null pointer.
        QVERIFY(!store.FieldByName("Missing"));
    }

    void emptyTableNameIsRefused()
    {
        MessageRecorder messages;
        TIniDataSet store;
        // A root but no table name: activation fails and raises one Critical message captioned
        // Error.
        store.SetRootDir(m_root->path());
        store.SetActive(true);
        QVERIFY(!store.GetActive());
        QCOMPARE(messages.requests.size(), 1);
        QCOMPARE(messages.requests[0].text, QStringLiteral("Set RootDir and TableName!"));
        QCOMPARE(messages.requests[0].caption, QStringLiteral("Error"));
        QCOMPARE(messages.requests[0].icon, QMessageBox::Critical);
    }

    void unsafeNamesCannotLeaveTheRoot_data()
    {
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("fileExt");
        QTest::addColumn<QString>("message");
        // Table names may not hold .., slashes or backslashes nor be ..; extensions may not hold
        // separators; a root may not climb out through .. with either separator. Each row names
        // the message its refusal raises.
        QTest::newRow("table with ..") << "data"
                                       << "../Den"
                                       << ".NLD"
                                       << "Invalid TableName!";
        QTest::newRow("table with separator") << "data"
                                              << "sub/Den"
                                              << ".NLD"
                                              << "Invalid TableName!";
        QTest::newRow("table with backslash") << "data"
                                              << "..\\Den"
                                              << ".NLD"
                                              << "Invalid TableName!";
        QTest::newRow("table is ..") << "data"
                                     << ".."
                                     << ".NLD"
                                     << "Invalid TableName!";
        QTest::newRow("extension with separator") << "data"
                                                  << "Den"
                                                  << "/../../x"
                                                  << "Invalid FileExt!";
        QTest::newRow("root climbing out") << "data/../../outside"
                                           << "Den"
                                           << ".NLD"
                                           << "Invalid RootDir!";
        QTest::newRow("root with backslash ..") << "data\\..\\..\\outside"
                                                << "Den"
                                                << ".NLD"
                                                << "Invalid RootDir!";
    }

    void unsafeNamesCannotLeaveTheRoot()
    {
        QFETCH(QString, rootDir);
        QFETCH(QString, tableName);
        QFETCH(QString, fileExt);
        QFETCH(QString, message);
        // The temporary folder stands one level below a sandbox, so an escape would
        // show up next to it.
        const QString sandbox = m_root->path() + QStringLiteral("/sandbox");
        QDir().mkpath(sandbox + QStringLiteral("/inner"));
        const QString base = sandbox + QStringLiteral("/inner/");
        MessageRecorder messages;
        TIniDataSet store;
        // Each rootDir is relative to inner/, so data/../../outside would land in sandbox/outside.
        store.SetRootDir(base + rootDir);
        store.SetTableName(tableName);
        store.SetFileExt(fileExt);
        store.SetActive(true);
        QVERIFY(!store.GetActive());
        // Each refusal raises exactly one message.
        QCOMPARE(messages.requests.size(), 1);
        QCOMPARE(messages.requests[0].text, message);

        // Renaming an open store's table to an unsafe name stops its writes.
        TIniDataSet open;
        open.SetRootDir(base + QStringLiteral("data"));
        open.SetTableName(QStringLiteral("Den"));
        open.SetActive(true);
        QVERIFY(open.GetActive());
        // The unsafe names arrive after activation, and the Append below is still refused.
        open.SetRootDir(base + rootDir);
        open.SetTableName(tableName);
        open.SetFileExt(fileExt);
        QVERIFY(!open.Append(Moment(2009, 1, 7, 7, 15)));
        open.SetActive(false);

        // Nothing appeared beside inner, nor beside sandbox in the root, so no file left the root.
        QCOMPARE(QDir(sandbox).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"inner"});
        QCOMPARE(QDir(m_root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"sandbox"});
    }

    void fieldListOverFiftyNamesIsRefused()
    {
        QStringList names{QStringLiteral("RecordTime")};
        // RecordTime plus F1 to F49 make kMaxFields names, which the size check shows to be 50.
        for (int i = 1; i < TIniDataSet::kMaxFields; ++i)
            names.append(QStringLiteral("F%1").arg(i));
        TIniDataSet store;
        store.SetFieldList(names);
        QCOMPARE(store.GetFieldList().size(), 50);
        QVERIFY(store.FieldByName(QStringLiteral("F49")));
        QStringList tooMany = names;
        tooMany.append(QStringLiteral("F50"));
        // One name over the limit refuses the whole list and keeps the previous one, so F50 never
        // becomes a field.
        store.SetFieldList(tooMany);
        QCOMPARE(store.GetFieldList(), names);
        QVERIFY(!store.FieldByName(QStringLiteral("F50")));
        QVERIFY(store.FieldByName(QStringLiteral("F49")));
    }

    void damagedHourFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("listed");          // records the scan lists
        QTest::addColumn<QString>("appendKey");   // header key the next append takes, if any
        // r0 and r1 lie at 0.30 and 0.31 of the day, 07:12 and 07:26:24, both in hour file 07
        // where the 07:40 append also goes.
        const QByteArray r0 = "R0=39820.30\n";
        const QByteArray r1 = "R1=39820.31\n";
        // An empty file or empty header lists nothing, and the append starts at R0.
        QTest::newRow("empty file") << QByteArray() << 0 << "R0";
        QTest::newRow("empty header") << QByteArray("[Header]\n[R0]\n") << 0 << "R0";
        // A missing, non-numeric or negative count lists nothing, yet the append takes the key
        // past the R entries present, so R0 and R1 are not overwritten.
        QTest::newRow("count missing") << "[Header]\n" + r0 + r1 << 0 << "R2";
        QTest::newRow("count not a number") << "[Header]\nRecordCount=zwei\n" + r0 + r1 << 0 << "R2";
        QTest::newRow("count negative") << "[Header]\nRecordCount=-5\n" + r0 << 0 << "R1";
        // A huge count lists only the R keys that exist.
        QTest::newRow("count huge") << "[Header]\nRecordCount=2147483647\n" + r0 + r1 << 2 << "R2";
        // With R2147483646 present, the next key would be R2147483647 and the count would pass
        // 2147483647, the int maximum, so the append is refused.
        QTest::newRow("last index taken")
            << QByteArray("[Header]\nRecordCount=2147483647\nR2147483646=39820.30\n") << 1 << "";
        // A count too small lists only R0, but the append still passes R1 and takes R2.
        QTest::newRow("count too small") << "[Header]\nRecordCount=1\n" + r0 + r1 << 1 << "R2";
        // A time that is not a number is left out of the list; the append still goes past its key.
        QTest::newRow("time not a number") << QByteArray("[Header]\nRecordCount=2\nR0=abc\n") + r1 << 1 << "R2";
        // With R1 missing two records are listed and the append takes R3, after the highest key.
        QTest::newRow("hole in header") << "[Header]\nRecordCount=3\n" + r0 + "R2=39820.32\n" << 2 << "R3";
        // Empty value sections do not hide their records.
        QTest::newRow("empty record section") << "[Header]\nRecordCount=2\n" + r0 + r1 + "[R0]\n[R1]\n" << 2 << "R2";
    }

    void damagedHourFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, listed);
        QFETCH(QString, appendKey);
        const QString path = DayFolder() + QStringLiteral("/Den07.NLD");
        WriteText(path, content);
        MessageRecorder messages;
        {
            TIniDataSet store;
            Configure(store);
            store.SetActive(true);
            QVERIFY(store.GetActive());
            QCOMPARE(store.GetRecordCount(), listed);
            // Walking the list finds every listed record in its file, without a hang.
            if (listed > 0) {
                int visited = 0;
                do {
                    QVERIFY(store.GetLocalRecordNumber() >= 0);
                    ++visited;
                } while (store.Next());
                QCOMPARE(visited, listed);
            }
            // Append must succeed exactly when the row names a key.
            QCOMPARE(store.Append(Moment(2009, 1, 7, 7, 40)), !appendKey.isEmpty());
            if (appendKey.isEmpty())
                return;
            QVERIFY(store.SetFieldValByName(QStringLiteral("Density"), QStringLiteral("new")));
        }
        const IniFile ini(path);
        QCOMPARE(ini.ReadString("Header", appendKey, ""), TIniDataSet::TimeText(Moment(2009, 1, 7, 7, 40)));
        QCOMPARE(ini.ReadString(appendKey, "Density", ""), QStringLiteral("new"));
        // An existing R0 entry keeps its original text, not the store's ten-decimal form.
        if (content.contains("R0=39820.30"))
            QCOMPARE(ini.ReadString("Header", "R0", ""), QStringLiteral("39820.30"));
    }

    void recordIsFoundWhenTheHeadersFirstEntryIsNotListed()
    {
        // R0 holds no usable time, so the scan skips it and the record's place in the
        // file cannot be counted from the file's first entry: it is looked up instead.
        WriteText(DayFolder() + QStringLiteral("/Den07.NLD"),
                  "[Header]\nRecordCount=3\nR0=0\nR1=39820.31\nR2=39820.32\n[R1]\nDensity=one\n[R2]\nDensity=two\n");
        TIniDataSet store;
        Configure(store);
        store.SetActive(true);
        QCOMPARE(store.GetRecordCount(), 2);
        // R1 is the first listed record, yet its local number is its index in the file, 1.
        QCOMPARE(store.GetLocalRecordNumber(), 1);
        QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), QStringLiteral("one"));
        QVERIFY(store.Next());
        QCOMPARE(store.GetLocalRecordNumber(), 2);
        QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), QStringLiteral("two"));
    }

    void everyWriteIsInTheFileBeforeTheCallReturns()
    {
        TIniDataSet store;
        Configure(store);
        store.SetActive(true);
        QVERIFY(store.Append(Moment(2009, 1, 7, 7, 15)));
        QCOMPARE(OnDisk("Header", "RecordCount"), QStringLiteral("1"));
        // An empty string, not (none): Append already wrote the Density key, empty.
        QCOMPARE(OnDisk("R0", "Density"), QString());
        QVERIFY(store.SetFieldValByName(QStringLiteral("Density"), QStringLiteral("1450")));
        QCOMPARE(OnDisk("R0", "Density"), QStringLiteral("1450"));
        // Typed setters write through at once as well.
        store.FieldByName(QStringLiteral("Level"))->SetAsFloat(2.5);
        QCOMPARE(OnDisk("R0", "Level"), QStringLiteral("2.5"));

        // A group reaches the file at its end, the record together with its values.
        store.BeginUpdate();
        QVERIFY(store.Append(Moment(2009, 1, 7, 7, 16)));
        QVERIFY(store.SetFieldValByName(QStringLiteral("Density"), QStringLiteral("1460")));
        // Inside the group the file still holds one record and no R1 section.
        QCOMPARE(OnDisk("Header", "RecordCount"), QStringLiteral("1"));
        QCOMPARE(OnDisk("R1", "Density"), QStringLiteral("(none)"));
        // EndUpdate writes the record with its values and returns true on success.
        QVERIFY(store.EndUpdate());
        QCOMPARE(OnDisk("Header", "RecordCount"), QStringLiteral("2"));
        QCOMPARE(OnDisk("R1", "Density"), QStringLiteral("1460"));
    }

    // A write fails when the day folder is taken away under the open store (a plain
    // file stands in its place); the call says so, and the store holds only what the
    // file holds: no record that is not in it, no value that is not in it.
    void failedWriteIsReportedAndUndone_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("a write per call") << false;
        QTest::newRow("a group of writes") << true;
    }
    void failedWriteIsReportedAndUndone()
    {
        QFETCH(bool, grouped);
        TIniDataSet store;
        OpenWithKeptRecord(store);
        const QString aside = DayFolder() + QStringLiteral(".aside");
        // With a plain file in the day folder's place, every write to the hour file fails.
        QVERIFY(QDir().rename(DayFolder(), aside));
        WriteText(DayFolder(), "not a folder");

        // The failed write returns false and the value in memory stays kept.
        QVERIFY(!store.SetFieldValByName(QStringLiteral("Density"), QStringLiteral("lost")));
        QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), QStringLiteral("kept"));
        if (grouped) {
            store.BeginUpdate();
            // Inside a group these calls succeed because nothing is written yet; EndUpdate reports
            // the failure for all of them.
            QVERIFY(store.Append(Moment(2009, 1, 7, 7, 16)));
            QVERIFY(store.SetFieldValByName(QStringLiteral("Density"), QStringLiteral("lost")));
            QVERIFY(!store.EndUpdate());
        } else {
            QVERIFY(!store.Append(Moment(2009, 1, 7, 7, 16)));
        }
        // Either way the unwritten 07:16 record is gone from the list.
        QCOMPARE(store.GetRecordCount(), 1);
        QCOMPARE(store.RecordList(), QStringList{TIniDataSet::TimeText(Moment(2009, 1, 7, 7, 15))});
        // The record that was not written is current no more: its values go nowhere.
        QVERIFY(!store.SetFieldValByName(QStringLiteral("Density"), QStringLiteral("astray")));
        QCOMPARE(store.FieldByName(QStringLiteral("Density"))->GetAsString(), QString());

        // Putting the folder back makes writes work again.
        QVERIFY(QFile::remove(DayFolder()));
        QVERIFY(QDir().rename(aside, DayFolder()));
        QVERIFY(store.First());
        QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), QStringLiteral("kept"));
        // The new record takes R1, since the failed one never reached the file.
        QVERIFY(store.Append(Moment(2009, 1, 7, 7, 17)));
        QCOMPARE(OnDisk("Header", "RecordCount"), QStringLiteral("2"));
        QCOMPARE(OnDisk("R0", "Density"), QStringLiteral("kept"));
        QCOMPARE(OnDisk("Header", "R1"), TIniDataSet::TimeText(Moment(2009, 1, 7, 7, 17)));
    }

    // Values come back exactly; those a plain INI line keeps are stored as they are.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");   // the text after "Density=" in the file
        // Values an INI line can hold are written as they are: =, brackets, backslashes, inner
        // quotes, non-Latin text.
        QTest::newRow("number") << "1450,5"
                                << "1450,5";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("equals signs") << "a=b=c"
                                      << "a=b=c";
        QTest::newRow("brackets") << "[R0]"
                                  << "[R0]";
        QTest::newRow("backslash and quote inside") << "C:\\new \"x\" y"
                                                    << "C:\\new \"x\" y";
        QTest::newRow("cyrillic") << "Плотность ✓"
                                  << "Плотность ✓";
        // Breaks, blanks at either end (no-break space included) and a leading quote put the value
        // in double quotes, where breaks become \n and \r while a tab stays raw.
        QTest::newRow("line break") << "a\nb"
                                    << "\"a\\nb\"";
        QTest::newRow("windows line break") << "a\r\nb"
                                            << "\"a\\r\\nb\"";
        QTest::newRow("a section in a value") << "x\n[R5]\nDensity=y"
                                              << "\"x\\n[R5]\\nDensity=y\"";
        QTest::newRow("blanks around") << "  a b  "
                                       << "\"  a b  \"";
        QTest::newRow("only blanks") << " "
                                     << "\" \"";
        QTest::newRow("tab at the end") << "a\t"
                                        << "\"a\t\"";
        QTest::newRow("no-break space first") << "\u00A0a"
                                              << "\"\u00A0a\"";
        // A value already in quotes gets a second pair, its own quotes kept as they are.
        QTest::newRow("quoted value") << "\"q\""
                                      << "\"\"q\"\"";
        // Inside quotes a backslash is doubled, so the text C:\n plus a break reads back
        // unambiguously.
        QTest::newRow("backslash and break") << "C:\\n\n"
                                             << "\"C:\\\\n\\n\"";
    }
    void valuesRoundTrip()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        {
            TIniDataSet store;
            Configure(store);
            store.SetActive(true);
            QVERIFY(store.Append(Moment(2009, 1, 7, 7, 15)));
            QVERIFY(store.SetFieldValByName(QStringLiteral("Density"), value));
            QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), value);
        }
        const IniFile ini(HourFile());
        // No value, whatever it holds, adds a section or key: the file keeps only Header and R0,
        // and R0 only Density and Level.
        QCOMPARE(ini.ReadSections(), QStringList({"Header", "R0"}));
        QCOMPARE(ini.ReadSection("R0"), QStringList({"Density", "Level"}));
        QCOMPARE(ini.ReadString("R0", "Density", "(none)"), stored);
        TIniDataSet store;
        Configure(store);
        store.SetActive(true);
        QCOMPARE(store.GetRecordCount(), 1);
        QCOMPARE(store.FieldByName(QStringLiteral("Density"))->GetAsString(), value);
    }

    // Existing files wrote values as they were; a value in double quotes is read
    // without them, as the Windows INI reader gives it.
    void valuesOfExistingFiles_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QByteArray("1450.5") << "1450.5";
        QTest::newRow("quoted") << QByteArray("\"1450.5\"") << "1450.5";
        // A lone quote is no quoted value and stays.
        QTest::newRow("one quote") << QByteArray("\"") << "\"";
        QTest::newRow("backslashes unquoted") << QByteArray("C:\\new\\n") << "C:\\new\\n";
        // Unknown escapes such as \q stay literal, and a backslash before the closing quote does
        // not keep it from closing.
        QTest::newRow("other escapes quoted") << QByteArray("\"a\\qb\\\"") << "a\\qb\\";
    }
    void valuesOfExistingFiles()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, value);
        // A hand-written hour file holding one record at 07:12.
        WriteText(HourFile(), "[Header]\nRecordCount=1\nR0=39820.30\n[R0]\nDensity=" + stored + "\n");
        TIniDataSet store;
        Configure(store);
        store.SetActive(true);
        QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), value);
    }

    // A value the file cannot hold is refused, and the file keeps what it had.
    void unstorableValueIsRefused_data()
    {
        QTest::addColumn<QString>("value");
        // A lone surrogate has no valid encoding.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x";
        QTest::newRow("file too large to read back") << QString(16 * 1024 * 1024, 'x');
    }
    void unstorableValueIsRefused()
    {
        QFETCH(QString, value);
        TIniDataSet store;
        OpenWithKeptRecord(store);
        // The refusal leaves both memory and the file at kept.
        QVERIFY(!store.SetFieldValByName(QStringLiteral("Density"), value));
        QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), QStringLiteral("kept"));
        QCOMPARE(OnDisk("R0", "Density"), QStringLiteral("kept"));
    }

    void fieldNamesThatCannotBeKeysAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // A name must work as an INI key: not empty, no = or line break, no blank at either end,
        // no [ first.
        QTest::newRow("empty") << "";
        QTest::newRow("equals sign") << "a=b";
        QTest::newRow("line break") << "a\nb";
        QTest::newRow("blank first") << " a";
        QTest::newRow("blank last") << "a ";
        QTest::newRow("bracket first") << "[a]";
    }
    void fieldNamesThatCannotBeKeysAreRefused()
    {
        QFETCH(QString, name);
        TIniDataSet store;
        Configure(store);
        const QStringList before = store.GetFieldList();
        store.SetFieldList({QStringLiteral("RecordTime"), QStringLiteral("Density"), name});
        // The whole list is refused and the previous one kept.
        QCOMPARE(store.GetFieldList(), before);
    }

    void holeFoundByTheRangeSearchIsReported()
    {
        // RecordCount is 7 but R1 is missing and only R2 has a value section; the six times run
        // from .300 to .306 of the day, all inside the range.
        WriteText(DayFolder() + QStringLiteral("/Den07.NLD"),
                  "[Header]\nRecordCount=7\nR0=39820.30\nR2=39820.302\nR3=39820.303\n"
                  "R4=39820.304\nR5=39820.305\nR6=39820.306\n[R2]\nDensity=kept\n");
        MessageRecorder messages;
        TIniDataSet store;
        Configure(store);
        // SetRange's result is unused; the count shows the six listed records.
        store.SetRange(39820.30, 39820.31);
        QCOMPARE(store.GetRecordCount(), 6);
        QVERIFY(store.GotoRecordNumber(5));   // R6: matched at the top end
        QCOMPARE(store.GetLocalRecordNumber(), 6);
        QVERIFY(messages.requests.isEmpty());
        QVERIFY(store.GotoRecordNumber(1));   // R2: the search meets the hole at R1
        // The hole leaves the record unfound in its file: local number -1, one message, an empty
        // value and refused writes.
        QCOMPARE(store.GetLocalRecordNumber(), -1);
        QCOMPARE(messages.requests.size(), 1);
        QCOMPARE(messages.requests[0].text, QStringLiteral("Файл поврежден!"));
        QCOMPARE(messages.requests[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(store.GetFieldValByName(QStringLiteral("Density")), QString());
        QVERIFY(!store.SetFieldValByName(QStringLiteral("Density"), QStringLiteral("x")));
    }
};

QTEST_MAIN(tst_IniDataSet)
#include "tst_inidataset.moc"
