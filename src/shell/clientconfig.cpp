// SPDX-License-Identifier: MIT
#include "clientconfig.h"

#include "common/colorgroups.h"
#include "common/eventfifo.h"
#include "common/inifile.h"
#include "scramble.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ClientConfig {

namespace {
// The section names in the settings file; login, host, version and password live under kMySql.
const char *const kMain = "main";
const char *const kMySql = "MySQL";

// Thrown when the stored password cannot be unscrambled; LoadConfig's catch-all logs it, and every
// field read before it keeps its value from the file.
struct ConfigError
{
};

// Eight uppercase hex digits after a lowercase 0x, with the colour taken as unsigned so that a
// negative value prints as its 32-bit pattern; for example, 255 gives 0x000000FF.
QString HexColor(int color)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

// Reads one colour set; a value that is not a number stops the set at that key.
void LoadColorSet(const IniFile &ini, const QString &section, std::array<int, TColorSets::kCount> &set)
{
    for (int i = 0; i < TColorSets::kCount; ++i) {
        // For a missing key, the default is the set's current value, written the same way
        // SaveColorSet writes it.
        const QString text = ini.ReadString(section, ColorGroups::Key(i), HexColor(set[std::size_t(i)]));
        int value = 0;
        if (!IniFile::ParseInteger(text, &value))
            return;
        set[std::size_t(i)] = value;
    }
}

void SaveColorSet(IniFile &ini, const QString &section, const std::array<int, TColorSets::kCount> &set)
{
    for (int i = 0; i < TColorSets::kCount; ++i)
        ini.WriteString(section, ColorGroups::Key(i), HexColor(set[std::size_t(i)]));
}

// Each field's current value is the default, so a key missing from the file leaves the value that
// LoadConfig put there.
void ReadSettings(TClientSettings &s, const IniFile &ini, const LoginPrompt &prompt)
{
    s.Caption = ini.ReadString(kMain, QStringLiteral("Caption"), s.Caption);
    s.FirstChangeStart = ini.ReadInteger(kMain, QStringLiteral("FirstChangeStart"), s.FirstChangeStart);
    s.DateIncrement = ini.ReadInteger(kMain, QStringLiteral("DateIncrement"), s.DateIncrement);
    s.ShutdownOnExit = ini.ReadBool(kMain, QStringLiteral("ShutdownOnExit"), s.ShutdownOnExit);
    s.TempDir = ini.ReadString(kMain, QStringLiteral("TempDir"), s.TempDir);
    s.TemplateDir = ini.ReadString(kMain, QStringLiteral("TemplateDir"), s.TemplateDir);
    s.Login = ini.ReadString(kMySql, QStringLiteral("Login"), s.Login);
    s.Comp = ini.ReadString(kMySql, QStringLiteral("Comp"), s.Comp);
    s.SavePassword = ini.ReadBool(kMySql, QStringLiteral("SavePassword"), s.SavePassword);
    s.Version = ini.ReadInteger(kMySql, QStringLiteral("Version"), s.Version);
    // A stored password is only read when SavePassword is on; an empty stored value leaves
    // Password at its default.
    if (s.SavePassword) {
        const QString stored = ini.ReadString(kMySql, QStringLiteral("Password"), QString());
        if (!stored.isEmpty()) {
            const std::optional<QByteArray> password = Unscramble(stored);
            if (!password)
                throw ConfigError();
            // The scrambled bytes are the password in the file's own encoding.
            s.Password = ini.DecodeText(*password);
        }
    } else if (prompt) {
        // The prompt gets the login just read from the file and may change both it and the
        // password.
        prompt(&s.Login, &s.Password);
    }
}

// A file that holds a password is made readable by its owner only, whoever wrote it.
void KeepPasswordFromOthers(const IniFile &ini)
{
    // All group and other permission bits; the owner's bits are never touched.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions permissions = QFile::permissions(ini.FileName());
    // The file's permissions change only when it grants others something and actually holds a
    // non-empty password.
    if ((permissions & others) && !ini.ReadString(kMySql, QStringLiteral("Password"), QString()).isEmpty())
        QFile::setPermissions(ini.FileName(), permissions & ~others);
}
}   // namespace

