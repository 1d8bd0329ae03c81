// SPDX-License-Identifier: MIT
#include "gridcolumnsmodel.h"

#include "common/colorvalues.h"

#include <QSqlQuery>
#include <QSqlRecord>

GridColumnsModel::GridColumnsModel(const QList<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_sourceColumns(columns.size(), -1)
{
}

void GridColumnsModel::Load(QSqlQuery &&query)
{
    beginResetModel();
    m_source.setQuery(std::move(query));
    while (m_source.canFetchMore())
        m_source.fetchMore();
    MapFields();
    endResetModel();
}

void GridColumnsModel::Clear()
{
    beginResetModel();
    m_source.clear();
    MapFields();
    endResetModel();
}

void GridColumnsModel::MapFields()
{
    const QSqlRecord record = m_source.record();
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_sourceColumns[i] = record.indexOf(m_columns[i].field);
}

int GridColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_source.rowCount();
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
        return source < 0 ? QVariant() : m_source.data(m_source.index(index.row(), source), role);
    }
    case Qt::TextAlignmentRole:
        return int(column.alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return column.background == GridColumn::kNoBackground ? QVariant()
                                                              : QVariant(ToQColor(column.background));
    default:
        return QVariant();
    }
}

QVariant GridColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &column = m_columns[section];
    return column.title.isEmpty() ? column.field : column.title;
}

Qt::ItemFlags GridColumnsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
