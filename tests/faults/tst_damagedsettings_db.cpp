// SPDX-License-Identifier: MIT
// The program started over damaged settings files: its configuration file, and the
// element looks, chart pens and window files ("Colors.INI", "GraphColors.INI",
// "config/*.INI"), each empty, binary, truncated or huge. A damaged configuration file
// leaves the defaults in force where its settings are lost (the login dialog when the
// remembered password is, and, without the server's address, the one connection
// message) and is itself left as it was; every window loads and paints, nothing crashes.
#include "appearance/diagramappearance.h"
#include "common/colorgroups.h"
#include "damage.h"
#include "elements/core/element.h"
#include "elements/plant/label.h"
#include "faulttesting.h"
#include "shell/logindialog.h"
#include "trendchart/levelgraph.h"

#include <QDir>
#include <QMap>

#include <functional>
#include <optional>

using namespace FaultTesting;

namespace {
const QString kConnectionMessage = QStringLiteral("Ошибка: Не удается подключиться к MySQL серверу.");

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The look and window files in the program folder, by path.
QMap<QString, QByteArray> AppearanceFiles()
{
    const QDir folder(ClientConfig::ProgramFolder());
    QStringList paths;
    for (const QString &name : {QStringLiteral("Colors.INI"), QStringLiteral("GraphColors.INI")}) {
        if (folder.exists(name))
            paths << folder.filePath(name);
    }
    const QDir config(folder.filePath(QStringLiteral("config")));
    for (const QString &name : config.entryList({QStringLiteral("*.INI")}, QDir::Files))
        paths << config.filePath(name);
    QMap<QString, QByteArray> files;
    for (const QString &path : paths)
        files.insert(path, ReadAll(path));
    return files;
}

void WriteAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray HexColor(int color)
{
    return "0x" + QByteArray::number(quint32(color), 16).rightJustified(8, '0').toUpper();
}

// The configuration the program writes, with every setting other than its default, so
// that a default in force shows; the server and the account are the test server's.
void SetGenuineSettings()
{
    TClientSettings &settings = ClientSettings();
    settings.Caption = QStringLiteral("Фабрика 2");
    settings.FirstChangeStart = 8;
    settings.DateIncrement = 1;
    settings.Version = 4;
    TColorSets &colors = Program().colors;
    for (int i = 0; i < TColorSets::kCount; ++i) {
        colors.OnColors[std::size_t(i)] = 0x100000 + i;
        colors.OffColors[std::size_t(i)] = 0x200000 + i;
    }
    colors.LabelFontName = QStringLiteral("Arial");
    colors.LabelFontSize = 11;
    colors.LabelFontColor = 255;
}

// One setting of the configuration file: its line in the genuine file, the value that
// line gives, its default, the value the program holds, and where the line begins in
// the genuine file.
struct Setting
{
    QByteArray line;
    QVariant genuine;
    QVariant fallback;
    std::function<QVariant()> held;
    qsizetype offset = -1;
};

// Every setting of the genuine file, as SetGenuineSettings and the test server give them.
QList<Setting> GenuineSettings(const QByteArray &genuineFile)
{
    const TClientSettings defaults;
    const TClientSettings genuine = ClientSettings();
    const auto number = [](int value) { return QByteArray::number(value); };
    const auto field = [](auto member) { return [member] { return QVariant::fromValue(ClientSettings().*member); }; };
    const qsizetype password = genuineFile.indexOf("\nPassword=") + 1;
    QList<Setting> settings = {
        {"Caption=" + genuine.Caption.toUtf8(), genuine.Caption, defaults.Caption, field(&TClientSettings::Caption)},
        {"FirstChangeStart=" + number(genuine.FirstChangeStart), genuine.FirstChangeStart, defaults.FirstChangeStart,
         field(&TClientSettings::FirstChangeStart)},
        {"DateIncrement=" + number(genuine.DateIncrement), genuine.DateIncrement, defaults.DateIncrement,
         field(&TClientSettings::DateIncrement)},
        {"Login=" + genuine.Login.toUtf8(), genuine.Login, defaults.Login, field(&TClientSettings::Login)},
        {"Comp=" + genuine.Comp.toUtf8(), genuine.Comp, defaults.Comp, field(&TClientSettings::Comp)},
        {"Version=" + number(genuine.Version), genuine.Version, defaults.Version, field(&TClientSettings::Version)},
        {"SavePassword=1", true, false, field(&TClientSettings::SavePassword)},
        {genuineFile.mid(password, genuineFile.indexOf('\n', password) - password), genuine.Password, defaults.Password,
         field(&TClientSettings::Password)},
    };
    const TColorSets defaultColors;
    const TColorSets genuineColors = Program().colors;
    for (int i = 0; i < TColorSets::kCount; ++i) {
        const QByteArray key = ColorGroups::Key(i).toUtf8() + '=';
        const std::size_t at = std::size_t(i);
        settings.append({key + HexColor(genuineColors.OnColors[at]), genuineColors.OnColors[at],
                         defaultColors.OnColors[at], [at] { return QVariant(Program().colors.OnColors[at]); }});
        settings.append({key + HexColor(genuineColors.OffColors[at]), genuineColors.OffColors[at],
                         defaultColors.OffColors[at], [at] { return QVariant(Program().colors.OffColors[at]); }});
    }
    settings.append({"FontName=" + genuineColors.LabelFontName.toUtf8(), genuineColors.LabelFontName,
                     defaultColors.LabelFontName, [] { return QVariant(Program().colors.LabelFontName); }});
    settings.append({"FontSize=" + number(genuineColors.LabelFontSize), genuineColors.LabelFontSize,
                     defaultColors.LabelFontSize, [] { return QVariant(Program().colors.LabelFontSize); }});
    settings.append({"FontColor=" + number(genuineColors.LabelFontColor), genuineColors.LabelFontColor,
                     defaultColors.LabelFontColor, [] { return QVariant(Program().colors.LabelFontColor); }});
    for (Setting &setting : settings)
        setting.offset = genuineFile.indexOf('\n' + setting.line + '\n') + 1;
    return settings;
}

// The value a setting should have after the program read `readable`, what it could read
// of a damaged file: the genuine one when its line came through whole, the default when
// nothing of it did; nothing to expect when the damage cut the line itself.
std::optional<QVariant> Expected(const Setting &setting, const QByteArray &readable)
{
    if (readable.contains('\n' + setting.line + '\n'))
        return setting.genuine;
    if (readable.size() > setting.offset && readable.size() <= setting.offset + setting.line.size())
        return std::nullopt;
    return setting.fallback;
}

// Puts the files back as given and removes the look files that are not among them.
void Restore(const QMap<QString, QByteArray> &files)
{
    for (const QString &path : AppearanceFiles().keys()) {
        if (!files.contains(path))
            QFile::remove(path);
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        WriteAll(it.key(), it.value());
}
}

class tst_DamagedSettingsDb : public QObject
{
    Q_OBJECT

private:
    QMap<QString, QByteArray> m_before;    // the look files before this test
    QMap<QString, QByteArray> m_genuine;   // as the program writes them
    QByteArray m_genuineConfig;
    QList<Setting> m_settings;   // what m_genuineConfig holds
    QStringList m_dialogs;       // the dialogs of the last run

