// SPDX-License-Identifier: MIT
#include "reportgrid.h"

#include "floatpicturedelegate.h"
#include "groupheaderview.h"

#include <QHeaderView>

// The model is a member built from the same columns. The header is parented to the grid.
ReportGrid::ReportGrid(const QList<GridColumn> &columns, QWidget *parent)
    : QTableView(parent)
    , m_columns(columns)
    , m_model(columns)
    , m_header(new GroupHeaderView(this))
{
    setHorizontalHeader(m_header);
    // The model is a member, not owned through the view, and lives exactly as long as the grid.
    setModel(&m_model);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(true);
    for (int i = 0; i < columns.size(); ++i) {
        // Each column gets a delegate with its float picture, parented to the grid. GridPrinter
        // reads the same delegates, so printed text matches the screen.
        setItemDelegateForColumn(i, new FloatPictureDelegate(columns[i].picture, this));
        setColumnWidth(i, columns[i].width);
    }
}

void ReportGrid::SetRows(const RowTable &rows)
{
    m_model.SetRows(rows);
}

void ReportGrid::Clear()
{
    m_model.Clear();
}

void ReportGrid::SetRowLines(int lines)
{
    // Example: 2 lines with a line spacing of 15 give 2*15 + 6 = 36 px for rows of default size.
    verticalHeader()->setDefaultSectionSize(lines * fontMetrics().lineSpacing() + 6);
}

QList<CsvColumn> ReportGrid::CsvColumns() const
{
    QList<CsvColumn> columns;
    for (const GridColumn &column : m_columns) {
        QString title = column.title.isEmpty() ? column.field : column.title;
        // "Group|Title" becomes "Group: Title" in the CSV heading, and an empty title falls back
        // to the field name.
        title.replace(QLatin1Char('|'), QStringLiteral(": "));
        columns.append({column.field, title});
    }
    return columns;
}
