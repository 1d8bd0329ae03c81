// SPDX-License-Identifier: MIT
#include "inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {
// Larger files are not configuration files; they read as empty.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
const char *const kCp1251 = "windows-1251";

// The text of valid UTF-8 (a byte-order mark is skipped); nothing for other bytes.
std::optional<QString> FromUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // A single invalid sequence is enough to make Load read the whole file as cp1251.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Every byte has a character in cp1251, so any bytes read this way are written back
// unchanged.
QString FromCp1251(const QByteArray &bytes)
{
    QStringDecoder decoder(kCp1251);
    return decoder.decode(bytes);
}

// Nothing when the code page has no byte for a character of the text.
std::optional<QByteArray> ToCp1251(const QString &text)
{
    QStringEncoder encoder(kCp1251);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

// Section and key names match without regard to case.
QString Folded(const QString &name)
{
    return name.toCaseFolded();
}
}

// The content as read is kept so that DiscardChanges can return to it.
IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{
    Load();
    KeepAsWritten();
}

// Pending changes are written on destruction, but the result is lost here; a caller that needs to
// know whether writing worked calls UpdateFile first.
IniFile::~IniFile()
{
    UpdateFile();
}

void IniFile::Load()
{
    QFile file(m_fileName);
    // A missing file has size 0 and leaves m_unreadable false, so its settings can be written. A
    // file that exists but is too large or cannot be opened is marked, and UpdateFile will not
    // replace it.
    if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
        m_unreadable = file.exists();
        return;
    }
    const QByteArray bytes = file.readAll();
    const std::optional<QString> utf8 = FromUtf8(bytes);
    // Otherwise m_encoding keeps its initial value.
    if (!utf8)
        m_encoding = Encoding::Cp1251;
    const QString text = utf8 ? *utf8 : FromCp1251(bytes);
    Section *current = nullptr;
    // Each line is trimmed, so "\r\n" endings read like "\n". A header whose name matches an
    // earlier one, ignoring case, adds to that section. Lines before the first header, and lines
    // with no key before "=", are skipped.
    for (const QStringView rawLine : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            current = FindSection(name);
            if (!current)
                current = &AddSection(name);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        // The first occurrence wins, as readers expect.
        if (!current->keyIndex.contains(Folded(key)))
            AddEntry(*current, key, line.mid(eq + 1).trimmed().toString());
    }
}

const IniFile::Section *IniFile::FindSection(const QString &name) const
{
    const auto found = m_sectionIndex.constFind(Folded(name));
    return found == m_sectionIndex.cend() ? nullptr : &m_sections[*found];
}

// Through the non-const list, so that the content as written stays apart.
IniFile::Section *IniFile::FindSection(const QString &name)
{
    const auto found = m_sectionIndex.constFind(Folded(name));
    return found == m_sectionIndex.cend() ? nullptr : &m_sections[*found];
}

IniFile::Section &IniFile::AddSection(const QString &name)
{
    // The index is stored before the append, so it equals the new section's position.
    m_sectionIndex.insert(Folded(name), m_sections.size());
    m_sections.append({name, {}, {}});
    // The reference points into m_sections and is usable only until that list changes again.
    return m_sections.last();
}

const IniFile::Entry *IniFile::FindEntry(const QString &section, const QString &key) const
{
    const Section *found = FindSection(section);
    if (!found)
        return nullptr;
    const auto index = found->keyIndex.constFind(Folded(key));
    return index == found->keyIndex.cend() ? nullptr : &found->entries[*index];
}

void IniFile::AddEntry(Section &section, const QString &key, const QString &value)
{
    section.keyIndex.insert(Folded(key), section.entries.size());
    section.entries.append({key, value});
}

// After removeAt every later position moves down by one, so the whole index is rebuilt.
void IniFile::RebuildKeyIndex(Section &section)
{
    section.keyIndex.clear();
    for (qsizetype i = 0; i < section.entries.size(); ++i)
        section.keyIndex.insert(Folded(section.entries[i].key), i);
}

void IniFile::RebuildSectionIndex()
{
    m_sectionIndex.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(Folded(m_sections[i].name), i);
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const Entry *entry = FindEntry(section, key);
    return entry ? entry->value : def;
}

bool IniFile::ParseInteger(const QString &text, int *value)
{
    // "0x" or "$" mark hexadecimal; anything else is read as decimal. E.g. "0x80000005" parses as
    // 2147483653, which wraps to -2147483643, the value of clWindow. Text outside
    // INT_MIN..UINT_MAX makes the read give the default.
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong parsed = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        parsed = t.mid(2).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1Char('$')))
        parsed = t.mid(1).toLongLong(&ok, 16);
    else
        parsed = t.toLongLong(&ok, 10);
    // Hex values up to 0xFFFFFFFF wrap into the 32-bit range (colour codes).
    if (!ok || parsed < INT_MIN || parsed > qlonglong(UINT_MAX))
        return false;
    *value = int(quint32(parsed));
    return true;
}

