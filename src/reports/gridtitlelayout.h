// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

// The title cells of a grid whose column titles may read "Group|Title": neighbouring
// columns of the same group share one band with the group's title above their own
// titles, a column without a group has its title over the full title height. Titles
// wrap at word boundaries inside their cells. Used by the screen header and the printer.
class GridTitleLayout
{
public:
    struct Column
    {
        QString title;
        int x = 0;
        int width = 0;
    };
    struct Cell
    {
        QRect rect;
        QString text;
    };

    GridTitleLayout(const QList<Column> &columns, const QFontMetrics &metrics);

    int Height() const { return m_height; }
    const QList<Cell> &Cells() const { return m_cells; }
    // Fills every cell, draws its right and bottom edge and its text with the painter's font.
    void Paint(QPainter &painter, const QColor &background, const QColor &text, const QColor &line) const;

    // The group title and the column's own title of "Group|Title" (no "|": no group).
    static QString GroupOf(const QString &title);
    static QString OwnTitleOf(const QString &title);

private:
    QList<Cell> m_cells;
    int m_height = 0;
};
