// SPDX-License-Identifier: MIT
#pragma once

#include "gridcolumnsmodel.h"
#include "plantdata/csvwriter.h"

#include <QList>
#include <QTableView>

class GroupHeaderView;

// The read-only data grid of the report windows: a fixed list of columns over a query
// result, "Group|Title" titles on a two-level header, numbers through each column's
// float picture.
class ReportGrid : public QTableView
{
    Q_OBJECT

public:
    explicit ReportGrid(const QList<GridColumn> &columns, QWidget *parent = nullptr);

    GroupHeaderView *GroupHeader() const { return m_header; }
    void SetRows(const RowTable &rows);
    const RowTable &Rows() const { return m_model.Rows(); }
    void Clear();
    GridColumnsModel &Model() { return m_model; }
    const GridColumnsModel &Model() const { return m_model; }
    // The columns as an export writes them: each field under its title ("Group|Title"
    // written "Group: Title").
    QList<CsvColumn> CsvColumns() const;
    // Rows high enough for `lines` lines of the grid's font.
    void SetRowLines(int lines);

private:
    QList<GridColumn> m_columns;
    GridColumnsModel m_model;
    GroupHeaderView *m_header;
};
