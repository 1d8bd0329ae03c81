// SPDX-License-Identifier: MIT
#include "mixer.h"

#include "common/colorvalues.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
// More blades than this fill the stirrer's circle all the same; the cap keeps an absurd
// count from stalling the paint.
constexpr int kMaxBlades = 720;
}

// Black outline and stirrer, white background and aqua liquid, on a 100 by 100 element.
TMixer::TMixer(QWidget *parent)
    : TPanelElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clWhite, this)))
    , m_rotorPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_waterColor(ColorValues::clAqua)
{
    resize(100, 100);
}

// Every numeric setter goes through here: a value StoreChanged reports as unchanged calls nothing,
// any other goes on to UpdateChanges.
template <class Value>
void TMixer::SetValue(Value &stored, const Value &value)
{
    if (StoreChanged(stored, value))
        UpdateChanges();
}

void TMixer::SetRotorCenterTop(int value)
{
    SetValue(m_rotorCenterTop, value);
}
void TMixer::SetRotorR1(double value)
{
    SetValue(m_rotorR1, value);
}
void TMixer::SetRotorR2(double value)
{
    SetValue(m_rotorR2, value);
}
void TMixer::SetBeta(double value)
{
    SetValue(m_beta, value);
}
void TMixer::SetAlpha(int value)
{
    SetValue(m_alpha, value);
}
void TMixer::SetWaterLevel(double value)
{
    SetValue(m_waterLevel, value);
}
void TMixer::SetWallBottomR(double value)
{
    SetValue(m_wallBottomR, value);
}
void TMixer::SetWaterColor(int value)
{
    SetValue(m_waterColor, value);
}
void TMixer::SetBladeCount(int value)
{
    SetValue(m_bladeCount, value);
}

// The three pen and brush setters copy into the element's own objects and ignore null and their
// own object.
void TMixer::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TMixer::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TMixer::SetRotorPen(ElementPen *pen)
{
    if (pen && pen != m_rotorPen)
        m_rotorPen->Assign(*pen);
}

// Example: on a 200 by 100 element, 30 percent is 30 * 100 * 0.01 = 30 pixels, whichever side the
// length runs along.
double TMixer::CalcVal(double percent) const
{
    return percent * std::min(width(), height()) * 0.01;
}

// The liquid goes down first so the walls, the surface line and last the stirrer are drawn over
// it; with a smaller side of 100 and WaterLevel 80 the surface is row 20.
void TMixer::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetBrush(*m_brush);
    canvas.FillRect(0, 0, width(), height());
    DrawLiquid(painter);
    canvas.SetPen(*m_pen);
    DrawWalls(canvas);
    // Half the pen width in integer division (a width of 3 gives 1) keeps the side walls inside
    // the element.
    const int p = m_pen->GetWidth() / 2;
    const int surface = TruncPixel(height() - CalcVal(m_waterLevel));
    canvas.SetPen(m_waterColor, 1);
    canvas.Line(QPoint(p, surface), QPoint(width() - p, surface));
    DrawStirrer(canvas);
}

// Goes down the left wall, a quarter arc from 180 to 270 degrees, along the bottom, a quarter arc
// on to 360 degrees and up the right wall; closing it joins the two tops.
QPainterPath TMixer::Interior() const
{
    const double w = width();
    const double h = height();
    const double p = m_pen->GetWidth() / 2;
    const double rw = CalcVal(m_wallBottomR);
    QPainterPath path;
    path.moveTo(p, 0);
    path.lineTo(p, h - rw);
    path.arcTo(QRectF(p, h - 2 * rw, 2 * rw - p, 2 * rw), 180, 90);
    path.lineTo(w - rw, h);
    path.arcTo(QRectF(w - 2 * rw, h - 2 * rw, 2 * rw - p, 2 * rw), 270, 90);
    path.lineTo(w - p, 0);
    path.closeSubpath();
    return path;
}

// The liquid fills the inside of the walls from the surface row down, as a paint
// bucket poured below the surface line would.
void TMixer::DrawLiquid(QPainter &painter) const
{
    const int surface = TruncPixel(height() - CalcVal(m_waterLevel));
    // A level at or below zero puts the surface on or past the bottom row, so there is no liquid.
    if (surface >= height())
        return;
    // The clip keeps the fill below the surface; save and restore keep it off the walls and
    // stirrer drawn next.
    painter.save();
    painter.setClipRect(QRect(0, surface, width(), height() - surface));
    painter.fillPath(Interior(), ToQColor(m_waterColor));
    painter.restore();
}

void TMixer::DrawWalls(ElementCanvas &canvas) const
{
    const int w = width();
    const int h = height();
    const int p = m_pen->GetWidth() / 2;
    const double rw = CalcVal(m_wallBottomR);
    const int cornerTop = TruncPixel(h - rw);
    canvas.Line(QPoint(p, 0), QPoint(p, cornerTop));
    canvas.Arc(p, TruncPixel(h - 2 * rw), TruncPixel(2 * rw), h, p, cornerTop, TruncPixel(rw), h);
    canvas.Line(QPoint(TruncPixel(rw), h), QPoint(TruncPixel(w - rw), h));
    canvas.Arc(TruncPixel(w - 2 * rw), TruncPixel(h - 2 * rw), w - p, h, TruncPixel(w - rw), h, w - p, cornerTop);
    canvas.Line(QPoint(w - p, cornerTop), QPoint(w - p, 0));
}

void TMixer::DrawStirrer(ElementCanvas &canvas) const
{
    canvas.SetPen(*m_rotorPen);
    canvas.SetBrush(m_rotorPen->GetColor());
    const double xc = width() / 2;
    // The hub's height counts from the bottom: the default 30 on a 100-pixel element puts its
    // centre at row 70.
    const double yc = height() - CalcVal(m_rotorCenterTop);
    const double r1 = CalcVal(m_rotorR1);
    canvas.Ellipse(TruncPixel(xc - r1), TruncPixel(yc - r1), TruncPixel(xc + r1), TruncPixel(yc + r1));
    const double r2 = CalcVal(m_rotorR2);
    const auto tip = [&](double angle) {
        return QPoint(TruncPixel(xc + r2 * std::cos(angle)), TruncPixel(yc - r2 * std::sin(angle)));
    };
    // b is half of Beta, so each crossbar spans Beta in all, through five points from a + b to a -
    // b at radius RotorR2; y is subtracted, so angles run counter-clockwise on screen.
    const double b = qDegreesToRadians(m_beta / 2);
    double a = qDegreesToRadians(double(m_alpha));
    // Blades are spread evenly from Alpha degrees: 4 blades at Alpha 0 point at 0, 90, 180 and
    // 270; a count of zero or less draws only the hub.
    const int count = std::min(m_bladeCount, kMaxBlades);
    for (int i = 0; i < count; ++i) {
        canvas.Line(QPoint(TruncPixel(xc), TruncPixel(yc)), tip(a));
        canvas.MoveTo(tip(a + b).x(), tip(a + b).y());
        for (const double angle : {a + b / 2, a, a - b / 2, a - b})
            canvas.LineTo(tip(angle).x(), tip(angle).y());
        a += 2 * M_PI / count;
    }
}
