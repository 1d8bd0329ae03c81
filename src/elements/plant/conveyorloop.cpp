// SPDX-License-Identifier: MIT
#include "conveyorloop.h"

#include "elements/core/pixelmath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
// Below this size in pixels the picture collapses onto the bottom-left corner.
constexpr int kSmallestSide = 10;

// Angle 0 points along +x and grows counter-clockwise, in virtual coordinates where y points up.
QPointF OnCircle(QPointF centre, double radius, double angle)
{
    return centre + radius * QPointF(std::cos(angle), std::sin(angle));
}

// A local point turned by an angle about the local origin.
QPointF Turned(QPointF point, double angle)
{
    // Rotates through polar coordinates: the distance is kept and the angle is added to the
    // point's own.
    const double rho = std::hypot(point.x(), point.y());
    const double psi = angle + std::atan2(point.y(), point.x());
    return QPointF(rho * std::cos(psi), rho * std::sin(psi));
}
}

ConveyorLoop::ConveyorLoop(const Shape &shape, int width, int height, bool xFlip)
    : m_shape(shape)
    , m_width(width)
    , m_height(height)
    , m_xFlip(xFlip)
{
    // The smaller ratio keeps the whole virtual area inside the element. With width 99, height 119
    // and the defaults 50 x 60, both ratios are 2. Otherwise the scale stays 0, and every point
    // maps to y = height and x = 0 (x = width when flipped).
    if (shape.VirtH > 0 && shape.VirtW > 0 && width >= kSmallestSide && height >= kSmallestSide)
        m_scale = std::min((width + 1) / shape.VirtW, (height + 1) / shape.VirtH);

    const QPointF p1(shape.X1, shape.Y1);
    const QPointF p2(shape.X2, shape.Y2);
    const double dx = shape.X2 - shape.X1;
    const double dy = shape.Y2 - shape.Y1;
    m_beltLength = std::hypot(dx, dy);
    m_alpha = std::atan2(dy, dx);
    // Coincident pulleys leave a loop of two half turns; the run direction then
    // defaults to the x axis.
    m_unit = m_beltLength > 0 ? QPointF(dx / m_beltLength, dy / m_beltLength)
                              : QPointF(std::cos(m_alpha), std::sin(m_alpha));

    const double halfTurn = kPi * shape.R;
    // Two runs plus two half turns. With the defaults, the run is hypot(20, 30) ≈ 36.06 and a half
    // turn is 5π ≈ 15.71, so the loop is ≈ 103.53 and six carriers have a pitch of ≈ 17.26.
    m_length = 2 * (m_beltLength + halfTurn);
    m_shift = shape.Position * 0.01 * m_length;
    m_carrierCount = std::clamp(shape.ScoopCount, 0, kMaxLines);
    m_pitch = m_carrierCount > 0 ? m_length / m_carrierCount : 0;

    // The A run lies a quarter turn counter-clockwise from the run direction and the B run a
    // quarter turn clockwise, each one radius from the pulley centres.
    m_a1 = OnCircle(p1, shape.R, m_alpha + kPi / 2);
    m_a2 = OnCircle(p2, shape.R, m_alpha + kPi / 2);
    m_b2 = OnCircle(p2, shape.R, m_alpha - kPi / 2);
    m_b1 = OnCircle(p1, shape.R, m_alpha - kPi / 2);

    // The segment ends along the loop: the A run ends at s1, the turn round pulley 2 at s2, the B
    // run at s3, and the turn round pulley 1 at Length.
    m_s1 = m_beltLength;
    m_s2 = m_beltLength + halfTurn;
    m_s3 = 2 * m_beltLength + halfTurn;
}

int ConveyorLoop::XtoS(double x) const
{
    // With XFlip the point is mirrored after scaling and rounding, measured from the element's
    // right edge.
    const int v = RoundPixel(x * m_scale);
    return m_xFlip ? m_width - v : v;
}

int ConveyorLoop::YtoS(double y) const
{
    // Screen y grows downward, so the virtual height is subtracted from the element height.
    return RoundPixel(m_height - y * m_scale);
}

QPoint ConveyorLoop::ToScreen(QPointF point) const
{
    return QPoint(XtoS(point.x()), YtoS(point.y()));
}

