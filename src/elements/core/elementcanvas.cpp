// SPDX-License-Identifier: MIT
#include "elementcanvas.h"

#include "common/colorvalues.h"
#include "pixelmath.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

namespace {
// Aliased painting puts a one-pixel stroke at integer coordinates exactly on the pixel
// of that number.
QPointF Pixel(int x, int y)
{
    return QPointF(x, y);
}

// Corners in any order; right and bottom edges exclusive. Corners far outside any
// surface are held where their distance is still a valid int.
QRect ExclusiveRect(int x1, int y1, int x2, int y2)
{
    x1 = BoundedPixels(x1);
    y1 = BoundedPixels(y1);
    x2 = BoundedPixels(x2);
    y2 = BoundedPixels(y2);
    // Example: corners (10, 20) and (4, 5) give a rectangle at (4, 5), 6 by 15, covering pixels x
    // 4..9 and y 5..19.
    return QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QSize(qAbs(x2 - x1), qAbs(y2 - y1)));
}

// The path an outline follows: through the outermost pixels.
QRectF OutlineRect(const QRect &r)
{
    // The stroke is centred on this path. For a rectangle at x 4 of width 6 it runs from 4 to 9,
    // so the outline stays on the rectangle's own pixels.
    return QRectF(Pixel(r.left(), r.top()), QSizeF(r.width() - 1, r.height() - 1));
}

QPolygonF PixelPolygon(const QPolygon &points)
{
    QPolygonF result;
    result.reserve(points.size());
    for (const QPoint &p : points)
        result << Pixel(p.x(), p.y());
    return result;
}

Qt::PenStyle ToQtPenStyle(ElementPen::Styles style)
{
    switch (style) {
    case ElementPen::psDash: return Qt::DashLine;
    case ElementPen::psDot: return Qt::DotLine;
    case ElementPen::psDashDot: return Qt::DashDotLine;
    case ElementPen::psDashDotDot: return Qt::DashDotDotLine;
    case ElementPen::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle ToQtBrushStyle(ElementBrush::Styles style)
{
    switch (style) {
    case ElementBrush::bsClear: return Qt::NoBrush;
    case ElementBrush::bsHorizontal: return Qt::HorPattern;
    case ElementBrush::bsVertical: return Qt::VerPattern;
    case ElementBrush::bsFDiagonal: return Qt::BDiagPattern;
    case ElementBrush::bsBDiagonal: return Qt::FDiagPattern;
    case ElementBrush::bsCross: return Qt::CrossPattern;
    case ElementBrush::bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// Angle of the ray from the centre through a point, counter-clockwise on the screen.
double RayAngle(const QPointF &centre, int x, int y)
{
    // Screen y grows downward, so it is negated. With centre (10, 10), the point (10, 0) straight
    // above gives atan2(10, 0) = 90 degrees.
    return qRadiansToDegrees(std::atan2(centre.y() - y, x - centre.x()));
}
}

ElementCanvas::ElementCanvas(QPainter &painter)
    : m_painter(painter)
{
    // The painter starts with the canvas's default pen (black, one pixel, solid) and white solid
    // brush, so its state matches the fields before any setter runs.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    ApplyPen();
    ApplyBrush();
}

void ElementCanvas::SetPen(const ElementPen &pen)
{
    SetPen(pen.GetColor(), pen.GetWidth(), pen.GetStyle());
}

void ElementCanvas::SetPen(int color, int width, ElementPen::Styles style)
{
    m_penColor = color;
    m_penWidth = width;
    m_penStyle = style;
    ApplyPen();
}

void ElementCanvas::SetPenColor(int color)
{
    m_penColor = color;
    ApplyPen();
}

void ElementCanvas::SetPenWidth(int width)
{
    m_penWidth = width;
    ApplyPen();
}

void ElementCanvas::SetBrush(const ElementBrush &brush)
{
    SetBrush(brush.GetColor(), brush.GetStyle());
}

void ElementCanvas::SetBrush(int color, ElementBrush::Styles style)
{
    m_brushColor = color;
    m_brushStyle = style;
    ApplyBrush();
}

void ElementCanvas::SetBrushColor(int color)
{
    m_brushColor = color;
    ApplyBrush();
}

void ElementCanvas::SetFont(const QFont &font, int color)
{
    m_painter.setFont(font);
    m_fontColor = color;
}

void ElementCanvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void ElementCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    // A zero-length line draws nothing, but the current position is still updated.
    if (to != m_penPos)
        m_painter.drawLine(Pixel(m_penPos.x(), m_penPos.y()), Pixel(x, y));
    m_penPos = to;
}

void ElementCanvas::Line(const QPoint &from, const QPoint &to)
{
    MoveTo(from.x(), from.y());
    LineTo(to.x(), to.y());
}

void ElementCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect r = ExclusiveRect(x1, y1, x2, y2);
    if (r.isEmpty())
        return;
    // Without a pen, the fill covers the whole exclusive rectangle. With a pen, the path runs
    // through the outermost pixels so the outline does not spill past the right and bottom edges.
    if (m_penStyle == ElementPen::psClear)
        m_painter.drawRect(QRectF(r));
    else
        m_painter.drawRect(OutlineRect(r));
}

void ElementCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const QRect r = ExclusiveRect(x1, y1, x2, y2);
    if (r.isEmpty())
        return;
    if (m_penStyle == ElementPen::psClear)
        m_painter.drawEllipse(QRectF(r));
    else
        m_painter.drawEllipse(OutlineRect(r));
}

