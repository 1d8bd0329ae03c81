// SPDX-License-Identifier: MIT
#include "groupheaderview.h"

#include "gridtitlelayout.h"

#include <QPainter>

GroupHeaderView::GroupHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Sections do not react to clicks and are not highlighted for the current selection.
    setSectionsClickable(false);
    setHighlightSections(false);
    // A group band spans several sections: a change of one repaints and re-measures all.
    connect(this, &QHeaderView::sectionResized, this, &GroupHeaderView::SectionsChanged);
    connect(this, &QHeaderView::sectionMoved, this, &GroupHeaderView::SectionsChanged);
}

void GroupHeaderView::SectionsChanged()
{
    // geometriesChanged lets the table ask sizeHint() again, so the header height follows titles
    // that now wrap differently.
    viewport()->update();
    emit geometriesChanged();
}

GridTitleLayout GroupHeaderView::Layout() const
{
    QList<GridTitleLayout::Column> columns;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        // Without a model there are no cells. Hidden sections are skipped.
        if (isSectionHidden(logical) || !model())
            continue;
        // Viewport positions make the cells follow horizontal scrolling, and group spans are
        // measured at those positions.
        columns.append({model()->headerData(logical, orientation()).toString(), sectionViewportPosition(logical),
                        sectionSize(logical)});
    }
    return GridTitleLayout(columns, fontMetrics());
}

QSize GroupHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // At least one text line plus 6 px, so a header with no columns keeps a height.
    size.setHeight(qMax(Layout().Height(), fontMetrics().height() + 6));
    return size;
}

void GroupHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    // The fill clears the area right of the last section, which no cell covers.
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    Layout().Paint(painter, palette().color(QPalette::Button), palette().color(QPalette::ButtonText),
                   palette().color(QPalette::Dark));
}