bool IniFile::ParseFloat(const QString &text, double *value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double parsed = t.toDouble(&ok);
    if (!ok)
        return false;
    *value = parsed;
    return true;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    int value = def;
    const Entry *entry = FindEntry(section, key);
    if (entry && ParseInteger(entry->value, &value))
        return value;
    return def;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // Any nonzero integer is true. Text that is not an integer, such as "true", gives the default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double def) const
{
    double value = def;
    const Entry *entry = FindEntry(section, key);
    if (entry && ParseFloat(entry->value, &value))
        return value;
    return def;
}

// The text is written as cp1251 until some character has no byte there. From then on the file uses
// UTF-8, until DiscardChanges restores the encoding as written.
QByteArray IniFile::EncodeText(const QString &text)
{
    if (m_encoding == Encoding::Cp1251) {
        if (const std::optional<QByteArray> bytes = ToCp1251(text))
            return *bytes;
        m_encoding = Encoding::Utf8;
    }
    return text.toUtf8();
}

// Bytes that are not valid UTF-8 are decoded as cp1251, even in UTF-8 mode.
QString IniFile::DecodeText(const QByteArray &bytes) const
{
    if (m_encoding == Encoding::Utf8) {
        if (const std::optional<QString> text = FromUtf8(bytes))
            return *text;
    }
    return FromCp1251(bytes);
}

// The bytes are thrown away; the call is made only for its effect of switching m_encoding to UTF-8
// when the text needs it.
void IniFile::KeepEncodable(const QString &text)
{
    if (m_encoding == Encoding::Cp1251)
        EncodeText(text);
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    KeepEncodable(section);
    KeepEncodable(key);
    KeepEncodable(value);
    Section *target = FindSection(section);
    if (!target)
        target = &AddSection(section);
    // The file is marked changed even when the stored value was already the same.
    m_dirty = true;
    const auto index = target->keyIndex.constFind(Folded(key));
    if (index != target->keyIndex.cend())
        target->entries[*index].value = value;
    else
        AddEntry(*target, key, value);
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    // 15 significant digits with "." as the separator, which ReadFloat reads back.
    WriteString(section, key, QString::number(value, 'g', 15));
}

bool IniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindEntry(section, key) != nullptr;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *found = FindSection(section)) {
        for (const Entry &entry : found->entries)
            keys.append(entry.key);
    }
    return keys;
}

void IniFile::EraseSection(const QString &section)
{
    const auto found = m_sectionIndex.constFind(Folded(section));
    if (found == m_sectionIndex.cend())
        return;
    // Load merges headers whose names differ only in case, so one removal removes the whole
    // section.
    m_sections.removeAt(*found);
    RebuildSectionIndex();
    m_dirty = true;
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    Section *found = FindSection(section);
    if (!found)
        return;
    const auto index = found->keyIndex.constFind(Folded(key));
    if (index == found->keyIndex.cend())
        return;
    found->entries.removeAt(*index);
    RebuildKeyIndex(*found);
    m_dirty = true;
}

bool IniFile::UpdateFile()
{
    if (!m_dirty)
        return true;
    // A file that could not be read is never replaced by only the values written since.
    if (m_unreadable)
        return false;
    QString text;
    for (const Section &section : m_sections) {
        // A blank line goes between sections, and a section with no keys is written as its header
        // alone.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + section.name + QLatin1String("]\n");
        for (const Entry &entry : section.entries)
            text += entry.key + QLatin1Char('=') + entry.value + QLatin1Char('\n');
    }
    // Encoding can switch the file to UTF-8 here.
    const QByteArray bytes = EncodeText(text);
    // A larger file would read as empty the next time.
    if (bytes.size() > kMaxFileSize)
        return false;
    // QSaveFile writes a temporary file, syncs it to the disk and renames it over the
    // file: the file holds either all of the old content or all of the new.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The permissions go on the temporary file before commit, so the renamed file has them from
    // the start.
    if (m_ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write(bytes);
    // QSaveFile's commit also fails when an earlier write failed, so the unchecked write result is
    // caught here.
    if (!file.commit())
        return false;
    m_dirty = false;
    // What is now on disk becomes the point that DiscardChanges returns to.
    KeepAsWritten();
    return true;
}

void IniFile::KeepAsWritten()
{
    m_writtenSections = m_sections;
    m_writtenSectionIndex = m_sectionIndex;
    m_writtenEncoding = m_encoding;
}

void IniFile::DiscardChanges()
{
    // The sections, the index and the encoding are restored together so that they match.
    // m_unreadable is left as it is.
    m_sections = m_writtenSections;
    m_sectionIndex = m_writtenSectionIndex;
    m_encoding = m_writtenEncoding;
    m_dirty = false;
}
