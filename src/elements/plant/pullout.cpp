// SPDX-License-Identifier: MIT
#include "pullout.h"

#include "common/colorvalues.h"
#include "elements/core/elementcanvas.h"

#include <QPainter>

QPolygon TPullOut::Cone(const QSize &size)
{
    // Example at 40 x 80: w2 = 20, so the triangle is (0, 20), (40, 20), (20, 80); its top edge is
    // the head's horizontal diameter.
    const int w2 = size.width() / 2;
    return QPolygon({{0, w2}, {size.width(), w2}, {w2, size.height()}});
}

QRect TPullOut::Head(const QSize &size)
{
    // Corners (0, 0)-(Width, Width), the right and bottom edges exclusive.
    return QRect(0, 0, size.width(), size.width());
}

TPullOut::TPullOut(QWidget *parent)
    : TPanelElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clWhite, this)))
    , m_backGroundBrush(Own(new ElementBrush(ColorValues::clWhite, this)))
{
    resize(40, 80);
}

void TPullOut::SetPen(ElementPen *pen)
{
    // The pen and brush setters copy into the owned objects and do not repaint.
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TPullOut::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TPullOut::SetBackGroundBrush(ElementBrush *brush)
{
    if (brush && brush != m_backGroundBrush)
        m_backGroundBrush->Assign(*brush);
}

void TPullOut::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetBrush(*m_backGroundBrush);
    // The background fills the whole element before the shapes are drawn over it.
    canvas.FillRect(0, 0, width(), height());
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    canvas.Polygon(Cone(size()));
    const QRect head = Head(size());
    // The circle is drawn after the cone, so its fill covers the cone's top edge. Right and bottom
    // are passed as left + width and top + height, which are 40 and 40 at 40 x 80.
    canvas.Ellipse(head.left(), head.top(), head.left() + head.width(), head.top() + head.height());
}
