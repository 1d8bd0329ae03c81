// SPDX-License-Identifier: MIT
#include "gflake.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"

#include <QPainter>

#include <algorithm>

TGFlake::TGFlake(QWidget *parent)
    : TPanelElement(parent)
    , m_waterBrush(Own(new ElementBrush(ColorValues::clYellow, this)))
    , m_pen(Own(new ElementPen(ColorValues::clRed, 1, this)))
    , m_backBrush(Own(new ElementBrush(ColorValues::clBlack, this)))
{
    resize(185, 41);
}

// A level that moves no corner of the liquid by a pixel leaves the tank as it is shown
// (the ripple does so at about every fourth tick).
void TGFlake::SetWaterLevel(double level)
{
    if (m_waterLevel == level)
        return;
    const double before = m_waterLevel;
    const QPolygon shown = LiquidPolygon();
    m_waterLevel = level;
    if (m_shownStep != QPointF(m_gx, m_gy))
        UpdateChanges();   // shows the step moved since the last change
    else if (LiquidPolygon() != shown)
        update(LevelChange(before, level));
}

// The step shows at the next change of the level or look, not at once.
void TGFlake::SetGX(double gx)
{
    m_gx = gx;
}

void TGFlake::SetGY(double gy)
{
    m_gy = gy;
}

void TGFlake::StyleChanged(QObject *sender)
{
    m_shownStep = QPointF(m_gx, m_gy);
    TPanelElement::StyleChanged(sender);
}

// The liquid's outline in pixels: a rippling level shows a handful of outlines, each
// drawn once over the tank and then copied.
QByteArray TGFlake::OverlayKey() const
{
    const QPolygon liquid = LiquidPolygon();
    return OverlayKeyOf(liquid.constData(), liquid.size());
}

// The surface moves between the two levels, its outline a pen width about it; a level
// that passes the step turns the liquid from a rectangle into the L shape (or back),
// whose sides differ down to the bottom: then the liquid changes as a whole.
QRect TGFlake::LevelChange(double before, double after) const
{
    const double gy = m_shownStep.y();
    if ((before < gy) != (after < gy))
        return rect();
    const PercentFrame frame = Frame();
    const int y1 = frame.Point(0, before).y();
    const int y2 = frame.Point(0, after).y();
    const int margin = std::clamp(m_pen->GetWidth(), 0, height()) + 1;
    return QRect(0, std::min(y1, y2) - margin, width(), std::abs(y2 - y1) + 2 * margin + 1);
}

PercentFrame TGFlake::Frame() const
{
    return PercentFrame(width(), height(), m_xFlip, m_pen->GetWidth());
}

QPolygon TGFlake::LiquidPolygon() const
{
    return Frame().Polygon(LiquidOutline());
}

void TGFlake::SetWaterBrush(ElementBrush *brush)
{
    if (brush && brush != m_waterBrush)
        m_waterBrush->Assign(*brush);
}

void TGFlake::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TGFlake::SetXFlip(bool xFlip)
{
    if (m_xFlip == xFlip)
        return;
    m_xFlip = xFlip;
    UpdateChanges();
}

void TGFlake::SetBackBrush(ElementBrush *brush)
{
    if (brush && brush != m_backBrush)
        m_backBrush->Assign(*brush);
}

QList<QPointF> TGFlake::BodyOutline() const
{
    const double gx = m_shownStep.x();
    const double gy = m_shownStep.y();
    return {{0, 0}, {0, gy}, {gx, gy}, {gx, 100}, {100, 100}, {100, 0}};
}

QList<QPointF> TGFlake::LiquidOutline() const
{
    const double level = m_waterLevel;
    const double gx = m_shownStep.x();
    const double gy = m_shownStep.y();
    if (level < gy)
        return {{0, level}, {100, 0}};
    return {{0, 0}, {0, gy}, {gx, gy}, {gx, level}, {100, level}, {100, 0}};
}

// The ground and the tank's body: all that stays as the level moves.
void TGFlake::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetBrush(GetColor());
    canvas.FillRect(0, 0, width(), height());
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_backBrush);
    canvas.Polygon(Frame().Polygon(BodyOutline()));
}

// The liquid, drawn over the copied picture.
void TGFlake::DrawOverlay(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_waterBrush);
    const QPolygon liquid = LiquidPolygon();
    if (liquid.size() == 2)
        canvas.Rectangle(liquid[0].x(), liquid[0].y(), liquid[1].x(), liquid[1].y());
    else
        canvas.Polygon(liquid);
}
