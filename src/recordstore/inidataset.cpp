// SPDX-License-Identifier: MIT
#include "inidataset.h"

#include "common/datetimedays.h"
#include "common/formatdatetime.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "inifield.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
const QString kHeader = QStringLiteral("Header");
const QString kRecordCountKey = QStringLiteral("RecordCount");
// Half a millisecond, in days: the tolerance of the range test on scanned times.
constexpr double kHalfMillisecond = 0.0005 / 86400.0;
// The last millisecond of a day, in days after its midnight.
constexpr double kDayEnd = 86399.999 / 86400.0;

QString RecordKey(int index)
{
    return QLatin1Char('R') + QString::number(index);
}

// The index of a header key "R<n>" (written without leading zeros), or -1.
int RecordIndexOfKey(const QString &key)
{
    if (key.size() < 2 || key[0].toUpper() != QLatin1Char('R'))
        return -1;
    bool ok = false;
    const int index = key.mid(1).toInt(&ok);
    if (!ok || index < 0 || QString::number(index) != key.mid(1))
        return -1;
    return index;
}

// The header's record keys, by index. Only keys that are present are visited, so a
// damaged "RecordCount" cannot make a reader spin over millions of absent keys.
QMap<int, QString> HeaderRecordKeys(const IniFile &ini)
{
    QMap<int, QString> keys;
    for (const QString &key : ini.ReadSection(kHeader)) {
        const int index = RecordIndexOfKey(key);
        if (index >= 0)
            keys.insert(index, key);
    }
    return keys;
}

// The index the next appended record gets: "RecordCount" when the header agrees with
// it (the last record present, the next one not yet). A damaged header (a count that
// is negative, unreadable, too large or pointing at a record already present) gives one
// past the highest record present instead, so that no record is overwritten. -1 when
// the file has no index left.
int NextRecordIndex(const IniFile &ini)
{
    constexpr int kLastIndex = std::numeric_limits<int>::max() - 1;
    const int count = ini.ReadInteger(kHeader, kRecordCountKey, -1);
    if (count >= 0 && count <= kLastIndex && !ini.ValueExists(kHeader, RecordKey(count))
        && (count == 0 || ini.ValueExists(kHeader, RecordKey(count - 1))))
        return count;
    const QMap<int, QString> keys = HeaderRecordKeys(ini);
    if (keys.isEmpty())
        return 0;
    return keys.lastKey() < kLastIndex ? keys.lastKey() + 1 : -1;
}

// A name that stays inside its folder: no path separators, not "." or "..".
bool IsPlainName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

