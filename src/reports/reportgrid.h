// SPDX-License-Identifier: MIT
#pragma once

#include "gridcolumnsmodel.h"

#include <QList>
#include <QTableView>

class GroupHeaderView;
class QSqlDatabase;

// The read-only data grid of the report windows: a fixed list of columns over a query
// result, "Group|Title" titles on a two-level header, numbers through each column's
// float picture. A load fetches all rows of the statement.
class ReportGrid : public QTableView
{
    Q_OBJECT

public:
    explicit ReportGrid(const QList<GridColumn> &columns, QWidget *parent = nullptr);

    GroupHeaderView *GroupHeader() const { return m_header; }
    // Runs the statement and shows its rows. On failure the grid is left empty and
    // `error` (when given) tells why.
    bool Load(const QSqlDatabase &database, const QString &statement, QString *error = nullptr);
    void Clear();
    // Rows high enough for `lines` lines of the grid's font.
    void SetRowLines(int lines);

private:
    GridColumnsModel m_model;
    GroupHeaderView *m_header;
};