    // Starts the program with all windows and puts every window through its paces.
    void RunTheProgram(const QStringList &allowedMessages)
    {
        Operator person;
        {
            TFormMain form;
            form.CreateChildWindows();
            form.resize(1280, 1024);
            form.show();
            ExerciseEveryWindow(form);
        }
        m_dialogs = person.Dialogs();
        for (const QString &message : person.Messages())
            QVERIFY2(allowedMessages.contains(message), qPrintable(message));
    }

    // The settings in force are those `readable` holds, the defaults for the rest; the
    // login dialog came when the password was not remembered.
    void CheckSettingsReadFrom(const QByteArray &readable)
    {
        int cut = 0;
        for (const Setting &setting : m_settings) {
            std::optional<QVariant> expected = Expected(setting, readable);
            // Without a remembered password the login dialog asks for it (answered here
            // with none).
            if (setting.line.startsWith("Password=") && !ClientSettings().SavePassword)
                expected = setting.fallback;
            if (!expected) {
                ++cut;
                continue;
            }
            QVERIFY2(setting.held() == *expected, setting.line.constData());
        }
        QVERIFY(cut <= 1);   // only the last line can be cut
        QCOMPARE(m_dialogs.contains(QLatin1String(TLoginDialog::staticMetaObject.className())),
                 !ClientSettings().SavePassword);
    }

private slots:
    void initTestCase()
    {
        if (!TestDatabase::Available())
            QSKIP("no test database server");
        TestDatabase::Reset();
        m_before = AppearanceFiles();
        WriteConfig(ConfigFor(TestDatabase::HostWithPort()));
        {
            Operator person;
            TFormMain form;
            form.CreateChildWindows();
            for (TElement *element : form.findChildren<TElement *>())
                element->SaveConfig();
            for (TLabel *label : form.findChildren<TLabel *>())
                DiagramAppearance::SaveLabelFont(*label);
            for (TLevelGraph *chart : form.findChildren<TLevelGraph *>())
                chart->SaveToIni();
            SetGenuineSettings();
            ClientConfig::SaveConfig(ClientSettings(), ClientConfig::ConfigFileName());
            ClientConfig::SaveColorSets(Program().colors, ClientConfig::ConfigFileName());
        }
        m_genuineConfig = ReadAll(ClientConfig::ConfigFileName());
        m_genuine = AppearanceFiles();
        m_settings = GenuineSettings(m_genuineConfig);
        for (const Setting &setting : m_settings)
            QVERIFY2(setting.offset > 0, setting.line.constData());
        QVERIFY2(m_genuine.size() >= 3, qPrintable(m_genuine.keys().join(u' ')));
    }

