// SPDX-License-Identifier: MIT
#include "watermeo.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"
#include "elements/core/pixelmath.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {
// More ticks than any bar has pixels; a step too small for its range stops here.
constexpr int kMaxTicks = 100000;
}

// The default 80 by 40 bar is white with black outlines and scale ticks.
TWaterMEO::TWaterMEO(QWidget *parent)
    : TGraphicElement(parent)
    , m_brush(Own(new ElementBrush(ColorValues::clWhite, this)))
    , m_waterBrush(Own(new ElementBrush(ColorValues::clWhite, this)))
    , m_scalePen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_pen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
{
    resize(80, 40);
}

// The brush is copied into the owned one; null or the owned brush itself is ignored, and nothing
// here repaints.
void TWaterMEO::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TWaterMEO::SetWaterBrush(ElementBrush *brush)
{
    if (brush && brush != m_waterBrush)
        m_waterBrush->Assign(*brush);
}

// Each setter of a drawn value repaints only when the value changes.
void TWaterMEO::SetMin(double min)
{
    if (m_min == min)
        return;
    m_min = min;
    update();
}

void TWaterMEO::SetMax(double max)
{
    if (m_max == max)
        return;
    m_max = max;
    update();
}

void TWaterMEO::SetScaleStep(double step)
{
    if (m_scaleStep == step)
        return;
    m_scaleStep = step;
    update();
}

void TWaterMEO::SetArrowColor(int color)
{
    if (m_arrowColor == color)
        return;
    m_arrowColor = color;
    update();
}

void TWaterMEO::SetScalePen(ElementPen *pen)
{
    if (pen && pen != m_scalePen)
        m_scalePen->Assign(*pen);
}

void TWaterMEO::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

// The pixels are taken before the store so that they can be compared with those after it.
void TWaterMEO::SetPosition(double position)
{
    if (m_position == position)
        return;
    const PositionPixels shown = Pixels();
    m_position = position;
    if (Pixels() != shown)
        update();   // a move within a pixel leaves the picture as it is
}

void TWaterMEO::SetScaleH(int length)
{
    if (m_scaleH == length)
        return;
    m_scaleH = length;
    update();
}

void TWaterMEO::SetInvertScale(bool invert)
{
    if (m_invertScale == invert)
        return;
    m_invertScale = invert;
    update();
}

void TWaterMEO::SetEdgeLength(int length)
{
    if (m_edgeLength == length)
        return;
    m_edgeLength = length;
    update();
}

void TWaterMEO::SetArrowWidth(int width)
{
    if (m_arrowWidth == width)
        return;
    m_arrowWidth = width;
    update();
}

void TWaterMEO::SetEdgeAngle(int angle)
{
    if (m_edgeAngle == angle)
        return;
    m_edgeAngle = angle;
    update();
}

void TWaterMEO::SetVerticalFlag(bool vertical)
{
    if (m_verticalFlag == vertical)
        return;
    m_verticalFlag = vertical;
    update();
}

// A linear map from Min to 0 and Max to the bar's length along its axis: with Min 0, Max 100 and
// width 80, a value of 25 gives 20. Equal limits give 0 rather than dividing by zero.
double TWaterMEO::PosToScreen(double value) const
{
    if (m_max == m_min)
        return 0;
    const int length = m_verticalFlag ? height() : width();
    return (value - m_min) * length / (m_max - m_min);
}

// Ticks start one step above Min and stop before Max, so neither end gets one: Min 0, Max 100 and
// step 25 on a width of 80 give 20, 40 and 60. A step of zero or less gives no ticks, and the
// negated test also stops when Max is NaN.
QList<int> TWaterMEO::TickOffsets() const
{
    QList<int> offsets;
    if (m_scaleStep <= 0)
        return offsets;
    for (int k = 1; k <= kMaxTicks; ++k) {
        const double value = m_min + k * m_scaleStep;
        if (!(value < m_max))
            break;
        offsets.append(TruncPixel(PosToScreen(value)));
    }
    return offsets;
}

// EdgeAngle is read as the whole angle at the tip, so half of it in radians sets the half base: an
// angle of 60 and a length of 10 give tan 30 degrees times 10, about 5.77.
double TWaterMEO::HeadHalfBase() const
{
    return std::tan(m_edgeAngle * M_PI / 360) * m_edgeLength;
}

// The vertical head is placed around the truncated split, the horizontal one around the unrounded
// length.
TWaterMEO::PositionPixels TWaterMEO::Pixels() const
{
    const double m = GetMeoLength();
    const double k = HeadHalfBase();
    const int split = TruncPixel(m);
    if (m_verticalFlag)
        return {split, TruncPixel(split - k), TruncPixel(split + k)};
    return {split, TruncPixel(m - k), TruncPixel(m + k)};
}

