// SPDX-License-Identifier: MIT
#include "common/eventfifo.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "common/normalrandom.h"
#include "plantdata/livestate.h"
#include "shell/application.h"
#include "shell/clientconfig.h"
#include "shell/scramble.h"
#include "shell/singleinstance.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

// All tests share one temporary directory, which is removed together with the test object.
class tst_ClientConfig : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Truncates, so a reused name holds only the given bytes.
    void WriteText(const QString &name, const QByteArray &text)
    {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // The prompt declines every time and counts its calls, which shows whether LoadConfig asked
    // for a login.
    static ClientConfig::LoginPrompt CountingPrompt(int *calls)
    {
        return [calls](QString *, QString *) {
            ++*calls;
            return false;
        };
    }

private slots:
    void scrambledLengthAndKey_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("one byte") << QByteArray("x");
        QTest::newRow("word") << QByteArray("secret");
        // Every byte value from 0 to 255 in order.
        QTest::newRow("all bytes") << [] {
            QByteArray all;
            for (int i = 0; i < 256; ++i)
                all.append(char(i));
            return all;
        }();
    }
    // Scrambling is random, so twenty rounds check the layout on different draws. The length is 2
    // noise characters, 32 seed characters, 4 per password byte and a 16-character key: "secret"
    // gives 50 + 24 = 74.
    void scrambledLengthAndKey()
    {
        QFETCH(QByteArray, password);
        for (int round = 0; round < 20; ++round) {
            const QString text = Scramble(password);
            QCOMPARE(text.size(), 50 + 4 * password.size());
            const QString key = text.right(16);
            for (int i = 0; i < 16; ++i) {
                // Key characters lie between '0' and 'Z' and none repeats; every character of the
                // whole text is one of them.
                QVERIFY(key[i].unicode() >= 48 && key[i].unicode() <= 90);
                QCOMPARE(key.count(key[i]), 1);
            }
            for (const QChar c : text)
                QVERIFY(key.contains(c));
            QCOMPARE(Unscramble(text).value(), password);
        }
    }

    // The same input scrambled twice gives different text.
    void everyScramblingDiffers() { QVERIFY(Scramble("pass") != Scramble("pass")); }

    void unscrambleKnownLayout()
    {
        // With the key equal to the hex alphabet the body is plain hex: noise byte,
        // 16 seeds (k[1] = 0x10), then the pair (row 0x11 -> k[1], index 0x31).
        const QString seeds = "00"
                              "10"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00"
                              "00";
        // 2 + 32 + 4 + 16 = 54 characters, the length a one-byte password gets.
        const QString text = "7F" + seeds + "1131" + "0123456789ABCDEF";
        QCOMPARE(Unscramble(text).value(), QByteArray(1, char(0x41)));
    }

    void unscrambleEdgeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        const QString key = "0123456789ABCDEF";
        // Two noise characters and 32 zero seed characters, everything before the first pair.
        const QString header = "00" + QString(32, '0');
        QTest::newRow("empty") << QString() << QByteArray();
        // Shorter than the fixed 50 characters, so no pair exists and the result is empty.
        QTest::newRow("only a key") << key << QByteArray();
        QTest::newRow("short") << QString("ABC") << QByteArray();
        // Characters outside the key, here the lowercase letters, '-' and '+', are dropped before
        // decoding, which leaves header + "0041" + key.
        QTest::newRow("foreign characters skipped") << QString("a" + header + "0-04+1" + "b" + key) << QByteArray("A");
        // Two digits after the last full pair cannot form a pair and are ignored.
        QTest::newRow("leftover digits ignored") << QString(header + "0041" + "12" + key) << QByteArray("A");
    }
    void unscrambleEdgeTexts()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(Unscramble(text).value(), expected);
    }

    void defaultsWithoutFileAndExactKeysWritten()
    {
        const QString path = Path("none.INI");
        TClientSettings settings;
        int prompts = 0;
        // Without a file the prompt is asked once and every field checked keeps its default.
        ClientConfig::LoadConfig(settings, path, CountingPrompt(&prompts));
        QCOMPARE(prompts, 1);
        QCOMPARE(settings.Caption, QString("ЗЕЛМАР"));
        QCOMPARE(settings.Comp, QString("127.0.0.1"));
        QCOMPARE(settings.Login, QString("root"));
        QCOMPARE(settings.FirstChangeStart, 7);
        QVERIFY(settings.TempDir.endsWith("/Temp"));
        QVERIFY(QDir(settings.TempDir).exists());
        QVERIFY(QDir(settings.TemplateDir).exists());
        // Saving writes exactly these keys in this order, an empty Password while SavePassword is
        // off, and a file without group or other read access.
        ClientConfig::SaveConfig(settings, path);
        IniFile ini(path);
        QCOMPARE(ini.ReadSection("main"),
                 QStringList({"Caption", "FirstChangeStart", "DateIncrement", "ShutdownOnExit"}));
        QCOMPARE(ini.ReadSection("MySQL"), QStringList({"Login", "Comp", "Version", "SavePassword", "Password"}));
        QCOMPARE(ini.ReadString("MySQL", "Password", "x"), QString());
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    void storedPasswordIgnoredWithoutSavePassword()
    {
        // SavePassword=0 wins over a stored value: the password stays empty and the user is still
        // prompted.
        WriteText("ignored.INI", "[MySQL]\nSavePassword=0\nPassword=" + Scramble("secret").toUtf8() + "\n");
        TClientSettings settings;
        int prompts = 0;
        ClientConfig::LoadConfig(settings, Path("ignored.INI"), CountingPrompt(&prompts));
        QCOMPARE(prompts, 1);
        QCOMPARE(settings.Password, QString());
    }

    void rememberedPasswordRoundTrip()
    {
        const QString path = Path("remember.INI");
        TClientSettings settings;
        settings.SavePassword = true;
        settings.Password = "пароль:;<>=?@";
        ClientConfig::SaveConfig(settings, path);
        const QString first = IniFile(path).ReadString("MySQL", "Password", "");
        ClientConfig::SaveConfig(settings, path);
        const QString second = IniFile(path).ReadString("MySQL", "Password", "");
        // Each save scrambles anew, so the two stored strings differ.
        QVERIFY(first != second);

        TClientSettings loaded;
        int prompts = 0;
        ClientConfig::LoadConfig(loaded, path, CountingPrompt(&prompts));
        // With a remembered password LoadConfig does not prompt.
        QCOMPARE(prompts, 0);
        QCOMPARE(loaded.Password, settings.Password);

        // An empty password in memory keeps the stored one.
        loaded.Password.clear();
        ClientConfig::SaveConfig(loaded, path);
        // The file keeps the second scrambled text unchanged.
        QCOMPARE(IniFile(path).ReadString("MySQL", "Password", ""), second);
    }

    // Files of existing installations: the caption in cp1251, the password scrambled
    // from its cp1251 bytes (also in a file without any other non-ASCII text).
    void passwordOfAnExistingInstallationLogsIn_data()
    {
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<QString>("caption");
        QTest::newRow("cp1251 file") << QByteArray("[main]\r\nCaption=\xD4\xE0\xE1\xF0\xE8\xEA\xE0\r\n")
                                     << QString("Фабрика");
        QTest::newRow("ascii file") << QByteArray("[main]\r\nCaption=Plant\r\n") << QString("Plant");
    }
    void passwordOfAnExistingInstallationLogsIn()
    {
        QFETCH(QByteArray, main);
        QFETCH(QString, caption);
        const QByteArray password = "\xEF\xE0\xF0\xEE\xEB\xFC\xB9";   // "пароль№" in cp1251
        WriteText("old.INI", main + "[MySQL]\r\nLogin=operator\r\nSavePassword=1\r\nPassword="
                                 + Scramble(password).toLatin1() + "\r\n");
        TClientSettings settings;
        // An empty prompt is passed because the remembered password is used instead.
        ClientConfig::LoadConfig(settings, Path("old.INI"), {});
        QCOMPARE(settings.Caption, caption);
        QCOMPARE(settings.Password, QString("пароль№"));

        // Saved and loaded again, the caption keeps its bytes and the password its text.
        ClientConfig::SaveConfig(settings, Path("old.INI"));
        QFile file(Path("old.INI"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // replace changes main in place, so the check is that the rewritten file starts with the
        // same caption bytes, now with LF line ends.
        QVERIFY(file.readAll().startsWith(main.replace("\r\n", "\n")));
        TClientSettings reloaded;
        ClientConfig::LoadConfig(reloaded, Path("old.INI"), {});
        QCOMPARE(reloaded.Caption, caption);
        QCOMPARE(reloaded.Password, QString("пароль№"));
    }

    // Loading hides a file with a password from other users at once, not only at the
    // next save; a file without one keeps its permissions.
    void loadingHidesAStoredPasswordFromOthers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("hidden");
        const QByteArray password = "Password=" + Scramble("secret").toLatin1() + "\n";
        // In these cases group and other read are removed when a Password value is present, even
        // with SavePassword off; an empty value leaves the permissions as they were.
        QTest::newRow("remembered password") << "[MySQL]\nSavePassword=1\n" + password << true;
        QTest::newRow("stale password") << "[MySQL]\nSavePassword=0\n" + password << true;
        QTest::newRow("no password") << QByteArray("[MySQL]\nSavePassword=0\nPassword=\n") << false;
    }
    void loadingHidesAStoredPasswordFromOthers()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, hidden);
        WriteText("shared.INI", text);
        // Owner read and write plus group and other read, so the test sees whether loading takes
        // away the last two.
        const QFileDevice::Permissions shared =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(Path("shared.INI"), shared));
        TClientSettings settings;
        ClientConfig::LoadConfig(settings, Path("shared.INI"), {});
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QCOMPARE(QFile::permissions(Path("shared.INI")) & others, hidden ? QFileDevice::Permissions() : others);
    }

    void damagedFilesGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        // The explicit length of 16 keeps the NUL bytes inside the array.
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x00\x01\x02\xff\xfe[main\x00]=\n",
                                              16);
        QTest::newRow("truncated") << QByteArray("[main]\nFirstChangeStart=");
        // Values that are not numbers leave FirstChangeStart and ShutdownOnExit at their defaults.
        QTest::newRow("words for numbers") << QByteArray("[main]\nFirstChangeStart=seven\nShutdownOnExit=yes\n");
    }
    void damagedFilesGiveDefaults()
    {
        QFETCH(QByteArray, text);
        WriteText("damaged.INI", text);
        TClientSettings settings;
        ClientConfig::LoadConfig(settings, Path("damaged.INI"), {});
        // All four damaged texts fall back to the defaults.
        QCOMPARE(settings.FirstChangeStart, 7);
        QCOMPARE(settings.ShutdownOnExit, false);
        QCOMPARE(settings.Caption, QString("ЗЕЛМАР"));
    }

    void colorSets()
    {
        WriteText("colors.INI", "[OnColors]\nWater=0x0000FF00\nHydroCyclone=zzz\nShlamWater=0x00000001\n"
                                "[AdvLabels]\nFontSize=12\n");
        TColorSets colors;
        ClientConfig::LoadColorSets(colors, Path("colors.INI"));
        // Water sits at index 2 of the set.
        QCOMPARE(colors.OnColors[2], 0x00FF00);   // lime for the process water
        // HydroCyclone=zzz keeps its default at index 3 and reading the section ends there, so
        // ShlamWater at index 4 keeps its default despite a valid value; OffColors, absent from
        // the file, stays default as well.
        QCOMPARE(colors.OnColors[3], 65535);      // not a number: stays default...
        QCOMPARE(colors.OnColors[4], 16711680);   // ...and the set stops there
        QCOMPARE(colors.OffColors[2], 16776960);
        QCOMPARE(colors.LabelFontSize, 12);
        QCOMPARE(colors.LabelFontName, QString("Courier New Cyr"));

        const TColorSets defaults;
        ClientConfig::SaveColorSets(defaults, Path("saved.INI"));
        IniFile ini(Path("saved.INI"));
        // Colours are written as 0x and eight hex digits; the OnColors section gets nine keys.
        QCOMPARE(ini.ReadString("OnColors", "Condition", ""), QString("0x000000FF"));
        QCOMPARE(ini.ReadString("OffColors", "Condition", ""), QString("0x000000FF"));
        QCOMPARE(ini.ReadString("OffColors", "GC_mix", ""), QString("0x00008080"));
        QCOMPARE(ini.ReadSection("OnColors").size(), 9);
        // The colours may create the configuration file: it is made owner-only.
        QCOMPARE(QFile::permissions(Path("saved.INI")) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    void errorLog()
    {
        // A requested capacity of 5 gives 10.
        QCOMPARE(TEventFIFO(5).Capacity(), 10);
        const int beepsBefore = MessageBoxes::BeepCount();
        // An empty text is refused without a beep.
        QVERIFY(!LogError(QString()));
        QCOMPARE(MessageBoxes::BeepCount(), beepsBefore);
        // The log is global and may already hold entries, so the loop fills it from its current
        // count up to 400.
        for (int i = ErrorLog().Count(); i < 400; ++i)
            QVERIFY(LogError(QString("event %1").arg(i)));
        QCOMPARE(ErrorLog().At(399).text, QString("event 399"));
        // Past 400 entries the two further messages are refused with one beep each, and the count
        // stays at 400.
        QVERIFY(!LogError("one too many"));
        QVERIFY(!LogError("and another"));
        QCOMPARE(MessageBoxes::BeepCount(), beepsBefore + 2);
        QCOMPARE(ErrorLog().Count(), 400);
    }

    void linkThresholds_data()
    {
        QTest::addColumn<double>("age");
        QTest::addColumn<int>("link");
        // Tested ages: up to 5 s, including a negative age when the client clock is behind, give
        // Good; 6 and 10 s give Late; 11 s gives Lost.
        QTest::newRow("fresh") << 0.0 << int(LiveState::Link::Good);
        QTest::newRow("client behind") << -30.0 << int(LiveState::Link::Good);
        QTest::newRow("exactly 5 s") << 5.0 << int(LiveState::Link::Good);
        QTest::newRow("6 s") << 6.0 << int(LiveState::Link::Late);
        QTest::newRow("exactly 10 s") << 10.0 << int(LiveState::Link::Late);
        QTest::newRow("11 s") << 11.0 << int(LiveState::Link::Lost);
    }
    void linkThresholds()
    {
        QFETCH(double, age);
        QFETCH(int, link);
        QCOMPARE(int(LiveState::LinkForAge(age)), link);
    }

    void runningCopies()
    {
        // A fake process tree of directories, each with an exe link, is read instead of the
        // system's.
        const QString proc = Path("proc");
        auto addProcess = [&](const QString &pid, const QString &exe) {
            QDir().mkpath(proc + "/" + pid);
            QFile::link(exe, proc + "/" + pid + "/exe");
        };
        addProcess("100", "/opt/plant/heavymedia");
        addProcess("200", "/usr/local/bin/HEAVYMEDIA");
        addProcess("300", "/usr/bin/bash");
        addProcess("self", "/opt/plant/heavymedia");   // not a process number
        // The copy in another directory with its name in capitals counts alongside the exact path;
        // the shell and the non-numeric "self" entry do not.
        QCOMPARE(CountRunningCopies("/opt/plant/heavymedia", proc), 2);
        QCOMPARE(CountRunningCopies("/opt/other/tool", proc), 0);
    }

    // The system's zone is named once, as the file the C library would read anyway, so
    // that local moments convert as before; a zone the program was started with stays.
    void localZoneReadOnceUnlessGiven_data()
    {
        // An unset TZ is replaced by the path of the system zone file, a named zone stays, and an
        // empty TZ stays empty.
        QTest::addColumn<QByteArray>("given");   // "-" for TZ unset
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("unset") << QByteArray("-") << QByteArray(":/etc/localtime");
        QTest::newRow("named zone") << QByteArray("Europe/Samara") << QByteArray("Europe/Samara");
        QTest::newRow("empty, UTC") << QByteArray("") << QByteArray("");
    }
    void localZoneReadOnceUnlessGiven()
    {
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, kept);
        // The caller's TZ is saved and restored before any check, so a failure here does not
        // change the zone for later tests.
        const QByteArray before = qgetenv("TZ");
        const bool wasSet = qEnvironmentVariableIsSet("TZ");
        if (given == "-")
            qunsetenv("TZ");
        else
            qputenv("TZ", given);
        // tzset makes the C library read TZ again after each change.
        tzset();
        const QDateTime moment(QDate(2026, 7, 1), QTime(12, 0));
        const qint64 asBefore = moment.toMSecsSinceEpoch();
        TApplication::ReadLocalZoneOnce();
        tzset();
        const bool set = qEnvironmentVariableIsSet("TZ");
        const QByteArray now = qgetenv("TZ");
        const qint64 asAfter = QDateTime(QDate(2026, 7, 1), QTime(12, 0)).toMSecsSinceEpoch();
        if (wasSet)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        tzset();
        // In all three cases TZ ends up set, and local noon of the same day converts to the same
        // instant as before.
        QVERIFY(set);
        QCOMPARE(now, kept);
        QCOMPARE(asAfter, asBefore);
    }
};

QTEST_MAIN(tst_ClientConfig)
#include "tst_clientconfig.moc"
