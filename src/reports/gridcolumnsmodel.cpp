// SPDX-License-Identifier: MIT
#include "gridcolumnsmodel.h"

#include "common/colorvalues.h"

// m_sourceColumns starts at -1 for every column, so data() gives empty cells until SetRows maps
// the fields. The titles come from m_columns alone, so headerData() works before any rows are
// loaded.
GridColumnsModel::GridColumnsModel(const QList<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_sourceColumns(columns.size(), -1)
{
}

void GridColumnsModel::SetRows(const RowTable &rows)
{
    // MapFields must run before ApplyFilter, because the filter picks its text columns through
    // m_sourceColumns. Row count, mapping and shown rows change together inside one reset.
    beginResetModel();
    m_rows = rows;
    MapFields();
    ApplyFilter();
    endResetModel();
}

void GridColumnsModel::SetFilterText(const QString &text)
{
    // An unchanged text returns before beginResetModel, so the views are not reset for nothing.
    if (text == m_filterText)
        return;
    beginResetModel();
    m_filterText = text;
    ApplyFilter();
    endResetModel();
}

void GridColumnsModel::ApplyFilter()
{
    // m_shownRows is read only while Filtered(). It is emptied first, so clearing the filter
    // leaves no stale row numbers behind.
    m_shownRows.clear();
    if (!Filtered())
        return;
    // Only grid columns whose field exists in the result and is of Text kind are searched. Fields
    // the grid does not show, and non-text columns, never match.
    QList<int> textColumns;
    for (const int source : std::as_const(m_sourceColumns)) {
        if (source >= 0 && m_rows.ColumnKind(source) == RowTable::Kind::Text)
            textColumns.append(source);
    }
    // Rows are kept in source order. The break appends a row once, at its first matching column.
    // For example, with filter "ab" and row 3 holding "Cab" in two columns, row 3 is added once.
    for (int row = 0; row < m_rows.RowCount(); ++row) {
        for (const int column : std::as_const(textColumns)) {
            if (m_rows.Text(row, column).contains(m_filterText, Qt::CaseInsensitive)) {
                m_shownRows.append(row);
                break;
            }
        }
    }
}

QList<int> GridColumnsModel::ShownRows() const
{
    if (Filtered())
        return m_shownRows;
    // Unfiltered, the list is 0..RowCount()-1, so callers handle both cases the same way.
    QList<int> rows(m_rows.RowCount());
    for (int row = 0; row < rows.size(); ++row)
        rows[row] = row;
    return rows;
}

void GridColumnsModel::Clear()
{
    // Clearing keeps the filter text and remaps the columns against an empty table.
    SetRows(RowTable());
}

void GridColumnsModel::MapFields()
{
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_sourceColumns[i] = m_rows.ColumnIndex(m_columns[i].field);
}

int GridColumnsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // While filtered, view rows are positions in m_shownRows. SourceRow maps them back to RowTable
    // rows.
    return Filtered() ? int(m_shownRows.size()) : m_rows.RowCount();
}

int GridColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const GridColumn &column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const int source = m_sourceColumns[index.column()];
        // A field missing from the result gives an invalid QVariant, shown as an empty cell. For
        // example, filtered view row 0 may read source row 5 through SourceRow.
        return source < 0 ? QVariant() : m_rows.Value(SourceRow(index.row()), source);
    }
    // Vertical centring is always added to the column's horizontal alignment.
    case Qt::TextAlignmentRole: return int(column.alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // kNoBackground gives an invalid QVariant, so the view keeps its default background.
        return column.background == GridColumn::kNoBackground ? QVariant() : QVariant(ToQColor(column.background));
    default: return QVariant();
    }
}

QVariant GridColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &column = m_columns[section];
    // The full "Group|Title" text is returned; GroupHeaderView and the printer split it. An empty
    // title falls back to the field name.
    return column.title.isEmpty() ? column.field : column.title;
}

Qt::ItemFlags GridColumnsModel::flags(const QModelIndex &index) const
{
    // ItemIsEditable is never set, so cells cannot be edited from a view.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