bool ParseLocaleNumber(const QString &text, double *value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

// A name usable as the key of an INI line: the line gives it back as it is and cannot
// be taken for a section.
bool IsKeyName(const QString &name)
{
    return !name.isEmpty() && !name.front().isSpace() && !name.back().isSpace() && !name.startsWith(QLatin1Char('['))
           && !name.contains(QLatin1Char('=')) && !name.contains(QLatin1Char('\n'))
           && !name.contains(QLatin1Char('\r'));
}

bool IsQuoted(const QString &stored)
{
    return stored.size() >= 2 && stored.front() == QLatin1Char('"') && stored.back() == QLatin1Char('"');
}

// The characters a quoted value escapes, each with the letter that follows the backslash.
constexpr std::array<std::pair<char16_t, char16_t>, 3> kEscapes = {{{u'\\', u'\\'}, {u'\n', u'n'}, {u'\r', u'r'}}};

// Values that an INI line gives back as they are stay as they are, so that files stay
// readable by plain INI readers; the others are quoted with their line breaks escaped.
QString StoredValue(const QString &value)
{
    const bool plain = value.isEmpty()
                       || (!value.front().isSpace() && !value.back().isSpace() && !IsQuoted(value)
                           && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')));
    if (plain)
        return value;
    QString stored = QStringLiteral("\"");
    for (const QChar c : value) {
        const auto escape =
            std::find_if(kEscapes.cbegin(), kEscapes.cend(), [c](const auto &pair) { return pair.first == c; });
        if (escape != kEscapes.cend())
            stored += QLatin1Char('\\') + QChar(escape->second);
        else
            stored += c;
    }
    return stored + QLatin1Char('"');
}

// A quoted value loses its quotes (as Windows INI readers drop them) and its escapes;
// a backslash before any other character stays.
QString ValueOfStored(const QString &stored)
{
    if (!IsQuoted(stored))
        return stored;
    const QStringView inner = QStringView(stored).mid(1, stored.size() - 2);
    QString value;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar next = i + 1 < inner.size() ? inner[i + 1] : QChar();
        const auto escape =
            std::find_if(kEscapes.cbegin(), kEscapes.cend(), [next](const auto &pair) { return pair.second == next; });
        if (inner[i] == QLatin1Char('\\') && escape != kEscapes.cend()) {
            value += QChar(escape->first);
            ++i;
        } else {
            value += inner[i];
        }
    }
    return value;
}

void ShowStoreError(const QString &text)
{
    MessageBoxes::Show(nullptr,
                       {QStringLiteral("Error"), text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
}
}

TIniDataSet::TIniDataSet(QObject *parent)
    : QObject(parent)
{
    CreateFields();
}

TIniDataSet::~TIniDataSet()
{
    CloseFile();
}

void TIniDataSet::SetAppendMode(bool value)
{
    m_appendMode = value;
}

void TIniDataSet::SetRootDir(const QString &value)
{
    m_rootDir = value;
}

void TIniDataSet::SetTableName(const QString &value)
{
    m_tableName = value;
}

void TIniDataSet::SetDayToDir(bool value)
{
    m_dayToDir = value;
}

void TIniDataSet::SetHourToFile(bool value)
{
    m_hourToFile = value;
}

void TIniDataSet::SetRangeMin(double value)
{
    m_rangeMin = value;
}

void TIniDataSet::SetRangeMax(double value)
{
    m_rangeMax = value;
}

void TIniDataSet::SetRangeIsOn(bool value)
{
    m_rangeIsOn = value;
}

void TIniDataSet::SetLocalRecordCount(int value)
{
    m_localRecordCount = value;
}

void TIniDataSet::SetLocalRecordNumber(int value)
{
    m_localRecordNumber = value;
}

void TIniDataSet::SetRecordNumber(int value)
{
    m_recordNumber = value;
}

void TIniDataSet::SetActive(bool value)
{
    if (value == m_active)
        return;
    if (value)
        Open();
    else
        Close();
}

void TIniDataSet::SetFileExt(const QString &value)
{
    m_fileExt = value;
}

void TIniDataSet::SetRecordCount(int value)
{
    m_recordCount = value;
}

void TIniDataSet::SetDinamicFieldList(bool value)
{
    m_dinamicFieldList = value;
}

void TIniDataSet::SetFieldList(const QStringList &value)
{
    if (value.size() > kMaxFields || !std::all_of(value.cbegin(), value.cend(), IsKeyName))
        return;
    m_fieldList = value;
    CreateFields();
}

void TIniDataSet::CreateFields()
{
    m_fields.clear();
    for (const QString &name : std::as_const(m_fieldList))
        m_fields.push_back(std::make_unique<TIniField>(this, name));
}

bool TIniDataSet::RootDirIsSafe() const
{
    const QStringList parts = m_rootDir.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !parts.contains(QLatin1String("..")) && !m_rootDir.contains(QChar(0));
}

bool TIniDataSet::NamesAreSafe() const
{
    return RootDirIsSafe() && IsPlainName(m_tableName) && IsPlainName(m_fileExt);
}

bool TIniDataSet::Open()
{
    if (m_rootDir.isEmpty() || m_tableName.isEmpty()) {
        ShowStoreError(QStringLiteral("Set RootDir and TableName!"));
        return false;
    }
    if (!IsPlainName(m_tableName)) {
        ShowStoreError(QStringLiteral("Invalid TableName!"));
        return false;
    }
    if (!IsPlainName(m_fileExt)) {
        ShowStoreError(QStringLiteral("Invalid FileExt!"));
        return false;
    }
    if (!RootDirIsSafe() || !QDir().mkpath(m_rootDir)) {
        ShowStoreError(QStringLiteral("Invalid RootDir!"));
        return false;
    }
    CreateFields();
    m_active = true;
    ReloadRecordList(m_rootDir, true);
    First();
    return true;
}

void TIniDataSet::Close()
{
    CloseFile();
    m_records.clear();
    m_firstPosition.clear();
    m_currentTime = 0.0;
    m_section.clear();
    m_fields.clear();
    m_active = false;
}

void TIniDataSet::CloseFile()
{
    WritePendingChanges();
    m_file.reset();
    m_section.clear();
}

// Writes the open hour file now, unless a group of writes is open.
bool TIniDataSet::Commit()
{
    return m_updateDepth > 0 || WriteOpenFile();
}

// Writes what the open hour file holds in memory. When that fails, memory goes back to
// what the file holds: its content, its list entries and the field values; a current
// record that was never written is current no more.
bool TIniDataSet::WriteOpenFile()
{
    if (!m_file || m_file->UpdateFile()) {
        m_unwrittenRecords = 0;
        return true;
    }
    m_file->DiscardChanges();
    DropLastRecords(m_unwrittenRecords);
    m_unwrittenRecords = 0;
    Refresh();
    return false;
}

// Before the store leaves the open file (another hour, a rescan, closing), what a group
// of writes left in it is written; a failure is reported by EndUpdate.
void TIniDataSet::WritePendingChanges()
{
    if (!WriteOpenFile())
        m_groupWriteFailed = true;
}

void TIniDataSet::DropLastRecords(int count)
{
    const qsizetype size = m_records.size() - count;
    for (qsizetype i = size; i < m_records.size(); ++i) {
        const auto first = m_firstPosition.constFind(m_records[i]);
        if (first != m_firstPosition.cend() && *first >= size)
            m_firstPosition.erase(first);
    }
    m_records.resize(size);
    m_recordCount -= count;
    if (m_recordNumber >= size) {
        m_recordNumber = int(size);
        m_localRecordNumber = -1;
        m_section.clear();
    }
}

void TIniDataSet::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        m_groupWriteFailed = false;
}

bool TIniDataSet::EndUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return true;
    const bool written = WriteOpenFile();
    return written && !m_groupWriteFailed;
}

