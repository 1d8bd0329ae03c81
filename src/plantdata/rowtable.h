// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include <vector>

class QSqlQuery;

// The rows of a query result, fetched whole and held by column in compact typed form
// (numbers as doubles, moments as days since 1899-12-30, texts as strings), so that a
// year of minute rows fits in memory and can travel from the database thread to a
// window without the connection. Columns are found by name without regard to case.
class RowTable
{
public:
    enum class Kind { Number, Integer, Moment, Text };

    // Fetches every row of an executed query.
    static RowTable FromQuery(QSqlQuery &query);
    // Builds a table column by column, then row by row (one value a column, null for a
    // null), as a query would give it.
    void AddColumn(const QString &name, Kind kind);
    void AppendRow(const QVariantList &values);

    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return int(m_columns.size()); }
    QString ColumnName(int column) const { return m_columns.at(column).name; }
    Kind ColumnKind(int column) const { return m_columns.at(column).kind; }
    // The column of that name, or -1.
    int ColumnIndex(const QString &name) const;

    bool IsNull(int row, int column) const;
    // A number of a number or integer column (0 when null); a text column's text read
    // as a number (0 when it is none); a moment column's day count.
    double Number(int row, int column) const;
    // A moment as days since 1899-12-30 (0 when null or not a moment column).
    double Days(int row, int column) const;
    QDateTime Moment(int row, int column) const;
    QString Text(int row, int column) const;
    // The cell as a grid shows it: a double, an integer, a date-time or a text; null
    // when the cell is.
    QVariant Value(int row, int column) const;

private:
    struct Column
    {
        QString name;
        Kind kind = Kind::Text;
        QVector<double> numbers;   // numbers, integers and moments (days)
        QVector<QString> texts;
        std::vector<bool> nulls;
    };
    static Kind KindOf(int metaType);
    void Append(int column, const QVariant &value);

    QVector<Column> m_columns;
    int m_rowCount = 0;
};
