// SPDX-License-Identifier: MIT
#include "common/inifile.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_IniFile : public QObject
{
    Q_OBJECT

private:
    // One folder serves every test in the fixture. Tests that need a fresh file use a name of
    // their own, and WriteText overwrites any file it reuses.
    QTemporaryDir m_dir;
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Replaces the file with the raw bytes. A failed open returns only from this helper, so the
    // caller carries on.
    void WriteText(const QString &name, const QByteArray &text)
    {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadBytes(const QString &name) const
    {
        QFile file(Path(name));
        // Gives an empty array when the file cannot be opened, so a missing file compares as
        // empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // "Фабрика" and "пароль" as an existing installation wrote them, in cp1251.
    static QByteArray Cp1251Caption() { return "\xD4\xE0\xE1\xF0\xE8\xEA\xE0"; }
    static QByteArray Cp1251Password() { return "\xEF\xE0\xF0\xEE\xEB\xFC"; }

private slots:
    // Section and key names match in any case, and blanks around a value are trimmed: " Фабрика "
    // reads as "Фабрика".
    void readsCaseInsensitively()
    {
        WriteText("a.ini", "[Main]\nCaption = Фабрика \nFirstChangeStart=8\n\n[mysql]\nComp=host\n");
        IniFile ini(Path("a.ini"));
        QCOMPARE(ini.ReadString("MAIN", "caption", "x"), QString("Фабрика"));
        QCOMPARE(ini.ReadInteger("main", "FIRSTCHANGESTART", 7), 8);
        QCOMPARE(ini.ReadString("MySQL", "Comp", ""), QString("host"));
        QVERIFY(ini.SectionExists("MYSQL"));
        QVERIFY(!ini.SectionExists("other"));
    }

    void keepsValuesVerbatim_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("punctuation") << QString(":;<>=?@");
        QTest::newRow("comment-like") << QString("abc ; not a comment # nor this");
        QTest::newRow("quotes") << QString("\"quoted\" 'single'");
        QTest::newRow("equals") << QString("a=b=c");
        QTest::newRow("scrambled") << QString("Q;8@=?:<>JK0Z1A2B3C");
    }
    // Characters such as ';', '#', quotes and '=' stay part of the value. The inner block ends
    // without UpdateFile, yet the second object reads the value, so the destructor writes the
    // pending change.
    void keepsValuesVerbatim()
    {
        QFETCH(QString, value);
        {
            IniFile ini(Path("v.ini"));
            ini.WriteString("s", "k", value);
        }
        IniFile ini(Path("v.ini"));
        QCOMPARE(ini.ReadString("S", "K", "default"), value);
    }

    // ReadInteger falls back to the default 42 whenever the key or section is missing or the text
    // is not an integer. Hex with 0x is read, and 0x8000000F, above INT_MAX, comes back as the
    // negative int with the same bits.
    void defaultsForMissingOrMistyped_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing key") << QByteArray("[s]\nother=1\n") << 42;
        QTest::newRow("missing section") << QByteArray("[t]\nk=1\n") << 42;
        QTest::newRow("not a number") << QByteArray("[s]\nk=abc\n") << 42;
        QTest::newRow("empty value") << QByteArray("[s]\nk=\n") << 42;
        QTest::newRow("decimal") << QByteArray("[s]\nk=-17\n") << -17;
        QTest::newRow("hex") << QByteArray("[s]\nk=0x0000FF00\n") << 65280;
        QTest::newRow("hex high bit") << QByteArray("[s]\nk=0x8000000F\n") << int(0x8000000F);
        // The explicit length 12 keeps the embedded NUL byte, which a plain literal would end at.
        QTest::newRow("binary junk") << QByteArray("\x00\x01\xff[s\n\x02k=\xfe\n", 12) << 42;
        QTest::newRow("truncated") << QByteArray("[s]\nk") << 42;
    }
    void defaultsForMissingOrMistyped()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, expected);
        WriteText("d.ini", text);
        IniFile ini(Path("d.ini"));
        QCOMPARE(ini.ReadInteger("s", "k", 42), expected);
    }

    // A missing file reads as empty and returns the defaults; the first UpdateFile creates it.
    void missingFileReadsEmptyAndIsCreatedOnWrite()
    {
        const QString path = Path("sub-missing.ini");
        {
            IniFile ini(path);
            QCOMPARE(ini.ReadBool("s", "b", true), true);
            QVERIFY(ini.ReadSections().isEmpty());
            ini.WriteBool("s", "b", false);
            ini.WriteFloat("s", "f", 1450.5);
            QVERIFY(ini.UpdateFile());
        }
        IniFile ini(path);
        QCOMPARE(ini.ReadBool("s", "b", true), false);
        QCOMPARE(ini.ReadFloat("s", "f", 0), 1450.5);
    }

    // Floats are read with either ',' or '.' as decimal point.
    void floatsAcceptBothSeparators()
    {
        WriteText("f.ini", "[s]\na=39820,5\nb=39820.5\n");
        IniFile ini(Path("f.ini"));
        QCOMPARE(ini.ReadFloat("s", "a", 0), 39820.5);
        QCOMPARE(ini.ReadFloat("s", "b", 0), 39820.5);
    }

    // Writing an existing key replaces its line in place, and a new key goes at the end of its
    // section. Erasing an absent section does nothing, and DeleteKey drops the line. The section
    // keeps the case it has in the file, and a blank line now precedes the next header.
    void writesKeepOrderAndReplaceInPlace()
    {
        WriteText("o.ini", "[main]\nCaption=A\nTempDir=/t\n[MySQL]\nLogin=root\n");
        {
            IniFile ini(Path("o.ini"));
            ini.WriteString("MAIN", "caption", "B");
            ini.WriteString("MySQL", "Comp", "h");
            ini.EraseSection("nothing");
            ini.DeleteKey("main", "TempDir");
        }
        QFile file(Path("o.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[main]\nCaption=B\n\n[MySQL]\nLogin=root\nComp=h\n"));
    }

    // The encoding is judged from the bytes: valid UTF-8, with or without a byte-order mark, and
    // plain ASCII count as UTF-8, anything else as cp1251.
    void encodingOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<IniFile::Encoding>("encoding");
        QTest::addColumn<QString>("caption");
        QTest::newRow("utf-8") << QByteArray("[main]\nCaption=Фабрика\n") << IniFile::Encoding::Utf8 << "Фабрика";
        QTest::newRow("utf-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBF[main]\nCaption=Фабрика\n") << IniFile::Encoding::Utf8 << "Фабрика";
        QTest::newRow("ascii") << QByteArray("[main]\nCaption=Plant\n") << IniFile::Encoding::Utf8 << "Plant";
        QTest::newRow("cp1251, Windows line ends") << "[main]\r\nCaption=" + Cp1251Caption() + "\r\n"
                                                   << IniFile::Encoding::Cp1251 << "Фабрика";
        // A lone lead byte is no UTF-8: the whole file is cp1251 ("Р" is 0xD0 there).
        QTest::newRow("broken utf-8") << QByteArray("[main]\nCaption=Plant \xD0\n") << IniFile::Encoding::Cp1251
                                      << "Plant Р";
    }
    void encodingOfTheFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(IniFile::Encoding, encoding);
        QFETCH(QString, caption);
        WriteText("enc.ini", text);
        IniFile ini(Path("enc.ini"));
        QCOMPARE(ini.GetEncoding(), encoding);
        QCOMPARE(ini.ReadString("main", "Caption", ""), caption);
    }

    // Writing back turns the "\r\n" line ends into "\n", keeps the file in cp1251 and encodes the
    // added value in cp1251 as well.
    void cp1251FileIsWrittenBackInCp1251()
    {
        WriteText("cp.ini", "[main]\r\nCaption=" + Cp1251Caption() + "\r\nFirstChangeStart=7\r\n");
        {
            IniFile ini(Path("cp.ini"));
            ini.WriteString("MAIN", "Shift", "Смена");
            QVERIFY(ini.UpdateFile());
        }
        QCOMPARE(ReadBytes("cp.ini"),
                 "[main]\nCaption=" + Cp1251Caption() + "\nFirstChangeStart=7\nShift=\xD1\xEC\xE5\xED\xE0\n");
    }

    // A value that cp1251 cannot hold switches the file to UTF-8 at once, and UpdateFile then
    // re-encodes the existing cp1251 text too.
    void textBeyondCp1251MakesTheFileUtf8()
    {
        WriteText("mixed.ini", "[main]\nCaption=" + Cp1251Caption() + "\n");
        {
            IniFile ini(Path("mixed.ini"));
            ini.WriteString("main", "Sign", "✓ 中");
            QCOMPARE(ini.GetEncoding(), IniFile::Encoding::Utf8);
            QVERIFY(ini.UpdateFile());
        }
        QCOMPARE(ReadBytes("mixed.ini"), QString("[main]\nCaption=Фабрика\nSign=✓ 中\n").toUtf8());
        QCOMPARE(IniFile(Path("mixed.ini")).ReadString("main", "Caption", ""), QString("Фабрика"));
    }

    // Bytes handed to the password scrambling are those of the file's encoding; bytes
    // that are no UTF-8 read as cp1251 even in a UTF-8 file.
    void textAsBytesOfTheFilesEncoding()
    {
        WriteText("cp.ini", "[main]\nCaption=" + Cp1251Caption() + "\n");
        IniFile cp(Path("cp.ini"));
        QCOMPARE(cp.EncodeText("пароль"), Cp1251Password());
        QCOMPARE(cp.DecodeText(Cp1251Password()), QString("пароль"));
        QCOMPARE(cp.GetEncoding(), IniFile::Encoding::Cp1251);

        IniFile utf8(Path("new.ini"));
        QCOMPARE(utf8.EncodeText("пароль"), QString("пароль").toUtf8());
        QCOMPARE(utf8.DecodeText(QString("пароль").toUtf8()), QString("пароль"));
        QCOMPARE(utf8.DecodeText(Cp1251Password()), QString("пароль"));

        // Encoding text outside cp1251 switches the cp1251 file to UTF-8, just as WriteString
        // does.
        QCOMPARE(cp.EncodeText("中"), QString("中").toUtf8());
        QCOMPARE(cp.GetEncoding(), IniFile::Encoding::Utf8);
    }

    void ownerOnlyFileIsNeverReadableByOthers_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("new file") << false;
        QTest::newRow("file others could read") << true;
    }
    // With SetOwnerOnly, the file ends with owner read and write only, whether it is new or was
    // readable by group and others. ReadUser and WriteUser are masked out because Qt reports them
    // as well when the current user owns the file.
    void ownerOnlyFileIsNeverReadableByOthers()
    {
        QFETCH(bool, exists);
        const QString name = exists ? "open.ini" : "created.ini";
        if (exists) {
            WriteText(name, "[s]\nk=1\n");
            QVERIFY(QFile::setPermissions(Path(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        IniFile ini(Path(name));
        ini.SetOwnerOnly(true);
        ini.WriteString("s", "k", "2");
        QVERIFY(ini.UpdateFile());
        QCOMPARE(QFile::permissions(Path(name)) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A 16 MiB value makes the file too large to read back, so UpdateFile refuses and the bytes on
    // disk stay as they were. The change stays pending until DiscardChanges, which brings back
    // "old"; after that, ordinary writes succeed again.
    void fileTooLargeToReadBackIsNotWritten()
    {
        WriteText("big.ini", "[s]\nk=old\n");
        IniFile ini(Path("big.ini"));
        ini.WriteString("s", "k", QString(16 * 1024 * 1024, 'x'));
        QVERIFY(!ini.UpdateFile());
        QCOMPARE(ReadBytes("big.ini"), QByteArray("[s]\nk=old\n"));
        ini.DiscardChanges();
        QCOMPARE(ini.ReadString("s", "k", ""), QString("old"));
        ini.WriteString("s", "other", "new");
        QVERIFY(ini.UpdateFile());
        QCOMPARE(ReadBytes("big.ini"), QByteArray("[s]\nk=old\nother=new\n"));
    }

    // The missing folder is not created, so UpdateFile reports failure.
    void unwritableFileReportsFailure()
    {
        IniFile ini(Path("no-such-folder/x.ini"));
        ini.WriteString("s", "k", "v");
        QVERIFY(!ini.UpdateFile());
    }
};

QTEST_APPLESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