    void cleanupTestCase() { Restore(m_before); }

    // Each run is a new start of the program: nothing read before is in force.
    void init()
    {
        Restore(m_genuine);
        WriteAll(ClientConfig::ConfigFileName(), m_genuineConfig);
        ClientSettings() = TClientSettings();
        Program().colors = TColorSets();
    }

    void damagedConfiguration_data() { Damage::AddRows(); }
    void damagedConfiguration()
    {
        QFETCH(int, kind);
        Damage::Write(ClientConfig::ConfigFileName(), m_genuineConfig, Damage::Kind(kind));
        const QByteArray damaged = ReadAll(ClientConfig::ConfigFileName());
        RunTheProgram({kConnectionMessage});
        // A file beyond the size the reader takes in is not read at all.
        CheckSettingsReadFrom(Damage::Kind(kind) == Damage::Kind::Huge ? QByteArray() : damaged);
        QVERIFY(ReadAll(ClientConfig::ConfigFileName()) == damaged);
    }

    // A configuration file of many thousand keys under the size limit: read in time,
    // the settings it holds in force.
    void configurationWithManyKeys()
    {
        QByteArray text = m_genuineConfig + "\n[junk]\n";
        for (int i = 0; i < 200000; ++i)
            text += "key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + '\n';
        WriteAll(ClientConfig::ConfigFileName(), text);
        RunTheProgram({});
        CheckSettingsReadFrom(m_genuineConfig);
        QCOMPARE(ClientSettings().Comp, TestDatabase::HostWithPort());
    }

    void damagedLooks_data() { Damage::AddRows(); }
    void damagedLooks()
    {
        QFETCH(int, kind);
        for (auto it = m_genuine.cbegin(); it != m_genuine.cend(); ++it)
            Damage::Write(it.key(), it.value(), Damage::Kind(kind));
        RunTheProgram({});
    }
};

QTEST_MAIN(tst_DamagedSettingsDb)
#include "tst_damagedsettings_db.moc"
