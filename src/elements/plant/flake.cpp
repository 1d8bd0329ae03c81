// SPDX-License-Identifier: MIT
#include "flake.h"

#include "common/colorvalues.h"
#include "common/messageboxes.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"
#include "percentframe.h"

#include <QPainter>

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

void TFlake::SetWaterLevel(double level)
{
    SetValue(m_waterLevel, level);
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

void TFlake::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    const PercentFrame frame(width(), height(), m_xFlip, m_pen->GetWidth());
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
    canvas.Polygon(frame.Polygon(LiquidOutline()));
}
