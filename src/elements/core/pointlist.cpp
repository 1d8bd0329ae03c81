// SPDX-License-Identifier: MIT
#include "pointlist.h"

#include "common/messageboxes.h"
#include "pixelmath.h"

#include <QLocale>

namespace {
const QString kTooManyPoints = QStringLiteral("Слишком большое количество точек!");
const QString kBadCoordinates = QStringLiteral("Правильно указываете координаты точек.\n\r");

// Tries the user's locale first, then the C locale, so both a decimal comma and a point are
// accepted; surrounding blanks are dropped before either attempt.
bool ParseNumber(const QString &text, double *value)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    *value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        *value = QLocale::c().toDouble(trimmed, &ok);
    return ok;
}

// One "x; y" line; false when there is no ";" after the first character or a number
// does not convert.
bool ParsePoint(const QString &line, QPointF *point)
{
    const qsizetype separator = line.indexOf(QLatin1Char(';'));
    // An index of 0 means an empty x and -1 means there is no separator; both reject the line.
    if (separator <= 0)
        return false;
    double x = 0;
    double y = 0;
    if (!ParseNumber(line.left(separator), &x) || !ParseNumber(line.mid(separator + 1), &y))
        return false;
    *point = QPointF(x, y);
    return true;
}
}

// Three to kMaxPoints lines are parsed; with mirrored set, for example, the line "20; 30" gives
// the point (80, 30).
void PointList::Refresh(const QStringList &lines, bool mirrored, QWidget *messageParent)
{
    const int count = int(lines.size());
    if (count <= 2) {
        m_points.clear();
        return;
    }
    if (count > kMaxPoints) {
        MessageBoxes::ShowError(messageParent, kTooManyPoints);
        return;
    }
    // Parsed aside, so that a faulty line leaves the whole previous outline in force.
    QList<QPointF> points;
    points.reserve(count);
    for (const QString &line : lines) {
        QPointF point;
        if (!ParsePoint(line, &point)) {
            MessageBoxes::ShowError(messageParent, kBadCoordinates);
            return;
        }
        if (mirrored)
            point.setX(100 - point.x());
        points.append(point);
    }
    m_points = points;
}

// Converts percent to pixels: the point (50, 25) on a 200 x 81 element becomes (100, 20), because
// 81 * 25 * 0.01 = 20.25 truncates to 20.
QPolygon PointList::Pixels(int width, int height) const
{
    QPolygon polygon;
    polygon.reserve(m_points.size());
    for (const QPointF &p : m_points)
        polygon << QPoint(TruncPixel(width * p.x() * 0.01), TruncPixel(height * p.y() * 0.01));
    return polygon;
}