QString TIniDataSet::FolderNameByTime(double t) const
{
    if (!m_dayToDir)
        return m_rootDir;
    return m_rootDir + QLatin1Char('/') + FormatDateTime(QStringLiteral("yyyy_mm_dd"), t) + m_fileExt;
}

QString TIniDataSet::FileNameByTime(double t) const
{
    QString name = m_tableName;
    if (m_hourToFile)
        name += FormatDateTime(QStringLiteral("hh"), t);
    return FolderNameByTime(t) + QLatin1Char('/') + name + m_fileExt;
}

double TIniDataSet::StringToDouble(const QString &text)
{
    if (text.isEmpty())
        return 0.0;
    double value = 0.0;
    if (ParseLocaleNumber(text, &value))
        return value;
    QString other = text;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (point >= 0)
        other[point] = QLatin1Char(',');
    else if (comma >= 0)
        other[comma] = QLatin1Char('.');
    else
        return 0.0;
    return ParseLocaleNumber(other, &value) ? value : 0.0;
}

QString TIniDataSet::TimeText(double t)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(t, 'g', 15);
}

bool TIniDataSet::InRange(double t) const
{
    return t >= m_rangeMin - kHalfMillisecond && t <= m_rangeMax + kHalfMillisecond;
}

void TIniDataSet::AddToRecordList(const QString &text)
{
    if (!m_firstPosition.contains(text))
        m_firstPosition.insert(text, int(m_records.size()));
    m_records.append(text);
    ++m_recordCount;
}

void TIniDataSet::ReloadRecordList(const QString &folder, bool top)
{
    if (top) {
        // A group of writes may hold records not yet on disk.
        WritePendingChanges();
        m_records.clear();
        m_firstPosition.clear();
        m_recordCount = 0;
    }
    const QString filesPattern = m_tableName + QLatin1Char('*') + m_fileExt;
    const QString foldersPattern = (top ? QString() : m_tableName) + QLatin1Char('*') + m_fileExt;
    // Names sort by time, which is the order the store relies on; links are not
    // followed, so a looping link cannot make the scan recurse forever.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {foldersPattern, filesPattern}, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (QDir::match(foldersPattern, entry.fileName())
                && (!m_rangeIsOn || FolderOverlapsRange(entry.fileName())))
                ReloadRecordList(entry.filePath(), false);
        } else if (QDir::match(filesPattern, entry.fileName())) {
            ScanFile(entry.filePath());
        }
    }
}