void ElementCanvas::Polygon(const QPolygon &points)
{
    // With odd-even filling, the areas where a self-crossing polygon overlaps itself are left
    // unfilled.
    m_painter.drawPolygon(PixelPolygon(points), Qt::OddEvenFill);
}

void ElementCanvas::Polyline(const QPolygon &points)
{
    m_painter.drawPolyline(PixelPolygon(points));
    // The current position moves to the last point, as after a chain of LineTo calls; an empty
    // polyline leaves it unchanged.
    if (!points.isEmpty())
        m_penPos = points.last();
}

void ElementCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    // fillRect uses the brush alone and ignores the pen; a clear brush draws nothing.
    if (m_brushStyle != ElementBrush::bsClear)
        m_painter.fillRect(ExclusiveRect(x1, y1, x2, y2), m_painter.brush());
}

void ElementCanvas::FrameRect(int x1, int y1, int x2, int y2)
{
    const QRect r = ExclusiveRect(x1, y1, x2, y2);
    if (r.isEmpty())
        return;
    const QColor color = ToQColor(m_brushColor);
    // The four sides are one-pixel strips filled in the brush colour, regardless of brush style.
    // bottom() and right() are the last pixels inside r.
    m_painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    m_painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    m_painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    m_painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

void ElementCanvas::Arc(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd)
{
    const QRect r = ExclusiveRect(x1, y1, x2, y2);
    if (r.isEmpty())
        return;
    const QRectF box = OutlineRect(r);
    // Both rays are measured from the centre of the same path the outline would take, so the arc
    // lies on that ellipse.
    const double start = RayAngle(box.center(), xStart, yStart);
    double span = RayAngle(box.center(), xEnd, yEnd) - start;
    // The span is brought into (0, 360]. Equal rays give a full circle, and start 90 with end 0
    // gives -90, which becomes 270 counter-clockwise.
    while (span <= 0)
        span += 360;
    // QPainter takes sixteenths of a degree, so a 270 degree span is passed as 4320.
    m_painter.drawArc(box, qRound(start * 16), qRound(span * 16));
}

void ElementCanvas::TextOut(int x, int y, const QString &text)
{
    const QPen pen = m_painter.pen();
    // Text takes its colour from a temporary pen. The shape pen is restored afterwards, so later
    // lines keep their own colour.
    m_painter.setPen(ToQColor(m_fontColor));
    const QFontMetrics metrics = m_painter.fontMetrics();
    // drawText positions the baseline, so adding the ascent puts the top of the text at y.
    m_painter.drawText(QPoint(x, y + metrics.ascent()), text);
    m_painter.setPen(pen);
}

QSize ElementCanvas::TextExtent(const QString &text) const
{
    const QFontMetrics metrics = m_painter.fontMetrics();
    // The width is the text's advance and the height is the font's full line height, not only the
    // ink.
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void ElementCanvas::ApplyPen()
{
    if (m_penStyle == ElementPen::psClear) {
        // A clear pen removes the stroke entirely, so shapes show only their fill.
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(m_penColor));
    pen.setStyle(ToQtPenStyle(m_penStyle));
    // Widths of 0 and 1 both become Qt's zero-width cosmetic pen, one pixel wide at any scale.
    // Only wider pens get round caps and joins.
    if (m_penWidth > 1) {
        pen.setWidth(m_penWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
    }
    m_painter.setPen(pen);
}

void ElementCanvas::ApplyBrush()
{
    m_painter.setBrush(QBrush(ToQColor(m_brushColor), ToQtBrushStyle(m_brushStyle)));
}
