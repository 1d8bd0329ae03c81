// SPDX-License-Identifier: MIT
#include "pandus.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"
#include "elements/core/pixelmath.h"

#include <QPainter>

TPandus::TPandus(QWidget *parent)
    : TGraphicElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clYellow, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clRed, this)))
{
    resize(145, 75);
}

// Stores the value and repaints at once, even when it is unchanged; all five geometry setters come
// here.
void TPandus::SetValue(double &stored, double value)
{
    if (stored != value)
        stored = value;
    repaint();
}

void TPandus::SetVirtH(double value)
{
    SetValue(m_virtH, value);
}

void TPandus::SetVirtW(double value)
{
    SetValue(m_virtW, value);
}

void TPandus::SetH1(double value)
{
    SetValue(m_h1, value);
}

void TPandus::SetH2(double value)
{
    SetValue(m_h2, value);
}

void TPandus::SetL1(double value)
{
    SetValue(m_l1, value);
}

void TPandus::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
    repaint();
}

void TPandus::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
    repaint();
}

void TPandus::SetXFlip(bool xFlip)
{
    if (m_xFlip == xFlip)
        return;
    m_xFlip = xFlip;
    update();
}

// Mirrors about the centre: with width 145, x = 0 maps to 145 and x = 10 maps to 135.
int TPandus::X(int x) const
{
    return m_xFlip ? width() - x : x;
}

QPolygon TPandus::Slab() const
{
    // Virtual units scale to pixels by height over virtH. With the defaults (75 on a 75 px
    // element, pen width 1 so p = 0) the corners are (0, 45), (145, 0), (145, 10) and (0, 55).
    const double sy = height() / m_virtH;
    const int w = width();
    const int p = m_pen->GetWidth() / 2;
    return QPolygon({QPoint(X(p), TruncPixel(sy * m_h1)), QPoint(X(w - p), p), QPoint(X(w - p), TruncPixel(sy * m_h2)),
                     QPoint(X(p), TruncPixel(sy * (m_h1 + m_h2)))});
}

QPolygon TPandus::Support() const
{
    // With the defaults sx = 145 / 145 = 1, so the support runs (145, 10), (0, 55), foot (60, 75),
    // and back to (145, 10), closing the triangle.
    const double sy = height() / m_virtH;
    const double sx = width() / m_virtW;
    const int w = width();
    const int p = m_pen->GetWidth() / 2;
    const QPoint highCorner(X(w - p), TruncPixel(sy * m_h2));
    return QPolygon({highCorner, QPoint(X(p), TruncPixel(sy * (m_h1 + m_h2))),
                     QPoint(X(TruncPixel(sx * m_l1)), height() - p), highCorner});
}

void TPandus::Draw(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    // The slab is filled first, and the support is drawn over it as lines only, with no fill.
    canvas.Polygon(Slab());
    canvas.Polyline(Support());
}
