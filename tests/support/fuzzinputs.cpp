// SPDX-License-Identifier: MIT
#include "fuzzinputs.h"

#include "common/datetimedays.h"
#include "common/formatdatetime.h"
#include "common/formatfloat.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "common/normalrandom.h"
#include "recordstore/inidataset.h"
#include "recordstore/inifield.h"
#include "reports/templatefiller.h"
#include "shell/scramble.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace {

using Target = std::function<QString(const QByteArray &)>;

// A folder of this process for the targets that need files; emptied per input.
QString WorkFolder(const QString &name)
{
    static QTemporaryDir root;
    const QString path = root.filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

bool WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// The first eight bytes as a double (zero-padded), the rest as a UTF-8 picture.
double LeadingDouble(const QByteArray &data)
{
    char bytes[sizeof(double)] = {};
    std::memcpy(bytes, data.constData(), std::min<std::size_t>(sizeof bytes, std::size_t(data.size())));
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

QString TrailingText(const QByteArray &data)
{
    return data.size() > qsizetype(sizeof(double)) ? QString::fromUtf8(data.mid(sizeof(double))) : QString();
}

// The default locale for one input, chosen by a byte of it, and the C locale after.
class LocaleForInput
{
public:
    explicit LocaleForInput(const QByteArray &data)
    {
        const bool comma = !data.isEmpty() && (quint8(data.back()) & 1);
        QLocale::setDefault(comma ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
    }
    ~LocaleForInput() { QLocale::setDefault(QLocale::c()); }
};

// The file is loaded; every key listed can be read in every type; written to another
// file and loaded again, it gives the same sections, keys and values.
QString IniFileInput(const QByteArray &data)
{
    const QString folder = WorkFolder(QStringLiteral("ini"));
    const QString source = folder + QStringLiteral("/source.ini");
    const QString copy = folder + QStringLiteral("/copy.ini");
    if (!WriteFile(source, data))
        return QStringLiteral("cannot write the input file");
    const IniFile ini(source);
    {
        IniFile written(copy);
        for (const QString &section : ini.ReadSections()) {
            written.WriteString(section, QStringLiteral("probe"), QString());
            written.DeleteKey(section, QStringLiteral("probe"));
            for (const QString &key : ini.ReadSection(section)) {
                if (!ini.ValueExists(section, key))
                    return QStringLiteral("listed key %1 of [%2] does not exist").arg(key, section);
                const QString value = ini.ReadString(section, key, QString());
                ini.ReadInteger(section, key, 0);
                ini.ReadFloat(section, key, 0.0);
                ini.ReadBool(section, key, false);
                written.WriteString(section, key, value);
            }
        }
        if (!written.UpdateFile())
            return QStringLiteral("cannot write the copy");
    }
    const IniFile reread(copy);
    if (reread.ReadSections() != ini.ReadSections())
        return QStringLiteral("sections differ after writing: %1 / %2")
            .arg(ini.ReadSections().join(u'|'), reread.ReadSections().join(u'|'));
    for (const QString &section : ini.ReadSections()) {
        if (reread.ReadSection(section) != ini.ReadSection(section))
            return QStringLiteral("keys of [%1] differ after writing").arg(section);
        for (const QString &key : ini.ReadSection(section)) {
            if (reread.ReadString(section, key, QString()) != ini.ReadString(section, key, QString()))
                return QStringLiteral("value of %1 in [%2] differs after writing").arg(key, section);
        }
    }
    return QString();
}

// Any text unscrambles or is refused; the input as a password comes back unchanged.
QString UnscrambleInput(const QByteArray &data)
{
    Unscramble(QString::fromUtf8(data));
    Unscramble(QString::fromLatin1(data));
    SeedRandom(qHash(data, 1));
    const QString scrambled = Scramble(data);
    if (scrambled.size() != 50 + 4 * data.size())
        return QStringLiteral("scrambled text of %1 characters for %2 bytes").arg(scrambled.size()).arg(data.size());
    const std::optional<QByteArray> back = Unscramble(scrambled);
    if (!back || *back != data)
        return QStringLiteral("the password does not come back from its scrambled text");
    return QString();
}

// Every picture formats any number, with a text no longer than the picture plus the
// digits of the largest double with grouping and sign.
QString FormatFloatInput(const QByteArray &data)
{
    const LocaleForInput locale(data);
    const QString picture = TrailingText(data);
    const double values[] = {LeadingDouble(data), 0.0, -0.5, 1e300, -1e300, 1e-300, NAN};
    for (const double value : values) {
        const QString text = FormatFloat(picture, value);
        if (text.size() > picture.size() + 450)
            return QStringLiteral("%1 characters for a picture of %2").arg(text.size()).arg(picture.size());
    }
    return QString();
}

// Every picture formats any moment, the day count and the same bytes read as a clock
// reading alike; a day count of the years 257..9999 is a valid moment.
QString FormatDateTimeInput(const QByteArray &data)
{
    const QString picture = TrailingText(data);
    const double days = LeadingDouble(data);
    FormatDateTime(picture, days);
    FormatDateTime(picture, QDateTime());
    qint64 msecs = 0;
    std::memcpy(&msecs, &days, sizeof msecs);
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(msecs);
    FormatDateTime(picture, moment);
    DateTimeToDays(moment);
    if (std::isfinite(days) && days > -600000.0 && days < 2958465.0 && !DaysToDateTime(days).isValid())
        return QStringLiteral("no valid moment for the day count %1").arg(days, 0, 'g', 17);
    return QString();
}

// Keys that occur nowhere else, one per placeholder of the template's first part,
// with the later parts as values. A key opens with byte 3 and closes with byte 4, which
// are taken out of the pieces and values, so that no key can be found across pieces.
QString PlaceholderInput(const QList<QByteArray> &parts)
{
    const auto clean = [](const QByteArray &bytes) { return QString::fromUtf8(bytes).remove(u'\x03').remove(u'\x04'); };
    const QStringList pieces = clean(parts.first()).split(u'\x02');
    QStringList keys, values;
    QString text = pieces.first();
    QString expected = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        keys.append(QStringLiteral("\x03%1\x04").arg(i));
        values.append(i < parts.size() ? clean(parts[i]) : QString());
        text += keys.last() + pieces[i];
        expected += values.last() + pieces[i];
    }
    const QString filled = TemplateFiller::Substitute(text, keys, values);
    if (filled != expected)
        return QStringLiteral("filled text %1 instead of %2").arg(filled, expected);
    if (!keys.isEmpty() && TemplateFiller::Substitute(text, keys, values.mid(1)) != text)
        return QStringLiteral("lists of unequal length changed the text");

    // Line by line, with values of one line each: every line keeps its place.
    QStringList flat;
    for (const QString &value : std::as_const(values))
        flat.append(QString(value).remove(u'\r').remove(u'\n'));
    QStringList lines = TemplateFiller::SplitLines(text);
    const QStringList filledLines = TemplateFiller::FillLines(lines, keys, flat);
    for (QString &line : lines) {
        for (qsizetype i = 0; i < keys.size(); ++i)
            line.replace(keys[i], flat[i]);
    }
    if (filledLines != lines)
        return QStringLiteral("filled lines %1 instead of %2").arg(filledLines.join(u'|'), lines.join(u'|'));
    return QString();
}

// Parts separated by byte 1: the template, then keys and values by turns. Byte 2 in
// the template marks a placeholder; the placeholders take the parts after the template
// as their values, and the filled text must be the template's pieces with those values
// between them.
QString TemplateFillerInput(const QByteArray &data)
{
    const QList<QByteArray> parts = data.split('\x01');
    const QStringList lines = TemplateFiller::SplitLines(QString::fromUtf8(parts.first()));
    QStringList keys, values;
    for (qsizetype i = 1; i < parts.size(); ++i)
        (i % 2 ? keys : values).append(QString::fromUtf8(parts[i]));
    TemplateFiller::FillLines(lines, keys, TemplateFiller::EscapeValues(values));
    const QString text = TemplateFiller::JoinLines(lines);
    if (TemplateFiller::Substitute(text, keys, keys) != text)
        return QStringLiteral("replacing the keys by themselves changed the text");
    for (const QString &value : TemplateFiller::EscapeValues(values)) {
        if (value.contains(u'<') || value.contains(u'>') || value.contains(u'"') || value.contains(u'\''))
            return QStringLiteral("a markup character survived escaping: %1").arg(value);
    }
    return PlaceholderInput(parts);
}

// Parts separated by byte 1 are three hour files of the store (two of one day, one of
// the next); the last byte chooses the range. The scan opens, every record is visited
// and read, and an append adds at least one record to the next scan.
QString RecordScanInput(const QByteArray &data)
{
    MessageBoxes::SetHandler([](const MessageRequest &) { return QMessageBox::Ok; });
    const QString root = WorkFolder(QStringLiteral("store"));
    const QStringList files = {QStringLiteral("2009_01_07.NLD/Den07.NLD"), QStringLiteral("2009_01_07.NLD/Den08.NLD"),
                               QStringLiteral("2009_01_08.NLD/Den00.NLD")};
    const QList<QByteArray> parts = data.split('\x01');
    for (qsizetype i = 0; i < parts.size() && i < files.size(); ++i) {
        QDir().mkpath(QFileInfo(root + u'/' + files[i]).path());
        if (!WriteFile(root + u'/' + files[i], parts[i]))
            return QStringLiteral("cannot write the input file");
    }
    const bool range = !data.isEmpty() && (quint8(data.back()) & 2);
    TIniDataSet store;
    store.SetRootDir(root);
    store.SetTableName(QStringLiteral("Den"));
    store.SetFieldList({QStringLiteral("RecordTime"), QStringLiteral("A"), QStringLiteral("B")});
    const auto open = [&] {
        if (range) {
            store.SetRange(39820.0, 39821.0);
            return;
        }
        store.SetActive(false);
        store.SetActive(true);
    };
    open();
    if (!store.GetActive())
        return QStringLiteral("the store did not open");
    const int before = store.GetRecordCount();
    int visited = 0;
    for (bool ok = store.First(); ok; ok = store.Next()) {
        if (++visited > before)
            return QStringLiteral("more steps than the %1 records listed").arg(before);
        store.GetFieldValByName(QStringLiteral("A"));
        TIniField *field = store.FieldByName(QStringLiteral("B"));
        field->GetAsFloat();
        field->GetAsInteger();
        field->GetAsDateTime();
    }
    store.Last();
    store.Prior();
    if (!store.Append(39820.3))
        return QStringLiteral("append refused");
    store.SetFieldValByName(QStringLiteral("A"), QStringLiteral("x"));
    store.FieldByName(QStringLiteral("B"))->SetAsFloat(1.5);
    open();
    if (store.GetRecordCount() < before + 1)
        return QStringLiteral("%1 records after appending to %2").arg(store.GetRecordCount()).arg(before);
    return QString();
}

// Parts separated by byte 1 are values, each read as UTF-8 and as raw UTF-16 (which may
// hold lone surrogates). Each pair goes into a record of its own; every value that is
// valid UTF-16 must be taken and come back exactly, also after the store is opened
// again, and any other must be refused.
QString RecordValuesInput(const QByteArray &data)
{
    constexpr qsizetype kMaxValues = 16;
    const QString root = WorkFolder(QStringLiteral("values"));
    const QStringList fields = {QStringLiteral("RecordTime"), QStringLiteral("A"), QStringLiteral("B")};
    const auto configure = [&](TIniDataSet &store) {
        store.SetRootDir(root);
        store.SetTableName(QStringLiteral("Den"));
        store.SetFieldList(fields);
        store.SetActive(true);
    };
    QList<QStringList> written;
    {
        TIniDataSet store;
        configure(store);
        for (const QByteArray &part : data.split('\x01').mid(0, kMaxValues)) {
            QString utf16(part.size() / 2, Qt::Uninitialized);
            std::memcpy(utf16.data(), part.constData(), std::size_t(utf16.size()) * sizeof(QChar));
            const QStringList values = {QString::fromUtf8(part), utf16};
            if (!store.Append(39820.3 + written.size() / 1440.0))
                return QStringLiteral("append refused");
            QStringList stored;
            for (qsizetype i = 0; i < values.size(); ++i) {
                const bool taken = store.SetFieldValByName(fields[i + 1], values[i]);
                if (taken != values[i].isValidUtf16())
                    return QStringLiteral("a value %1 refused or taken wrongly").arg(values[i].toHtmlEscaped());
                stored.append(taken ? values[i] : QString());
                if (store.GetFieldValByName(fields[i + 1]) != stored.last())
                    return QStringLiteral("value %1 read back as %2")
                        .arg(stored.last(), store.GetFieldValByName(fields[i + 1]));
            }
            written.append(stored);
        }
    }
    TIniDataSet store;
    configure(store);
    if (store.GetRecordCount() != written.size())
        return QStringLiteral("%1 records found of %2 written").arg(store.GetRecordCount()).arg(written.size());
    for (qsizetype record = 0; record < written.size(); ++record) {
        store.GotoRecordNumber(int(record));
        for (qsizetype i = 0; i < written[record].size(); ++i) {
            const QString read = store.FieldByName(fields[i + 1])->GetAsString();
            if (read != written[record][i])
                return QStringLiteral("value %1 of record %2 read as %3 after opening")
                    .arg(written[record][i], QString::number(record), read);
        }
    }
    return QString();
}

const std::map<QString, Target> &AllTargets()
{
    static const std::map<QString, Target> targets = {
        {QStringLiteral("inifile"), IniFileInput},
        {QStringLiteral("unscramble"), UnscrambleInput},
        {QStringLiteral("formatfloat"), FormatFloatInput},
        {QStringLiteral("formatdatetime"), FormatDateTimeInput},
        {QStringLiteral("templatefiller"), TemplateFillerInput},
        {QStringLiteral("recordscan"), RecordScanInput},
        {QStringLiteral("recordvalues"), RecordValuesInput},
    };
    return targets;
}

}   // namespace

namespace FuzzInputs {

QStringList Targets()
{
    QStringList names;
    for (const auto &[name, target] : AllTargets())
        names.append(name);
    return names;
}

QString Run(const QString &target, const QByteArray &data)
{
    const auto found = AllTargets().find(target);
    if (found == AllTargets().end())
        return QStringLiteral("no fuzz target named %1").arg(target);
    return found->second(data);
}

}   // namespace FuzzInputs
