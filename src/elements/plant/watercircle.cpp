// SPDX-License-Identifier: MIT
#include "watercircle.h"

#include "common/colorvalues.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/pixelmath.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {
// One jet straight down and one at 30 degrees below the horizontal to either side.
constexpr double kJetAngles[] = {210, 270, 330};
}

// The default square is 50 by 50, with a black background colour but transparent, and blue water.
TWaterCircle::TWaterCircle(QWidget *parent)
    : TGraphicElement(parent)
    , m_color(ColorValues::clBlack)
    , m_waterColor(ColorValues::clBlue)
{
    resize(50, 50);
}

// repaint draws at once, and it does so even when the value is unchanged.
template <class Value>
void TWaterCircle::SetValue(Value &stored, Value value)
{
    if (stored != value)
        stored = value;
    repaint();
}

void TWaterCircle::SetR1(double r)
{
    SetValue(m_r1, r);
}
void TWaterCircle::SetR2(double r)
{
    SetValue(m_r2, r);
}
void TWaterCircle::SetR3(double r)
{
    SetValue(m_r3, r);
}
void TWaterCircle::SetColor(int color)
{
    SetValue(m_color, color);
}
void TWaterCircle::SetRayWidth(int width)
{
    SetValue(m_rayWidth, width);
}
void TWaterCircle::SetWaterColor(int color)
{
    SetValue(m_waterColor, color);
}
void TWaterCircle::SetTransparent(bool transparent)
{
    SetValue(m_transparent, transparent);
}

// Pixels per radius unit, chosen so R3 reaches half the smaller side: at 50 by 50 with R3 of 16
// the scale is 25/16, or 1.5625.
double TWaterCircle::Scale() const
{
    return std::min(width(), height()) / 2.0 / m_r3;
}

QPoint TWaterCircle::Centre() const
{
    return QPoint(width() / 2, height() / 2);
}

QPair<QPoint, QPoint> TWaterCircle::Disc() const
{
    const double radius = Scale() * m_r1;
    const QPoint c = Centre();
    return {QPoint(TruncPixel(c.x() - radius), TruncPixel(c.y() - radius)),
            QPoint(TruncPixel(c.x() + radius), TruncPixel(c.y() + radius))};
}

// The sine is subtracted because screen rows grow downward, so 270 degrees points down: at 50 by
// 50 that jet runs from row 37.5 to row 50 in column 25.
QList<QLine> TWaterCircle::Jets() const
{
    const double s = Scale();
    const QPoint c = Centre();
    QList<QLine> jets;
    for (const double degrees : kJetAngles) {
        const double a = degrees * std::numbers::pi / 180;
        jets << QLine(TruncExact(c.x() + s * m_r2 * std::cos(a)), TruncExact(c.y() - s * m_r2 * std::sin(a)),
                      TruncExact(c.x() + s * m_r3 * std::cos(a)), TruncExact(c.y() - s * m_r3 * std::sin(a)));
    }
    return jets;
}

void TWaterCircle::Draw(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    if (!m_transparent) {
        canvas.SetBrush(m_color);
        canvas.FillRect(0, 0, width(), height());
    }
    // The jets' width also outlines the disc.
    canvas.SetPen(m_waterColor, m_rayWidth);
    canvas.SetBrush(m_waterColor);
    const auto disc = Disc();
    canvas.Ellipse(disc.first.x(), disc.first.y(), disc.second.x(), disc.second.y());
    for (const QLine &jet : Jets())
        canvas.Line(jet.p1(), jet.p2());
}
