// SPDX-License-Identifier: MIT
#include "reportgrid.h"

#include "floatpicturedelegate.h"
#include "groupheaderview.h"

#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>

ReportGrid::ReportGrid(const QList<GridColumn> &columns, QWidget *parent)
    : QTableView(parent)
    , m_model(columns)
    , m_header(new GroupHeaderView(this))
{
    setHorizontalHeader(m_header);
    setModel(&m_model);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(true);
    for (int i = 0; i < columns.size(); ++i) {
        setItemDelegateForColumn(i, new FloatPictureDelegate(columns[i].picture, this));
        setColumnWidth(i, columns[i].width);
    }
}

bool ReportGrid::Load(const QSqlDatabase &database, const QString &statement, QString *error)
{
    QSqlQuery query(database);
    if (!query.exec(statement)) {
        if (error)
            *error = query.lastError().text();
        Clear();
        return false;
    }
    m_model.Load(std::move(query));
    return true;
}

void ReportGrid::Clear()
{
    m_model.Clear();
}

void ReportGrid::SetRowLines(int lines)
{
    verticalHeader()->setDefaultSectionSize(lines * fontMetrics().lineSpacing() + 6);
}
