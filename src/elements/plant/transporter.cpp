// SPDX-License-Identifier: MIT
#include "transporter.h"

#include "common/colorvalues.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/pixelmath.h"

#include <QPainter>

// Each pen and brush is created with this element as its parent; the bar gets a navy body with a
// yellow outline, the drums are yellow and the hubs black, each circle outlined in red.
TTransporter::TTransporter(QWidget *parent)
    : TPanelElement(parent)
    , m_bodyBrush(Own(new ElementBrush(ColorValues::clNavy, this)))
    , m_c1Brush(Own(new ElementBrush(ColorValues::clBlack, this)))
    , m_c2Brush(Own(new ElementBrush(ColorValues::clYellow, this)))
    , m_pen(Own(new ElementPen(ColorValues::clYellow, 1, this)))
    , m_r1Pen(Own(new ElementPen(ColorValues::clRed, 1, this)))
    , m_r2Pen(Own(new ElementPen(ColorValues::clRed, 1, this)))
{
    // The default 100 by 20 size gives drums of radius 10 at each end.
    resize(100, 20);
}

// The given brush is copied into the owned one, so the caller keeps its own; null or the owned
// brush itself is ignored, and nothing here repaints.
void TTransporter::SetBodyBrush(ElementBrush *brush)
{
    if (brush && brush != m_bodyBrush)
        m_bodyBrush->Assign(*brush);
}

void TTransporter::SetC1Brush(ElementBrush *brush)
{
    if (brush && brush != m_c1Brush)
        m_c1Brush->Assign(*brush);
}

void TTransporter::SetC2Brush(ElementBrush *brush)
{
    if (brush && brush != m_c2Brush)
        m_c2Brush->Assign(*brush);
}

void TTransporter::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TTransporter::SetR1Pen(ElementPen *pen)
{
    if (pen && pen != m_r1Pen)
        m_r1Pen->Assign(*pen);
}

void TTransporter::SetR2Pen(ElementPen *pen)
{
    if (pen && pen != m_r2Pen)
        m_r2Pen->Assign(*pen);
}

// The half height is an integer division before scaling: a height of 20 or 21 both give a drum
// radius of 10, and at 70 percent a hub radius of 7.0.
double TTransporter::HubRadius() const
{
    return m_r1Persent * (height() / 2) / 100.0;
}

void TTransporter::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    const int w = width();
    // Both drums are 2r across, so the element's height fixes their size and its width only
    // stretches the bar.
    const int r = height() / 2;
    canvas.SetBrush(*m_bodyBrush);
    canvas.SetPen(*m_pen);
    // The bar runs between the two drum centres, so the drums drawn next cover its ends.
    canvas.Rectangle(r, 0, w - r, height());
    canvas.SetBrush(*m_c2Brush);
    canvas.SetPen(*m_r2Pen);
    canvas.Ellipse(0, 0, 2 * r, 2 * r);
    canvas.Ellipse(w - 2 * r, 0, w, 2 * r);
    canvas.SetBrush(*m_c1Brush);
    canvas.SetPen(*m_r1Pen);
    // Each hub is centred on its drum centre; at 100 by 20 and 70 percent the left hub spans 3 to
    // 17 and the right one 83 to 97.
    const double ri = HubRadius();
    for (const int cx : {r, w - r})
        canvas.Ellipse(TruncPixel(cx - ri), TruncPixel(r - ri), TruncPixel(cx + ri), TruncPixel(r + ri));
}
