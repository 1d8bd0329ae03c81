// SPDX-License-Identifier: MIT
#pragma once

#include "rowtable.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>

// One column of an export: the result field it takes (found without regard to case;
// a field the rows lack gives empty cells) and its title in the first row.
struct CsvColumn
{
    QString field;
    QString title;
};

// Writes rows to a CSV file that a spreadsheet program of the user's locale opens as it
// stands: UTF-8 with a byte-order mark, ";" between fields, CR LF after each row, the
// column titles in the first row, numbers with the locale's decimal separator and no
// grouping, moments as dd.mm.yyyy hh:mm:ss, a null as an empty field. A field that holds
// ";", a quote, a line break or blanks at its ends is quoted, its quotes doubled. The
// file is written atomically: it replaces an earlier file of that name only when all
// of it has been written (Commit); a failed or cancelled export leaves the earlier file
// as it was. Used by one thread at a time (a window's, or a database thread's).
class CsvWriter
{
public:
    explicit CsvWriter(const QString &fileName, const QLocale &locale = QLocale());
    ~CsvWriter();
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    // Opens the file (in fact a temporary one beside it) and writes the titles.
    bool Open(const QList<CsvColumn> &columns);
    // Writes the given rows of a table (all of them when `rows` is null) through the
    // columns given to Open.
    bool WriteRows(const RowTable &table, const QList<int> *rows = nullptr);
    // One row of ready texts.
    bool WriteFields(const QStringList &fields);
    // Puts the file in place; false when anything failed on the way.
    bool Commit();
    // Drops what was written; the earlier file stays.
    void Cancel();

    qint64 RowsWritten() const { return m_rowsWritten; }
    QString FileName() const { return m_fileName; }
    // Why the export failed, for the operator.
    QString ErrorString() const { return m_error; }

    // The field as written: quoted when it has to be.
    static QString Field(const QString &text);
    // A number as written under a locale: shortest exact form, the locale's decimal
    // separator, no grouping, no exponent.
    static QString Number(double value, const QLocale &locale);
    static QString Moment(const QDateTime &moment);

private:
    QString Cell(const RowTable &table, int row, int column) const;
    void Append(const QString &line);
    bool Flush();
    bool Fail(const QString &why);

    QString m_fileName;
    QLocale m_locale;
    std::unique_ptr<QSaveFile> m_file;
    QList<CsvColumn> m_columns;
    QByteArray m_buffer;
    qint64 m_rowsWritten = 0;
    bool m_failed = false;
    QString m_error;
};
