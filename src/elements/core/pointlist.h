// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointF>
#include <QPolygon>
#include <QStringList>

class QWidget;

// The point table of the elements whose outline is a textual point list: one point
// per line, "x; y" in percent of the element's width and height (blanks allowed,
// numbers in the user's locale format or with a point). Refresh() parses a list the
// way RefrshPointList does: two lines or fewer clear the table; more than 100 lines,
// or a line without a usable "x; y", show an error box and keep the previous table.
class PointList
{
public:
    static constexpr int kMaxPoints = 100;

    // mirrored: x becomes 100 - x. messageParent: parent of the error boxes.
    void Refresh(const QStringList &lines, bool mirrored, QWidget *messageParent);

    int Count() const { return int(m_points.size()); }
    QPointF At(int index) const { return m_points.at(index); }
    // The points in pixels of a width x height element, truncated toward zero.
    QPolygon Pixels(int width, int height) const;

private:
    QList<QPointF> m_points;
};