// The bar comes before the pointer so the pointer is drawn over the bar and its ticks.
void TWaterMEO::Draw(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    if (m_verticalFlag) {
        DrawVerticalBar(canvas);
        DrawVerticalPointer(canvas);
    } else {
        DrawHorizontalBar(canvas);
        DrawHorizontalPointer(canvas);
    }
}

// The rows above the split get the water brush and those below it the plain one; the frame is
// drawn with the brush set to the pen colour, which is then put back to the plain brush colour.
void TWaterMEO::DrawVerticalBar(ElementCanvas &canvas) const
{
    const int w = width();
    const int h = height();
    const int split = Pixels().split;
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    canvas.FillRect(0, split, w, h);
    canvas.SetBrush(*m_waterBrush);
    canvas.FillRect(0, 0, w, split);
    canvas.SetBrushColor(m_pen->GetColor());
    canvas.FrameRect(0, 0, w, h);
    canvas.SetBrushColor(m_brush->GetColor());
    canvas.SetPen(*m_scalePen);
    const int s = m_scalePen->GetWidth();
    const int scale = BoundedPixels(m_scaleH);
    // Offsets count from the top; ticks reach in from the right edge by ScaleH, or from the left
    // with InvertScale.
    for (int y : TickOffsets()) {
        if (m_invertScale)
            canvas.Line(QPoint(s, y), QPoint(scale, y));
        else
            canvas.Line(QPoint(w - s, y), QPoint(w - s - scale, y));
    }
}

// Here the water part lies left of the split, and both rectangles are outlined with Pen.
void TWaterMEO::DrawHorizontalBar(ElementCanvas &canvas) const
{
    const int w = width();
    const int h = height();
    const int split = Pixels().split;
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    canvas.Rectangle(split, 0, w, h);
    canvas.SetBrush(*m_waterBrush);
    canvas.Rectangle(0, 0, split, h);
    canvas.SetPen(*m_scalePen);
    const int s = m_scalePen->GetWidth();
    const int scale = BoundedPixels(m_scaleH);
    // Ticks rise from the bottom edge by ScaleH, or hang from the top with InvertScale.
    for (int x : TickOffsets()) {
        if (m_invertScale)
            canvas.Line(QPoint(x, s), QPoint(x, scale));
        else
            canvas.Line(QPoint(x, h - s), QPoint(x, h - scale));
    }
}

// The shaft runs across the bar at the split row to the head's base EdgeLength from the tip's
// side; the head's tip touches that side and its base spans the rows from Pixels.
void TWaterMEO::DrawVerticalPointer(ElementCanvas &canvas) const
{
    const int w = width();
    const PositionPixels pixels = Pixels();
    const int p = pixels.split;
    const int edge = BoundedPixels(m_edgeLength);
    const int arrow = BoundedPixels(m_arrowWidth);
    const int baseX = m_invertScale ? edge : w - edge;
    const QPoint tip = m_invertScale ? QPoint(1, p) : QPoint(w - 1, p);
    canvas.SetPen(m_arrowColor, m_arrowWidth);
    canvas.SetBrush(m_arrowColor);
    canvas.Line(QPoint(m_invertScale ? w - arrow : arrow, p), QPoint(baseX, p));
    // The head is outlined one pixel wide so its shape is not swollen by the shaft's width.
    canvas.SetPenWidth(1);
    canvas.Polygon(QPolygon({tip, QPoint(baseX, pixels.headLow), QPoint(baseX, pixels.headHigh)}));
}

// The same pointer turned upright: the shaft runs down the split column and the head's base lies
// EdgeLength from the tip's edge.
void TWaterMEO::DrawHorizontalPointer(ElementCanvas &canvas) const
{
    const int h = height();
    const PositionPixels pixels = Pixels();
    const int p = pixels.split;
    const int edge = BoundedPixels(m_edgeLength);
    const int arrow = BoundedPixels(m_arrowWidth);
    const int baseY = m_invertScale ? edge : h - edge;
    const QPoint tip = m_invertScale ? QPoint(p, 1) : QPoint(p, h - 1);
    canvas.SetPen(m_arrowColor, m_arrowWidth);
    canvas.SetBrush(m_arrowColor);
    canvas.Line(QPoint(p, m_invertScale ? h - arrow : arrow), QPoint(p, baseY));
    canvas.SetPenWidth(1);
    canvas.Polygon(QPolygon({tip, QPoint(pixels.headLow, baseY), QPoint(pixels.headHigh, baseY)}));
}
