// SPDX-License-Identifier: MIT
#include "pump.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"
#include "elements/core/penbrushconfig.h"
#include "elements/core/pixelmath.h"

#include <QPainter>

namespace {
// The symbol is laid out on thirds of the element: a = W/3, b = H/3, and half of each.
struct Thirds
{
    // At 50 x 50: a = b ≈ 16.67 and c = d ≈ 8.33.
    double w, h, a, b, c, d;
    explicit Thirds(const QSize &size)
        : w(size.width())
        , h(size.height())
        , a(w / 3)
        , b(h / 3)
        , c(b / 2)
        , d(a / 2)
    {
    }
};
}

TPump::TPump(QWidget *parent)
    : TGraphicElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clRed, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clYellow, this)))
{
    resize(50, 50);
    SetConfigName(DefaultConfigName());
}

void TPump::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TPump::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TPump::SetVertFlip(bool vertFlip)
{
    // Repaints at once, even when the flag is unchanged.
    if (m_vertFlip != vertFlip)
        m_vertFlip = vertFlip;
    repaint();
}

bool TPump::SaveConfig()
{
    // Saves only the pen and brush; VertFlip is not part of the config.
    return SavePenBrushConfig(GetConfigName(), GetName(), *m_pen, *m_brush);
}

bool TPump::LoadConfig(const QString &section)
{
    return LoadPenBrushConfig(GetConfigName(), ConfigSection(section), *m_pen, *m_brush);
}

void TPump::StyleChanged(QObject *)
{
    repaint();
}

void TPump::Draw(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    // With VertFlip set, the mirrored layout is drawn, with the stub on the left.
    if (m_vertFlip)
        DrawStubOnLeft(canvas);
    else
        DrawStubOnRight(canvas);
}

void TPump::DrawStubOnRight(ElementCanvas &canvas) const
{
    const Thirds t(size());
    const int w = width();
    const int h = height();
    // At 50 x 50 the pipe spans rows 25 to 41 and reaches the casing centre at x = 25.
    const int pipeTop = TruncPixel(t.b + t.c);
    const int pipeBottom = TruncPixel(t.b + t.c + t.b);
    const int centreX = TruncPixel(t.a + t.d);
    // The stub rectangle (33, 0)-(50, 33) is drawn before the casing, whose ellipse (16, 16)-(50,
    // 50) is then painted over the stub where they overlap.
    canvas.Rectangle(TruncPixel(w - t.a), 0, w, TruncPixel(h - t.b));
    canvas.Ellipse(TruncPixel(t.a), TruncPixel(t.b), w, h);
    // The arc bounded by (16, 25)-(33, 41) runs between (25, 41) and (25, 25), forming the rounded
    // end of the pipe.
    canvas.Arc(TruncPixel(t.a), pipeTop, TruncPixel(t.a + t.a), TruncPixel(t.b + t.b + t.c), centreX,
               TruncPixel(t.b + t.b + t.c), centreX, pipeTop);
    // The pipe is filled, then outlined on three sides only, leaving its end at centreX open where
    // the arc meets it.
    canvas.FillRect(0, pipeTop, centreX, pipeBottom);
    canvas.MoveTo(centreX, pipeBottom);
    canvas.LineTo(0, pipeBottom);
    canvas.LineTo(0, pipeTop);
    canvas.LineTo(centreX, pipeTop);
}

void TPump::DrawStubOnLeft(ElementCanvas &canvas) const
{
    const Thirds t(size());
    const int w = width();
    const int h = height();
    const int pipeTop = TruncPixel(t.b + t.c);
    const int pipeBottom = TruncPixel(t.b + t.c + t.b);
    // Mirrors centreX: at 50 x 50, 50 - 16.67 - 8.33 gives 25, as on the right-hand layout.
    const int centreX = TruncPixel(t.w - t.a - t.d);
    // Corners are passed right-to-left, mirroring the right-hand calls; the arc's start and end
    // points are swapped in the same way.
    canvas.Rectangle(TruncPixel(t.a), 0, 0, TruncPixel(h - t.b));
    canvas.Ellipse(TruncPixel(w - t.a), TruncPixel(t.b), 0, h);
    canvas.Arc(TruncPixel(w - t.a), pipeTop, TruncPixel(t.a), TruncPixel(t.b + t.b + t.c), centreX, pipeTop, centreX,
               TruncPixel(t.b + t.b + t.c));
    canvas.FillRect(centreX, pipeTop, w, pipeBottom);
    // The outer edge of the mirrored pipe is drawn on the last column, inside the element.
    canvas.MoveTo(centreX, pipeBottom);
    canvas.LineTo(w - 1, pipeBottom);
    canvas.LineTo(w - 1, pipeTop);
    canvas.LineTo(centreX, pipeTop);
}
