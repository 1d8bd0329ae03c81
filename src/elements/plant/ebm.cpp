// SPDX-License-Identifier: MIT
#include "ebm.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/pixelmath.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace {
// More blades than this fill the drum all the same; the cap keeps an absurd count from
// stalling the paint.
constexpr int kMaxBlades = 720;

const QStringList kDefaultStator = {QStringLiteral("10; 25"), QStringLiteral("10; 80"), QStringLiteral("20; 80"),
                                    QStringLiteral("20; 60"), QStringLiteral("40; 99"), QStringLiteral("70; 99"),
                                    QStringLiteral("90; 60"), QStringLiteral("99; 60"), QStringLiteral("99; 20"),
                                    QStringLiteral("90; 20"), QStringLiteral("90; 40"), QStringLiteral("20; 40"),
                                    QStringLiteral("20; 25")};

QPair<QPoint, QPoint> BoundsAround(QPointF centre, double radius)
{
    return {QPoint(TruncPixel(centre.x() - radius), TruncPixel(centre.y() - radius)),
            QPoint(TruncPixel(centre.x() + radius), TruncPixel(centre.y() + radius))};
}

void Ellipse(ElementCanvas &canvas, const QPair<QPoint, QPoint> &bounds)
{
    canvas.Ellipse(bounds.first.x(), bounds.first.y(), bounds.second.x(), bounds.second.y());
}
}

TEBM::TEBM(QWidget *parent)
    : TPanelElement(parent)
    , m_rotorPen(Own(new ElementPen(ColorValues::clMaroon, 1, this)))
    , m_rotorBrush(Own(new ElementBrush(ColorValues::clYellow, this)))
    , m_statorPen(Own(new ElementPen(ColorValues::clRed, 1, this)))
    , m_statorBrush(Own(new ElementBrush(ColorValues::clBlue, this)))
    , m_statorPoints(new ElementStrings(this))
    , m_backColor(ColorValues::clBlack)
{
    m_statorPoints->SetLines(kDefaultStator);
    Own(m_statorPoints);
    resize(185, 41);
    // Parsed now so that an element left with its default stator shows it.
    RefrshPointList();
}

void TEBM::SetRotorR(int rotorR)
{
    if (m_rotorR == rotorR)
        return;
    m_rotorR = rotorR;
    UpdateChanges();
}

void TEBM::SetRotorPen(ElementPen *pen)
{
    if (pen && pen != m_rotorPen)
        m_rotorPen->Assign(*pen);
}

void TEBM::SetRotorBrush(ElementBrush *brush)
{
    if (brush && brush != m_rotorBrush)
        m_rotorBrush->Assign(*brush);
}

void TEBM::SetRotorYC(int rotorYC)
{
    if (m_rotorYC == rotorYC)
        return;
    m_rotorYC = rotorYC;
    UpdateChanges();
}

void TEBM::SetRotorXC(int rotorXC)
{
    if (m_rotorXC == rotorXC)
        return;
    m_rotorXC = rotorXC;
    UpdateChanges();
}

void TEBM::SetStatorPen(ElementPen *pen)
{
    if (pen && pen != m_statorPen)
        m_statorPen->Assign(*pen);
}

void TEBM::SetStatorBrush(ElementBrush *brush)
{
    if (brush && brush != m_statorBrush)
        m_statorBrush->Assign(*brush);
}

void TEBM::SetStatorPoints(ElementStrings *points)
{
    // The own list's change notification parses the new points.
    if (points && points != m_statorPoints)
        m_statorPoints->Assign(*points);
}

void TEBM::SetBackColor(int color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    UpdateChanges();
}

void TEBM::SetXFlip(bool xFlip)
{
    if (m_xFlip == xFlip)
        return;
    m_xFlip = xFlip;
    StyleChanged(this);
}

void TEBM::SetBladeCount(int count)
{
    if (m_bladeCount == count)
        return;
    m_bladeCount = count;
    UpdateChanges();
}

void TEBM::SetIntR(double intR)
{
    if (m_intR == intR)
        return;
    m_intR = intR;
    UpdateChanges();
}

void TEBM::SetBladeAngle(int angle)
{
    if (m_bladeAngle == angle)
        return;
    m_bladeAngle = angle;
    // Only the blades turn: the stator stays as it is drawn, and texts placed on the
    // picture beside the drum are not repainted ten times a second.
    update(OverlayArea());
}

