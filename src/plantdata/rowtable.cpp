// SPDX-License-Identifier: MIT
#include "rowtable.h"

#include "common/datetimedays.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

// The columns are taken from the record before fetching, so an empty result still gives the named,
// typed columns with zero rows.
RowTable RowTable::FromQuery(QSqlQuery &query)
{
    RowTable table;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        table.AddColumn(record.fieldName(i), KindOf(record.field(i).metaType().id()));
    // Each row adds one entry to every column, which keeps every column's values and null flags as
    // long as m_rowCount.
    while (query.next()) {
        for (int i = 0; i < record.count(); ++i)
            table.Append(i, query.value(i));
        ++table.m_rowCount;
    }
    return table;
}

void RowTable::AddColumn(const QString &name, Kind kind)
{
    Column column;
    column.name = name;
    column.kind = kind;
    m_columns.append(column);
}

void RowTable::AppendRow(const QVariantList &values)
{
    // values.value(i) gives a null QVariant for a missing entry, so a short list pads the row with
    // nulls, and extra entries are ignored.
    for (int i = 0; i < m_columns.size(); ++i)
        Append(i, values.value(i));
    ++m_rowCount;
}

// Floating types map to Number, every integer width to Integer, dates and date-times to Moment,
// and anything else to Text.
RowTable::Kind RowTable::KindOf(int metaType)
{
    switch (metaType) {
    case QMetaType::Double:
    case QMetaType::Float: return Kind::Number;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return Kind::Integer;
    case QMetaType::QDateTime:
    case QMetaType::QDate: return Kind::Moment;
    default: return Kind::Text;
    }
}

void RowTable::Append(int column, const QVariant &value)
{
    Column &target = m_columns[column];
    // A null cell still takes a slot (0, or the empty text of a null value), so a row index means
    // the same cell in the values and in the null flags.
    target.nulls.push_back(value.isNull());
    switch (target.kind) {
    case Kind::Number:
    case Kind::Integer: target.numbers.append(value.isNull() ? 0.0 : value.toDouble()); break;
    // Moments are held as fractional days; going by the header's epoch, midday of 1899-12-31 is
    // 1.5.
    case Kind::Moment: target.numbers.append(value.isNull() ? 0.0 : DateTimeToDays(value.toDateTime())); break;
    case Kind::Text: target.texts.append(value.toString()); break;
    }
}

int RowTable::ColumnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // The first match wins, so "recmoment" finds RecMoment.
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool RowTable::IsNull(int row, int column) const
{
    return m_columns.at(column).nulls.at(row);
}

double RowTable::Number(int row, int column) const
{
    const Column &source = m_columns.at(column);
    if (source.kind == Kind::Text)
        return source.texts.at(row).trimmed().toDouble();
    return source.numbers.at(row);
}

double RowTable::Days(int row, int column) const
{
    const Column &source = m_columns.at(column);
    // A column of any other kind gives 0, so Moment on it yields the moment of day 0.
    return source.kind == Kind::Moment ? source.numbers.at(row) : 0.0;
}

QDateTime RowTable::Moment(int row, int column) const
{
    return DaysToDateTime(Days(row, column));
}

QString RowTable::Text(int row, int column) const
{
    const Column &source = m_columns.at(column);
    // Other kinds are formatted through Value, so their null cells give an empty text.
    return source.kind == Kind::Text ? source.texts.at(row) : Value(row, column).toString();
}

QVariant RowTable::Value(int row, int column) const
{
    if (IsNull(row, column))
        return QVariant();
    const Column &source = m_columns.at(column);
    switch (source.kind) {
    case Kind::Number: return source.numbers.at(row);
    // Integers are held as doubles and handed back as qlonglong.
    case Kind::Integer: return qlonglong(source.numbers.at(row));
    case Kind::Moment: return DaysToDateTime(source.numbers.at(row));
    case Kind::Text: break;
    }
    return source.texts.at(row);
}
