// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include "plantdata/rowtable.h"

// One column of a report grid: the result field it shows, its title ("Group|Title" puts
// the column under a group title; an empty title shows the field name), its width in
// pixels, the text alignment, the float picture of its numbers and, when not
// kNoBackground, a background colour value (0x00BBGGRR or a system colour code).
struct GridColumn
{
    static constexpr int kNoBackground = -1;

    GridColumn(const QString &field, const QString &title, int width, Qt::Alignment alignment = Qt::AlignLeft,
               const QString &picture = QString(), int background = kNoBackground)
        : field(field)
        , title(title)
        , width(width)
        , alignment(alignment)
        , picture(picture)
        , background(background)
    {
    }

    QString field;
    QString title;
    int width;
    Qt::Alignment alignment;
    QString picture;
    int background;
};

// The rows of a query result shown through a fixed list of columns picked by field
// name, in the list's order; fields the list does not name stay hidden and a named
// field the result lacks shows empty cells. The titles are there before the first load.
// A filter text shows only the rows that hold it in a text column, without regard to
// case (Cyrillic and Latin alike); it stays in force when new rows are set.
class GridColumnsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridColumnsModel(const QList<GridColumn> &columns, QObject *parent = nullptr);

    void SetRows(const RowTable &rows);
    const RowTable &Rows() const { return m_rows; }
    // No rows (the result set closed).
    void Clear();

    void SetFilterText(const QString &text);
    QString FilterText() const { return m_filterText; }
    bool Filtered() const { return !m_filterText.isEmpty(); }
    // The rows shown, as rows of Rows(), in order.
    QList<int> ShownRows() const;
    int SourceRow(int row) const { return Filtered() ? m_shownRows.at(row) : row; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void MapFields();
    void ApplyFilter();

    QList<GridColumn> m_columns;
    QList<int> m_sourceColumns;   // result column of each grid column, -1 when missing
    RowTable m_rows;
    QString m_filterText;
    QList<int> m_shownRows;   // while filtered
};