// The drum's square and the rotor pen's half width about it: all the blades touch.
QRect TEBM::OverlayArea() const
{
    const double radius = std::max(std::abs(DrumRadius()), std::abs(HubRadius()));
    const auto [topLeft, bottomRight] = BoundsAround(DrumCentre(), radius);
    const int margin = std::clamp(m_rotorPen->GetWidth(), 0, width() + height()) / 2 + 1;
    return QRect(topLeft, bottomRight).normalized().adjusted(-margin, -margin, margin, margin);
}

// The blades in pixels, in an order of their own: the blades are drawn alike with one
// opaque pen, so the same set of lines gives the same pixels whatever blade each is. A
// rotor of n blades takes the same lines again after a turn of 360/n degrees, and
// turning by a degree a step shows about that many pictures.
QByteArray TEBM::OverlayKey() const
{
    QList<QLine> blades = Blades();
    std::sort(blades.begin(), blades.end(), [](const QLine &a, const QLine &b) {
        return std::tuple(a.x1(), a.y1(), a.x2(), a.y2()) < std::tuple(b.x1(), b.y1(), b.x2(), b.y2());
    });
    return OverlayKeyOf(blades.constData(), blades.size());
}

void TEBM::StyleChanged(QObject *sender)
{
    RefrshPointList();
    TPanelElement::StyleChanged(sender);
}

void TEBM::RefrshPointList()
{
    m_stator.Refresh(m_statorPoints->GetLines(), m_xFlip, this);
}

QPolygon TEBM::StatorOutline() const
{
    return m_stator.Pixels(width(), height());
}

double TEBM::OfSmallerSide(double percent) const
{
    return percent * std::min(width(), height()) * 0.01;
}

QPointF TEBM::DrumCentre() const
{
    // In doubles from the start: the percentages are any int the property takes.
    const double xc = double(m_rotorXC) * width() * 0.01;
    return QPointF(m_xFlip ? width() - xc : xc, double(m_rotorYC) * height() * 0.01);
}

double TEBM::DrumRadius() const
{
    return OfSmallerSide(m_rotorR);
}

double TEBM::HubRadius() const
{
    return m_intR > 0 ? OfSmallerSide(m_intR) : 0;
}

QPair<QPoint, QPoint> TEBM::DrumBounds() const
{
    return BoundsAround(DrumCentre(), DrumRadius());
}

QPair<QPoint, QPoint> TEBM::HubBounds() const
{
    return BoundsAround(DrumCentre(), HubRadius());
}

// The casing and the drum's disc and hub: all that stays as the rotor turns.
void TEBM::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetBrush(m_backColor);
    canvas.FillRect(0, 0, width(), height());
    if (m_stator.Count() > 2) {
        canvas.SetPen(*m_statorPen);
        canvas.SetBrush(*m_statorBrush);
        canvas.Polygon(StatorOutline());
    }
    canvas.SetPen(*m_rotorPen);
    canvas.SetBrush(*m_rotorBrush);
    if (DrumRadius() > 0)
        Ellipse(canvas, DrumBounds());
    if (HubRadius() > 0)
        Ellipse(canvas, HubBounds());
}

// The blades turn: drawn over the copied picture, once for each place they take.
void TEBM::DrawOverlay(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_rotorPen);
    DrawBlades(canvas);
}

void TEBM::DrawBlades(ElementCanvas &canvas) const
{
    for (const QLine &blade : Blades())
        canvas.Line(blade.p1(), blade.p2());
}

QList<QLine> TEBM::Blades() const
{
    QList<QLine> blades;
    if (m_bladeCount <= 0)
        return blades;
    const QPointF c = DrumCentre();
    const double r = DrumRadius();
    const double ri = HubRadius();
    const int count = std::min(m_bladeCount, kMaxBlades);
    const double step = 2 * std::numbers::pi / count;
    double phi = m_bladeAngle * std::numbers::pi / 180;
    for (int i = 0; i < count; ++i, phi += step) {
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        blades.append(QLine(QPoint(TruncPixel(c.x() + ri * cosPhi), TruncPixel(c.y() + ri * sinPhi)),
                            QPoint(TruncPixel(c.x() + r * cosPhi), TruncPixel(c.y() + r * sinPhi))));
    }
    return blades;
}
