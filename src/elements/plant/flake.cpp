// SPDX-License-Identifier: MIT
#include "flake.h"

#include "common/colorvalues.h"
#include "common/messageboxes.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"
#include "percentframe.h"

#include <QPainter>

#include <algorithm>

TFlake::TFlake(QWidget *parent)
    : TPanelElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clRed, 1, this)))
    , m_waterBrush(Own(new ElementBrush(ColorValues::clYellow, this)))
    , m_backBrush(Own(new ElementBrush(ColorValues::clBlack, this)))
{
    resize(185, 41);
}

void TFlake::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TFlake::SetWaterBrush(ElementBrush *brush)
{
    if (brush && brush != m_waterBrush)
        m_waterBrush->Assign(*brush);
}

void TFlake::SetValue(double &stored, double value)
{
    if (stored == value)
        return;
    stored = value;
    UpdateChanges();
}

// A level that moves no corner of the liquid by a pixel leaves the picture as it is.
void TFlake::SetWaterLevel(double level)
{
    if (m_waterLevel == level)
        return;
    const QPolygon before = LiquidPolygon(Frame());
    m_waterLevel = level;
    const QPolygon after = LiquidPolygon(Frame());
    if (after != before)
        PictureChangedWithin(LevelChange(before, after));
}

// Between the two surfaces the liquid changes across the whole width. Below the lower
// surface only its edge along the slope may move: that edge runs from the surface's end
// down to the bottom, and its pixels follow where that end was rounded to (above the
// ledge the edge is the ledge's own and stays). Each part is widened by the pen.
QRegion TFlake::LevelChange(const QPolygon &before, const QPolygon &after) const
{
    const int margin = std::clamp(m_pen->GetWidth(), 0, height()) + 1;
    const int surface1 = before.boundingRect().top();
    const int surface2 = after.boundingRect().top();
    QRegion change(0, std::min(surface1, surface2) - margin, width(), std::abs(surface2 - surface1) + 2 * margin + 1);
    const QLine slope1 = SlopeEdge(before);
    const QLine slope2 = SlopeEdge(after);
    if (slope1 != slope2) {
        for (const QLine &slope : {slope1, slope2}) {
            const QRect ends = QRect(slope.p1(), slope.p1()) | QRect(slope.p2(), slope.p2());
            change += ends.adjusted(-margin, -margin, margin, margin);
        }
    }
    return change;
}

// The liquid's outline ends with the edge along the slope down to the bottom's corner.
QLine TFlake::SlopeEdge(const QPolygon &liquid)
{
    const qsizetype count = liquid.size();
    return count < 2 ? QLine() : QLine(liquid[count - 2], liquid[count - 1]);
}

void TFlake::SetX2(double value)
{
    SetValue(m_x2, value);
}

void TFlake::SetBottomWidth(double value)
{
    SetValue(m_bottomWidth, value);
}

void TFlake::SetY2(double value)
{
    SetValue(m_y2, value);
}

void TFlake::SetXFlip(bool xFlip)
{
    if (m_xFlip == xFlip)
        return;
    m_xFlip = xFlip;
    UpdateChanges();
}

void TFlake::SetBackBrush(ElementBrush *brush)
{
    if (brush && brush != m_backBrush)
        m_backBrush->Assign(*brush);
}

void TFlake::SetWaterBrushFile(const QString &fileName)
{
    if (m_waterBrushFile == fileName)
        return;
    m_waterBrushFile = fileName;
    if (fileName.isEmpty()) {
        m_pattern = QPixmap();
    } else {
        QPixmap pattern;
        if (pattern.load(fileName))
            m_pattern = pattern;
        else
            MessageBoxes::Beep();
    }
    UpdateChanges();
}

QList<QPointF> TFlake::BodyOutline() const
{
    return {{0, 0}, {0, 100}, {100, 100}, {100, m_y2}, {m_x2, m_y2}, {m_bottomWidth, 0}};
}

QList<QPointF> TFlake::LiquidOutline() const
{
    const double level = m_waterLevel;
    if (level <= m_y2) {
        // Where the slope stands at the height of the level.
        const double xs = (m_x2 - m_bottomWidth) * level / m_y2 + m_bottomWidth;
        return {{0, 0}, {0, level}, {xs, level}, {m_bottomWidth, 0}};
    }
    return {{0, 0}, {0, level}, {100, level}, {100, m_y2}, {m_x2, m_y2}, {m_bottomWidth, 0}};
}

PercentFrame TFlake::Frame() const
{
    return PercentFrame(width(), height(), m_xFlip, m_pen->GetWidth());
}

QPolygon TFlake::LiquidPolygon(const PercentFrame &frame) const
{
    return frame.Polygon(LiquidOutline());
}

void TFlake::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    const PercentFrame frame = Frame();
    if (!GetTransparent()) {
        canvas.SetBrush(GetColor());
        canvas.FillRect(0, 0, width(), height());
    }
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_backBrush);
    canvas.Polygon(frame.Polygon(BodyOutline()));
    DrawLiquid(canvas, frame);
}

void TFlake::DrawLiquid(ElementCanvas &canvas, const PercentFrame &frame) const
{
    canvas.SetBrush(*m_waterBrush);
    if (!m_pattern.isNull())
        canvas.Painter().setBrush(QBrush(m_pattern));
    canvas.Polygon(LiquidPolygon(frame));
}
