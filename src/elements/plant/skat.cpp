// SPDX-License-Identifier: MIT
#include "skat.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"
#include "elements/core/pixelmath.h"

#include <QPainter>

namespace {
// The outline table holds at most this many points.
constexpr int kMaxPoints = 100;
}

TSkat::TSkat(QWidget *parent)
    : TPanelElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clRed, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clYellow, this)))
{
    resize(100, 100);
    SetConfigName(DefaultConfigName());
    // CalcXY runs here so the default outline exists before any setter calls StyleChanged.
    CalcXY();
}

void TSkat::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TSkat::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TSkat::SetTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    StyleChanged(this);
}

void TSkat::SetDetLevel(int detLevel)
{
    if (m_detLevel == detLevel)
        return;
    // Values above kMaxDetLevel are stored as kMaxDetLevel. Zero or less is kept, and CalcXY then
    // leaves the outline empty, so only the background is drawn.
    m_detLevel = std::min(detLevel, kMaxDetLevel);
    StyleChanged(this);
}

void TSkat::SetXFlip(bool xFlip)
{
    if (m_xFlip == xFlip)
        return;
    m_xFlip = xFlip;
    StyleChanged(this);
}

void TSkat::SetTopWidth(double topWidth)
{
    if (m_topWidth == topWidth)
        return;
    m_topWidth = topWidth > kMaxTopWidth ? kMaxTopWidth : topWidth;
    StyleChanged(this);
}

void TSkat::StyleChanged(QObject *sender)
{
    // The outline is rebuilt before the base call so the repaint that call requests sees the new
    // points.
    CalcXY();
    TPanelElement::StyleChanged(sender);
}

void TSkat::CalcXY()
{
    m_outline.clear();
    if (m_detLevel <= 0)
        return;
    const double c = 100 - m_topWidth;
    // The test is negated so that a NaN TopWidth, which passes the clamp in SetTopWidth, also
    // leaves the outline empty.
    if (!(c > 0))
        return;
    m_outline = {{c, 100}, {100, 100}, {100, 0}, {0, 0}};
    // The parabola y = 100 (x / c)^2 from the bottom-left corner up towards (c, 100).
    const double d = 100 / (c * c);
    // With TopWidth 70 and DetLevel 10: c = 30, e = 3, and the parabola points sit at x = 3, 6,
    // ..., 27 with y from 1 to 81, giving 13 points in all. The polygon closes from the last point
    // back to (c, 100).
    const double e = c / m_detLevel;
    for (double x = e; x < c && m_outline.size() < kMaxPoints; x += e)
        m_outline.append(QPointF(x, d * x * x));
}

QPolygon TSkat::Outline() const
{
    const int w = width();
    const int h = height();
    const int penWidth = m_pen->GetWidth();
    QPolygon polygon;
    polygon.reserve(m_outline.size());
    for (const QPointF &p : m_outline) {
        int x = TruncPixel(w * p.x() * 0.01);
        // y is flipped, so 100 percent maps to row 0 and 0 percent maps to row h.
        int y = TruncPixel(h - h * p.y() * 0.01);
        if (m_xFlip)
            x = w - x;
        // Points on the far edge are pulled in by the pen width: at 100 by 100 with a 1-pixel pen,
        // (100, 0) becomes (99, 99).
        if (x >= w)
            x = w - penWidth;
        if (y >= h)
            y = h - penWidth;
        polygon << QPoint(x, y);
    }
    return polygon;
}

void TSkat::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetBrush(GetColor());
    canvas.FillRect(0, 0, width(), height());
    if (m_outline.size() < 3)
        return;
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    canvas.Polygon(Outline());
}
