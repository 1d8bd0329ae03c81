// SPDX-License-Identifier: MIT
#include "common/inifile.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_IniFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    void WriteText(const QString &name, const QByteArray &text)
    {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private slots:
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

    void floatsAcceptBothSeparators()
    {
        WriteText("f.ini", "[s]\na=39820,5\nb=39820.5\n");
        IniFile ini(Path("f.ini"));
        QCOMPARE(ini.ReadFloat("s", "a", 0), 39820.5);
        QCOMPARE(ini.ReadFloat("s", "b", 0), 39820.5);
    }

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

    void unwritableFileReportsFailure()
    {
        IniFile ini(Path("no-such-folder/x.ini"));
        ini.WriteString("s", "k", "v");
        QVERIFY(!ini.UpdateFile());
    }
};

QTEST_APPLESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