bool TIniDataSet::FolderOverlapsRange(const QString &folderName) const
{
    if (folderName.size() < 14)
        return false;
    bool yearOk = false, monthOk = false, dayOk = false;
    const QDate date(folderName.mid(0, 4).toInt(&yearOk), folderName.mid(5, 2).toInt(&monthOk),
                     folderName.mid(8, 2).toInt(&dayOk));
    if (!yearOk || !monthOk || !dayOk || !date.isValid())
        return false;
    const double dayStart = DateTimeToDays(QDateTime(date, QTime(0, 0)));
    return !(dayStart + kDayEnd < m_rangeMin || dayStart > m_rangeMax);
}

void TIniDataSet::ScanFile(const QString &path)
{
    const IniFile ini(path);
    const int count = ini.ReadInteger(kHeader, kRecordCountKey, 0);
    const QMap<int, QString> keys = HeaderRecordKeys(ini);
    for (auto it = keys.cbegin(); it != keys.cend() && it.key() < count; ++it) {
        const QString text = ini.ReadString(kHeader, it.value(), QString());
        if (text.isEmpty())
            continue;
        const double t = StringToDouble(text);
        if (m_rangeIsOn && !InRange(t))
            continue;
        if (t > 0.0)
            AddToRecordList(text);
    }
}

bool TIniDataSet::SwitchToHourFile(double t)
{
    const QString fileName = FileNameByTime(t);
    if (m_file && m_file->FileName() == fileName)
        return true;
    if (!NamesAreSafe() || !QDir().mkpath(QFileInfo(fileName).path()))
        return false;
    CloseFile();
    m_file = std::make_unique<IniFile>(fileName);
    // A file that cannot be read (an oversized one) is neither shown nor written over.
    if (m_file->Unreadable()) {
        m_file.reset();
        return false;
    }
    return true;
}

bool TIniDataSet::Append(double time)
{
    if (m_rangeIsOn && (time < m_rangeMin || time > m_rangeMax))
        return false;
    const QString text = TimeText(time);
    if (!m_appendMode && m_firstPosition.contains(text))
        return false;
    if (!SwitchToHourFile(time))
        return false;
    const int n = NextRecordIndex(*m_file);
    if (n < 0)
        return false;
    m_localRecordNumber = n;
    m_localRecordCount = n + 1;
    m_file->WriteInteger(kHeader, kRecordCountKey, n + 1);
    m_section = RecordKey(n);
    m_file->WriteString(kHeader, m_section, text);
    for (qsizetype i = 1; i < m_fieldList.size(); ++i)
        m_file->WriteString(m_section, m_fieldList[i], QString());
    AddToRecordList(text);
    ++m_unwrittenRecords;
    m_recordNumber = int(m_records.size()) - 1;
    return Commit();
}

bool TIniDataSet::First()
{
    return GotoRecordNumber(0);
}

bool TIniDataSet::Last()
{
    return GotoRecordNumber(int(m_records.size()) - 1);
}

bool TIniDataSet::Next()
{
    return GotoRecordNumber(m_recordNumber + 1);
}

bool TIniDataSet::Prior()
{
    return GotoRecordNumber(m_recordNumber - 1);
}

bool TIniDataSet::GotoRecordNumber(int n)
{
    if (!m_active || n < 0 || n >= m_records.size())
        return false;
    m_currentTime = StringToDouble(m_records[n]);
    m_recordNumber = n;
    if (!SwitchToHourFile(m_currentTime))
        return false;
    // A record that cannot be located in a damaged file is current without a section:
    // its values read as empty and writes to it are refused.
    m_section = DetectLocalRecordNumber() ? RecordKey(m_localRecordNumber) : QString();
    Refresh();
    return true;
}

