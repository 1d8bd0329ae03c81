// SPDX-License-Identifier: MIT
#include "fan.h"

#include "common/colorvalues.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {
constexpr int kMaxBlades = 32;
}

TFan::TFan(QWidget *parent)
    : TPanelElement(parent)
    , m_circleBrush(Own(new ElementBrush(ColorValues::clAqua, this)))
    , m_circlePen(Own(new ElementPen(ColorValues::clYellow, 1, this)))
    , m_rotorColor(ColorValues::clBlack)
{
    resize(100, 100);
}

// Clamps first, then stores; a repaint is requested only when the clamped value differs from the
// stored one, so repeating an out-of-range value that lands on the current bound changes nothing.
void TFan::SetClamped(int &stored, int value, int low, int high)
{
    if (StoreChanged(stored, std::clamp(value, low, high)))
        UpdateChanges();
}

void TFan::SetCircleBrush(ElementBrush *brush)
{
    if (brush)
        m_circleBrush->Assign(*brush);
}

void TFan::SetCirclePen(ElementPen *pen)
{
    if (pen)
        m_circlePen->Assign(*pen);
}

void TFan::SetRotorColor(int value)
{
    if (StoreChanged(m_rotorColor, value))
        UpdateChanges();
}

void TFan::SetRotorAlpha(int value)
{
    if (StoreChanged(m_rotorAlpha, value))
        UpdateChanges();
}

void TFan::SetBladeCount(int value)
{
    SetClamped(m_bladeCount, value, 0, kMaxBlades);
}
void TFan::SetBladeWidth(int value)
{
    SetClamped(m_bladeWidth, value, 1, 100);
}
void TFan::SetBladeLength(int value)
{
    SetClamped(m_bladeLength, value, 1, 100);
}
void TFan::SetEdgeLength(int value)
{
    SetClamped(m_edgeLength, value, 1, 90);
}

QPointF TFan::RotatePoint(const QPointF &point, double angle)
{
    if (point.x() == 0 && point.y() == 0)
        return point;
    // Converts to polar form, adds the angle and converts back; the origin is returned unchanged
    // before this.
    const double rho = std::hypot(point.x(), point.y());
    const double direction = std::atan2(point.y(), point.x());
    return QPointF(rho * std::cos(direction + angle), rho * std::sin(direction + angle));
}

QList<QPolygon> TFan::Blades() const
{
    QList<QPolygon> blades;
    if (m_bladeCount <= 0)
        return blades;
    // Half the blade's width in pixels: BladeWidth percent of the height, halved, e.g. 10 percent
    // of a height of 100 gives 5.
    const double g = m_bladeWidth * height() * 0.01 / 2;
    // 0.005 is percent of half the width, e.g. BladeLength 98 on a width of 100 gives 49 pixels
    // from the centre.
    const double length = m_bladeLength * width() * 0.005;
    // Where the point starts: EdgeLength 20 leaves the straight part 80 percent long, e.g. 39.2 of
    // 49.
    const double e = (100 - m_edgeLength) * length * 0.01;
    // A straight strip from the centre to e, then narrowing to the tip on the blade's axis.
    const QPointF blade[] = {{0, g}, {e, g}, {length, 0}, {e, -g}, {0, -g}};
    const int xc = width() / 2;
    const int yc = height() / 2;
    // Blades are spaced evenly round the full turn; the count is above zero here.
    const double step = 2 * M_PI / m_bladeCount;
    double theta = qDegreesToRadians(double(m_rotorAlpha));
    for (int i = 0; i < m_bladeCount; ++i, theta += step) {
        QPolygon polygon;
        for (const QPointF &point : blade) {
            const QPointF turned = RotatePoint(point, theta);
            // Y is subtracted because screen y grows downward, so a positive RotorAlpha turns the
            // blades counter-clockwise on screen.
            polygon << QPoint(TruncPixel(xc + turned.x()), TruncPixel(yc - turned.y()));
        }
        blades.append(polygon);
    }
    return blades;
}

void TFan::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetBrush(GetColor());
    canvas.FillRect(0, 0, width(), height());
    canvas.SetPen(*m_circlePen);
    canvas.SetBrush(*m_circleBrush);
    // The casing fills the whole element, then the blades are painted over it.
    canvas.Ellipse(0, 0, width(), height());
    canvas.SetPen(m_rotorColor, 1);
    canvas.SetBrush(m_rotorColor);
    for (const QPolygon &blade : Blades())
        canvas.Polygon(blade);
}