double ConveyorLoop::CarrierPosition(int index) const
{
    double s = index * m_pitch + m_shift;
    // Only positions past the loop are wrapped. A negative Position gives negative positions, for
    // which CarrierAt returns none.
    if (s >= m_length && m_length > 0)
        s = std::fmod(s, m_length);
    return s;
}

std::optional<ConveyorLoop::Carrier> ConveyorLoop::CarrierAt(double s) const
{
    const QPointF p1(m_shape.X1, m_shape.Y1);
    const QPointF p2(m_shape.X2, m_shape.Y2);
    if (s >= 0 && s <= m_s1)
        return Carrier{m_a1 + s * m_unit, kPi};
    if (s > m_s1 && s <= m_s2) {
        const double part = (s - m_s1) / (m_s2 - m_s1);
        // Round pulley 2, the place sweeps half a turn clockwise while the axis angle goes from π
        // to -π/2.
        return Carrier{OnCircle(p2, m_shape.R, m_alpha + kPi / 2 - part * kPi), kPi - part * 3 * kPi / 2};
    }
    if (s > m_s2 && s <= m_s3)
        return Carrier{m_b2 - (s - m_s2) * m_unit, -kPi / 2};
    // Round pulley 1, the angle goes on from -π/2 to -π.
    if (s > m_s3) {
        const double part = (s - m_s3) / (m_length - m_s3);
        return Carrier{OnCircle(p1, m_shape.R, m_alpha - kPi / 2 - part * kPi), -kPi / 2 - part * kPi / 2};
    }
    return std::nullopt;
}

QPair<QPoint, QPoint> ConveyorLoop::CircleCorners(QPointF centre, double radius) const
{
    return {QPoint(XtoS(centre.x() - radius), YtoS(centre.y() + radius)),
            QPoint(XtoS(centre.x() + radius), YtoS(centre.y() - radius))};
}

QList<QLine> ConveyorLoop::Spokes(QPointF centre, int count, double hubRadius) const
{
    QList<QLine> spokes;
    count = std::min(count, kMaxLines);
    if (count <= 0)
        return spokes;
    // The pulley turns with the belt: a belt shift of one radius turns it one radian.
    double beta = -m_shift / m_shape.R;
    const double step = 2 * kPi / count;
    for (int i = 0; i < count; ++i, beta += step)
        spokes << QLine(ToScreen(OnCircle(centre, hubRadius, beta)), ToScreen(OnCircle(centre, m_shape.R, beta)));
    return spokes;
}

QList<QPoint> ConveyorLoop::ScoopPoints(const Carrier &carrier, double rk, double lh) const
{
    const double k = rk;
    const double h = lh;
    // In axis coordinates, the base points lie on the axis at h and h + 2k. The outline bulges out
    // to k between them, and the point under the mouth sits at (h + k, -k / 3).
    const QPointF local[] = {
        {h, 0},         {h + k / 3, 2 * k / 3}, {h + 2 * k / 3, k}, {h + k + k / 3, k}, {h + k + 2 * k / 3, 2 * k / 3},
        {h + 2 * k, 0}, {h + k, -k / 3}};
    QList<QPoint> points;
    for (const QPointF &p : local) {
        // At angle 0 the rotation is skipped, since it would leave the point unchanged.
        const QPointF turned = carrier.angle == 0 ? p : Turned(p, carrier.angle);
        points << ToScreen(turned + carrier.place);
    }
    return points;
}

QPolygon ConveyorLoop::Heap(QPoint attachment, double rk) const
{
    // rk is turned into whole screen pixels. Offsets are then subtracted from y, because screen y
    // grows downward.
    const double k = RoundPixel(rk * m_scale);
    const int px = attachment.x();
    const int py = attachment.y();
    QPolygon heap;
    // Example with k = 6: the base ends at px ± 6 one pixel above the attachment, the shoulders at
    // px ± 3 about 4 pixels up, and the peak 7.2 pixels up.
    heap << QPoint(TruncPixel(px - k), py - 1) << QPoint(TruncPixel(px - k / 2), TruncPixel(py - 0.66 * k))
         << QPoint(px, TruncPixel(py - 1.2 * k)) << QPoint(TruncPixel(px + k / 2), TruncPixel(py - 0.66 * k))
         << QPoint(TruncPixel(px + k), py - 1);
    return heap;
}
