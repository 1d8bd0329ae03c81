// SPDX-License-Identifier: MIT
#include "panel.h"

#include "common/colorvalues.h"
#include "elements/core/elementfont.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent)
    : TPanelElement(parent)
{
    resize(185, 41);
}

void TPanel::SetBevelOuter(Bevels bevel)
{
    // An unchanged bevel returns here without calling UpdateChanges.
    if (m_bevelOuter == bevel)
        return;
    m_bevelOuter = bevel;
    UpdateChanges();
}

void TPanel::DrawPicture(QPainter &painter) const
{
    // The bevel is drawn after the fill, so its one-pixel lines overwrite the outer ring of the
    // background.
    painter.fillRect(rect(), ToQColor(GetColor()));
    DrawBevel(painter);
    painter.setFont(GetFont()->ToQFont());
    painter.setPen(ToQColor(GetFont()->GetColor()));
    painter.drawText(rect(), Qt::AlignCenter, GetCaption());
}

void TPanel::DrawBevel(QPainter &painter) const
{
    // bvNone and bvSpace draw no bevel.
    if (m_bevelOuter != bvLowered && m_bevelOuter != bvRaised)
        return;
    const QColor light = ToQColor(ColorValues::clBtnHighlight);
    const QColor dark = ToQColor(ColorValues::clBtnShadow);
    // Raised puts the highlight top-left and the shadow bottom-right; lowered swaps them.
    const QColor &topLeft = m_bevelOuter == bvRaised ? light : dark;
    const QColor &bottomRight = m_bevelOuter == bvRaised ? dark : light;
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // The bottom and right edges are drawn last, so the top-right and bottom-left corner pixels
    // take the bottom-right colour.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}
