// SPDX-License-Identifier: MIT
#include "csvwriter.h"


#include <QDir>
#include <cmath>

namespace {
// Rows collect in m_buffer and go to the file once it holds 256 KiB, which keeps write calls few
// on large exports.
constexpr qsizetype kFlushBytes = 256 * 1024;
const QByteArray kByteOrderMark("\xEF\xBB\xBF");
const QString kSeparator = QStringLiteral(";");
const QString kLineEnd = QStringLiteral("\r\n");

// Empty text is never quoted, so a null and an empty string give the same empty field.
bool NeedsQuotes(const QString &text)
{
    if (text.isEmpty())
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return true;
    for (const QChar c : text) {
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    }
    return false;
}
}

CsvWriter::CsvWriter(const QString &fileName, const QLocale &locale)
    : m_fileName(fileName)
    , m_locale(locale)
{
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

CsvWriter::~CsvWriter()
{
    Cancel();
}

// Only the first failure is recorded, so ErrorString names the original cause. It always returns
// false, so callers can write `return Fail(...)`.
bool CsvWriter::Fail(const QString &why)
{
    if (!m_failed) {
        m_failed = true;
        m_error = QStringLiteral("Не могу записать файл %1: %2").arg(QDir::toNativeSeparators(m_fileName), why);
    }
    return false;
}

bool CsvWriter::Open(const QList<CsvColumn> &columns)
{
    m_columns = columns;
    m_file = std::make_unique<QSaveFile>(m_fileName);
    if (!m_file->open(QIODevice::WriteOnly))
        return Fail(m_file->errorString());
    // The byte-order mark opens the buffer, so it reaches the file ahead of the titles on the
    // first flush.
    m_buffer = kByteOrderMark;
    QStringList titles;
    for (const CsvColumn &column : columns)
        titles.append(column.title);
    return WriteFields(titles);
}

// For example, a;b becomes "a;b", and say "hi" becomes "say ""hi""".
QString CsvWriter::Field(const QString &text)
{
    if (!NeedsQuotes(text))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The locale is copied because this static function can get a locale that still uses grouping. NaN
// and infinities give an empty field.
QString CsvWriter::Number(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString();
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // An integer is written without a decimal part; others in their shortest exact form.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return plain.toString(qlonglong(value));
    // Non-integers and values of 1e15 or more take this path; 2.5 under a locale with a comma
    // separator gives "2,5".
    return plain.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString CsvWriter::Moment(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString CsvWriter::Cell(const RowTable &table, int row, int column) const
{
    // A negative column index means the table has no such field, so every cell of that column
    // stays empty.
    if (column < 0 || table.IsNull(row, column))
        return QString();
    switch (table.ColumnKind(column)) {
    case RowTable::Kind::Number:
    // Numbers and moments skip Field and are never quoted.
    case RowTable::Kind::Integer: return Number(table.Number(row, column), m_locale);
    case RowTable::Kind::Moment: return Moment(table.Moment(row, column));
    case RowTable::Kind::Text: break;
    }
    return Field(table.Text(row, column));
}

void CsvWriter::Append(const QString &line)
{
    m_buffer.append(line.toUtf8());
}

bool CsvWriter::Flush()
{
    if (m_failed || !m_file)
        return false;
    // A short write counts as a failure, and the buffer is then kept.
    if (!m_buffer.isEmpty() && m_file->write(m_buffer) != m_buffer.size())
        return Fail(m_file->errorString());
    m_buffer.clear();
    return true;
}

bool CsvWriter::WriteFields(const QStringList &fields)
{
    if (m_failed || !m_file)
        return false;
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += kSeparator;
        line += Field(fields.at(i));
    }
    Append(line + kLineEnd);
    // Below the threshold the line only waits in the buffer, and true means it was buffered, not
    // yet written.
    return m_buffer.size() < kFlushBytes || Flush();
}

bool CsvWriter::WriteRows(const RowTable &table, const QList<int> *rows)
{
    if (m_failed || !m_file)
        return false;
    QList<int> sources;
    // Each export column is looked up once per call, not once per row.
    for (const CsvColumn &column : std::as_const(m_columns))
        sources.append(table.ColumnIndex(column.field));
    const int count = rows ? int(rows->size()) : table.RowCount();
    QString line;
    for (int i = 0; i < count; ++i) {
        const int row = rows ? rows->at(i) : i;
        line.clear();
        for (qsizetype c = 0; c < sources.size(); ++c) {
            if (c > 0)
                line += kSeparator;
            line += Cell(table, row, sources.at(c));
        }
        line += kLineEnd;
        Append(line);
        // The count includes rows still in the buffer, even if a later flush fails.
        ++m_rowsWritten;
        if (m_buffer.size() >= kFlushBytes && !Flush())
            return false;
    }
    return true;
}

bool CsvWriter::Commit()
{
    if (!m_file)
        return Fail(QStringLiteral("файл не открыт"));
    // If the final flush fails, Cancel removes the temporary file so nothing half-written replaces
    // the earlier file.
    if (!Flush()) {
        Cancel();
        return false;
    }
    const bool committed = m_file->commit();
    if (!committed)
        Fail(m_file->errorString());
    // Once the file is dropped, later writes return false and a second Commit fails with "file not
    // open".
    m_file.reset();
    return committed;
}

void CsvWriter::Cancel()
{
    // This also runs from the destructor, so a writer dropped without Commit leaves the earlier
    // file untouched. After Commit there is no file left, so it does nothing.
    if (m_file) {
        m_file->cancelWriting();
        m_file->commit();   // after cancelWriting this only removes the temporary file
        m_file.reset();
    }
    m_buffer.clear();
}
