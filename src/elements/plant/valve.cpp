// SPDX-License-Identifier: MIT
#include "valve.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"

#include <QPainter>

// The point order makes the outline cross itself: horizontally it runs down the left edge,
// diagonally to the top right, down the right edge and back diagonally, which gives two triangles
// meeting in the centre; the vertical order does the same with the top and bottom edges. At 40 by
// 40 with pen width 1 the corners sit at 1 and 39.
QPolygon TValve::Corners(int width, int height, int penWidth, bool vertMode)
{
    const int w = penWidth;
    if (vertMode)
        return QPolygon({QPoint(w, w), QPoint(width - w, w), QPoint(w, height - w), QPoint(width - w, height - w)});
    return QPolygon({QPoint(w, w), QPoint(w, height - w), QPoint(width - w, w), QPoint(width - w, height - w)});
}

TValve::TValve(QWidget *parent)
    : TGraphicElement(parent)
    , m_pen(new ElementPen(ColorValues::clYellow, 1, this))
    , m_brush(new ElementBrush(ColorValues::clRed, this))
{
    resize(40, 40);
}

// The pen is copied, not kept, and no repaint follows.
void TValve::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TValve::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

// An unchanged value returns early so as not to queue a needless repaint.
void TValve::SetVertMode(bool vertMode)
{
    if (m_vertMode == vertMode)
        return;
    m_vertMode = vertMode;
    update();
}

void TValve::Draw(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    // The inset follows the current pen width so a wider outline stays inside the element.
    canvas.Polygon(Corners(width(), height(), m_pen->GetWidth(), m_vertMode));
}
