// SPDX-License-Identifier: MIT
#include "gridtitlelayout.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kPadX = 3;
constexpr int kPadY = 3;
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

int TextHeight(const QFontMetrics &metrics, const QString &text, int width)
{
    // The wrap width excludes the padding but is at least 1 px. The tall rectangle leaves the
    // number of lines unlimited. Example: 16 px font and one line give 16 + 6 = 22.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, qMax(1, width - 2 * kPadX), 100000), kTextFlags, text);
    return qMax(bounds.height(), metrics.height()) + 2 * kPadY;
}

struct Span
{
    QString group;
    int x = 0;
    int width = 0;
};

// Runs of neighbouring columns with the same non-empty group.
QList<Span> GroupSpans(const QList<GridTitleLayout::Column> &columns)
{
    QList<Span> spans;
    QString previous;
    for (const GridTitleLayout::Column &column : columns) {
        const QString group = GridTitleLayout::GroupOf(column.title);
        // A group continues only from the column just before it, since previous is updated for
        // ungrouped columns too. So "A|x", "y", "A|z" give two spans of A. A continuing span's
        // width is stretched to the current column's right edge.
        if (!group.isEmpty() && group == previous && !spans.isEmpty())
            spans.last().width = column.x + column.width - spans.last().x;
        else if (!group.isEmpty())
            spans.append({group, column.x, column.width});
        previous = group;
    }
    return spans;
}
}

GridTitleLayout::GridTitleLayout(const QList<Column> &columns, const QFontMetrics &metrics)
{
    const QList<Span> spans = GroupSpans(columns);
    // The band is as tall as the tallest group title wrapped in its span's width.
    int band = 0;
    for (const Span &span : spans)
        band = qMax(band, TextHeight(metrics, span.group, span.width));
    int groupedTitles = 0;
    int fullTitles = 0;
    for (const Column &column : columns) {
        const int height = TextHeight(metrics, OwnTitleOf(column.title), column.width);
        if (GroupOf(column.title).isEmpty())
            fullTitles = qMax(fullTitles, height);
        else
            groupedTitles = qMax(groupedTitles, height);
    }
    // Example: band 22, tallest grouped own title 22, tallest ungrouped title 36 gives height
    // max(36, 44) = 44.
    m_height = qMax(fullTitles, band + groupedTitles);

    // Group cells come first. Grouped column titles start under the band; ungrouped ones span the
    // whole height.
    for (const Span &span : spans)
        m_cells.append({QRect(span.x, 0, span.width, band), span.group});
    for (const Column &column : columns) {
        const int top = GroupOf(column.title).isEmpty() ? 0 : band;
        m_cells.append({QRect(column.x, top, column.width, m_height - top), OwnTitleOf(column.title)});
    }
}

void GridTitleLayout::Paint(QPainter &painter, const QColor &background, const QColor &text, const QColor &line) const
{
    for (const Cell &cell : m_cells) {
        const QRect &r = cell.rect;
        painter.fillRect(r, background);
        painter.setPen(line);
        // Only right and bottom edges are drawn; each cell's neighbours supply the other lines.
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter.setPen(text);
        // The extra -1 keeps the text off the edge lines just drawn.
        painter.drawText(r.adjusted(kPadX, kPadY, -kPadX - 1, -kPadY - 1), kTextFlags, cell.text);
    }
}

QString GridTitleLayout::GroupOf(const QString &title)
{
    // Only the first '|' splits: "A|B|C" gives group "A" and own title "B|C".
    const qsizetype bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : title.left(bar);
}

QString GridTitleLayout::OwnTitleOf(const QString &title)
{
    const qsizetype bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? title : title.mid(bar + 1);
}
