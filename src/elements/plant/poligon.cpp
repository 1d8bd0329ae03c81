// SPDX-License-Identifier: MIT
#include "poligon.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/penbrushconfig.h"

#include <QPainter>

TPoligon::TPoligon(QWidget *parent)
    : TGraphicElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clRed, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clYellow, this)))
    , m_pointList(new ElementStrings(this))
{
    // A triangle with its apex at the top centre.
    m_pointList->SetLines({QStringLiteral("50; 0"), QStringLiteral("0; 100"), QStringLiteral("100; 100")});
    // The point list is owned like the pen and brush, but only after its default lines are set.
    Own(m_pointList);
    resize(100, 100);
    SetConfigName(DefaultConfigName());
    // Parses the default triangle so that m_points holds three points before the first paint.
    RefrshPointList();
}

void TPoligon::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TPoligon::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TPoligon::SetPointList(ElementStrings *pointList)
{
    // The lines are copied into the owned list but not parsed; m_points keeps the old points until
    // RefrshPointList or StyleChanged runs.
    if (pointList && pointList != m_pointList)
        m_pointList->Assign(*pointList);
}

void TPoligon::SetXFlip(bool xFlip)
{
    if (m_xFlip == xFlip)
        return;
    m_xFlip = xFlip;
    // The flip is applied while parsing, so a change goes through StyleChanged to parse the list
    // again.
    StyleChanged(this);
}

bool TPoligon::SaveConfig()
{
    // Only the pen and brush are saved; the point list and XFlip are not part of the config.
    return SavePenBrushConfig(GetConfigName(), GetName(), *m_pen, *m_brush);
}

bool TPoligon::LoadConfig(const QString &section)
{
    return LoadPenBrushConfig(GetConfigName(), ConfigSection(section), *m_pen, *m_brush);
}

void TPoligon::StyleChanged(QObject *)
{
    RefrshPointList();
    repaint();
}

void TPoligon::RefrshPointList()
{
    m_points.Refresh(m_pointList->GetLines(), m_xFlip, this);
}

QPolygon TPoligon::Outline() const
{
    // Scaled to the current size at each call, so a resize needs no new parse.
    return m_points.Pixels(width(), height());
}

void TPoligon::Draw(QPainter &painter) const
{
    if (m_points.Count() < 3)
        return;
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    canvas.Polygon(Outline());
}