// For example, an executable named heavymedia gives heavymedia.INI, and prog.bin.x gives
// prog.bin.INI, because completeBaseName drops only the last suffix.
QString ConfigFileName()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".INI");
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void LoadConfig(TClientSettings &settings, const QString &fileName, const LoginPrompt &prompt)
{
    // The record is reset first so nothing from an earlier load survives; the two folders default
    // to Temp and Template beside the executable, and the file may override them.
    settings = TClientSettings();
    settings.TempDir = ProgramFolder() + QStringLiteral("Temp");
    settings.TemplateDir = ProgramFolder() + QStringLiteral("Template");
    try {
        // Opening the file, changing its permissions and reading it all happen inside the try, so
        // any exception they raise is logged and the defaults plus whatever was already read
        // remain.
        const IniFile ini(fileName);
        KeepPasswordFromOthers(ini);
        ReadSettings(settings, ini, prompt);
    } catch (...) {
        LogError(QStringLiteral("Ошибка в LoadConfig"));
    }
    // The folders are created after the try, so they exist even when the file could not be read;
    // mkpath also creates missing parent folders.
    QDir().mkpath(settings.TempDir);
    QDir().mkpath(settings.TemplateDir);
}

void SaveConfig(const TClientSettings &s, const QString &fileName)
{
    IniFile ini(fileName);
    ini.SetOwnerOnly(true);
    ini.WriteString(kMain, QStringLiteral("Caption"), s.Caption);
    ini.WriteInteger(kMain, QStringLiteral("FirstChangeStart"), s.FirstChangeStart);
    ini.WriteInteger(kMain, QStringLiteral("DateIncrement"), s.DateIncrement);
    ini.WriteBool(kMain, QStringLiteral("ShutdownOnExit"), s.ShutdownOnExit);
    ini.WriteString(kMySql, QStringLiteral("Login"), s.Login);
    ini.WriteString(kMySql, QStringLiteral("Comp"), s.Comp);
    ini.WriteInteger(kMySql, QStringLiteral("Version"), s.Version);
    ini.WriteBool(kMySql, QStringLiteral("SavePassword"), s.SavePassword);
    // With SavePassword off, any stored password is blanked; with it on and Password empty, the
    // file keeps whatever it already holds, so a password remembered earlier survives.
    if (!s.SavePassword)
        ini.WriteString(kMySql, QStringLiteral("Password"), QString());
    else if (!s.Password.isEmpty())
        ini.WriteString(kMySql, QStringLiteral("Password"), Scramble(ini.EncodeText(s.Password)));
    // A false result from UpdateFile is logged, not shown and not thrown.
    if (!ini.UpdateFile())
        LogError(QStringLiteral("Ошибка в SaveConfig()"));
}

// Unlike LoadConfig, nothing is caught here and nothing is reset: any key missing from the file
// leaves the value already in colors.
void LoadColorSets(TColorSets &colors, const QString &fileName)
{
    const IniFile ini(fileName);
    LoadColorSet(ini, QStringLiteral("OnColors"), colors.OnColors);
    LoadColorSet(ini, QStringLiteral("OffColors"), colors.OffColors);
    const QString labels = QStringLiteral("AdvLabels");
    colors.LabelFontName = ini.ReadString(labels, QStringLiteral("FontName"), colors.LabelFontName);
    colors.LabelFontSize = ini.ReadInteger(labels, QStringLiteral("FontSize"), colors.LabelFontSize);
    colors.LabelFontColor = ini.ReadInteger(labels, QStringLiteral("FontColor"), colors.LabelFontColor);
}

void SaveColorSets(const TColorSets &colors, const QString &fileName)
{
    IniFile ini(fileName);
    ini.SetOwnerOnly(true);
    SaveColorSet(ini, QStringLiteral("OnColors"), colors.OnColors);
    SaveColorSet(ini, QStringLiteral("OffColors"), colors.OffColors);
    const QString labels = QStringLiteral("AdvLabels");
    ini.WriteString(labels, QStringLiteral("FontName"), colors.LabelFontName);
    ini.WriteInteger(labels, QStringLiteral("FontSize"), colors.LabelFontSize);
    ini.WriteInteger(labels, QStringLiteral("FontColor"), colors.LabelFontColor);
    // Unlike SaveConfig, the result of UpdateFile is not logged.
    ini.UpdateFile();
}

}   // namespace ClientConfig