bool TIniDataSet::DetectLocalRecordNumber()
{
    m_localRecordNumber = -1;
    if (!m_file || m_recordNumber < 0 || m_recordNumber >= m_records.size())
        return false;
    const QString text = m_records[m_recordNumber];
    m_localRecordCount = m_file->ReadInteger(kHeader, kRecordCountKey, 0);
    if (m_localRecordCount < 1)
        return false;
    const QString first = m_file->ReadString(kHeader, RecordKey(0), QString());
    if (first == text) {
        m_localRecordNumber = 0;
        return true;
    }
    int candidate = -1;
    if (first.isEmpty()) {
        // A header without its first entry is looked up below.
    } else if (m_rangeIsOn) {
        // Binary search; a hole in the header is reported and ends the search.
        if (!BinarySearchInFile(text, m_localRecordCount, &candidate))
            return false;
    } else if (const auto firstPosition = m_firstPosition.constFind(first); firstPosition != m_firstPosition.cend()) {
        candidate = m_recordNumber - *firstPosition;
    }
    // Entries the scan skipped (empty or unreadable times) shift the offset, and may
    // even hide the file's first entry: then the time is looked up in the header.
    if (candidate < 0 || m_file->ReadString(kHeader, RecordKey(candidate), QString()) != text)
        candidate = LocateInFile(text);
    m_localRecordNumber = candidate;
    return candidate >= 0;
}

// Binary search over the header's time texts, which order as text. False when the
// search meets a hole in the header, which is reported as a damaged file; otherwise
// *found is the index, or -1 when the text is not there.
bool TIniDataSet::BinarySearchInFile(const QString &text, int count, int *found) const
{
    const auto textAt = [this](int index) { return m_file->ReadString(kHeader, RecordKey(index), QString()); };
    int lo = 0;
    int hi = count - 1;
    *found = -1;
    if (textAt(hi) == text) {
        *found = hi;
        return true;
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        const QString midText = textAt(mid);
        if (midText.isEmpty()) {
            MessageBoxes::ShowError(nullptr, QStringLiteral("Файл поврежден!"));
            return false;
        }
        if (text > midText) {
            lo = mid;
        } else if (text != midText) {
            hi = mid;
        } else {
            *found = mid;
            return true;
        }
    }
    if (textAt(lo) == text)
        *found = lo;
    else if (textAt(hi) == text)
        *found = hi;
    return true;
}

int TIniDataSet::LocateInFile(const QString &text) const
{
    const QMap<int, QString> keys = HeaderRecordKeys(*m_file);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (m_file->ReadString(kHeader, it.value(), QString()) == text)
            return it.key();
    }
    return -1;
}

bool TIniDataSet::Delete()
{
    return m_active;
}

bool TIniDataSet::SetRange(double min, double max)
{
    m_rangeMin = min;
    m_rangeMax = max;
    m_rangeIsOn = true;
    SetActive(false);
    SetActive(true);
    return true;
}

bool TIniDataSet::CancelRange()
{
    m_rangeIsOn = false;
    SetActive(false);
    SetActive(true);
    return true;
}

bool TIniDataSet::Refresh()
{
    bool ok = true;
    for (const auto &field : m_fields)
        ok = field->Refresh() && ok;
    return ok;
}

bool TIniDataSet::ReloadRecord()
{
    return Refresh();
}

TIniField *TIniDataSet::FieldByName(const QString &name) const
{
    for (const auto &field : m_fields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

bool TIniDataSet::CurrentRecordIsOpen() const
{
    return m_file && !m_section.isEmpty();
}

QString TIniDataSet::GetFieldValByName(const QString &name) const
{
    if (!CurrentRecordIsOpen() || !m_fieldList.contains(name, Qt::CaseInsensitive))
        return QString();
    return ValueOfStored(m_file->ReadString(m_section, name, QString()));
}

bool TIniDataSet::SetFieldValByName(const QString &name, const QString &text)
{
    if (!CurrentRecordIsOpen() || !m_fieldList.contains(name, Qt::CaseInsensitive) || !text.isValidUtf16())
        return false;
    m_file->WriteString(m_section, name, StoredValue(text));
    return Commit();
}
