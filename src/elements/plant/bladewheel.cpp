// SPDX-License-Identifier: MIT
#include "bladewheel.h"

#include "common/colorvalues.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {
// More slats than this cover every row of any picture; the cap keeps an absurd count
// from stalling the paint (or overflowing the count of the drum's slats).
constexpr int kMaxBlades = 1000;
}

TBladeWheel::TBladeWheel(QWidget *parent)
    : TPanelElement(parent)
    , m_bladePen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_pen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clWhite, this)))
{
    resize(100, 100);
}

void TBladeWheel::SetBladeCount(int value)
{
    if (StoreChanged(m_bladeCount, value))
        UpdateChanges();
}

void TBladeWheel::SetBladePen(ElementPen *pen)
{
    if (pen && pen != m_bladePen)
        m_bladePen->Assign(*pen);
}

void TBladeWheel::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TBladeWheel::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TBladeWheel::SetCircleMode(bool value)
{
    if (StoreChanged(m_circleMode, value))
        UpdateChanges();
}

void TBladeWheel::SetAlpha(int value)
{
    if (StoreChanged(m_alpha, value))
        UpdateChanges();
}

void TBladeWheel::SetTransparent(bool value)
{
    if (StoreChanged(m_transparent, value))
        SetSurfaceTransparent(value);
}

QList<int> TBladeWheel::SlatRows() const
{
    if (m_bladeCount <= 0)
        return {};
    return m_circleMode ? DrumRows() : RowRows();
}

// Slats every 360 / n degrees around the drum; those facing the viewer (cos >= 0) show
// at the height of their sine.
QList<int> TBladeWheel::DrumRows() const
{
    QList<int> rows;
    const int n = 2 * std::min(m_bladeCount, kMaxBlades);
    const double h = height();
    const double step = 360.0 / n;
    double a = m_alpha;
    for (int i = 1; i <= n; ++i, a += step) {
        const double phi = qDegreesToRadians(a);
        const double y = h / 2 - std::sin(phi) * h / 2;
        if (std::cos(phi) >= 0 && y >= 0 && y <= h)
            rows.append(TruncPixel(y));
    }
    return rows;
}

// Slats H / BladeCount apart, shifted up by the phase's share of the height; the row
// wraps round twice the height so the pattern repeats every 360 degrees.
QList<int> TBladeWheel::RowRows() const
{
    QList<int> rows;
    const int count = std::min(m_bladeCount, kMaxBlades);
    const int n = 2 * count;
    const double h = height();
    const double offset = double(m_alpha % 360) / 360 * h;
    const double d = h / count;
    double y = h - offset;
    for (int i = 1; i <= n; ++i, y -= d) {
        if (y < -h)
            y += 2 * h;
        if (y >= 0 && y <= h)
            rows.append(TruncPixel(y));
    }
    return rows;
}

void TBladeWheel::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    if (!m_transparent) {
        canvas.SetPen(*m_pen);
        canvas.SetBrush(*m_brush);
        canvas.Rectangle(0, 0, width(), height());
    }
    canvas.SetPen(*m_bladePen);
    for (const int y : SlatRows())
        canvas.Line(QPoint(0, y), QPoint(width(), y));
}
