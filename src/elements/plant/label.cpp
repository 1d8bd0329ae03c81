// SPDX-License-Identifier: MIT
#include "label.h"

#include "common/colorvalues.h"
#include "elements/core/elementfont.h"

#include <QPainter>

// A new label has the button-face background and an 8-point Arial font in the window-text colour,
// and is 65 by 13 pixels.
TLabel::TLabel(QWidget *parent)
    : TGraphicElement(parent)
    , m_color(ColorValues::clBtnFace)
    , m_font(Own(new ElementFont(QStringLiteral("Arial"), 8, ColorValues::clWindowText, this)))
{
    resize(65, 13);
}

void TLabel::SetCaption(const QString &caption)
{
    // Each setter of this kind returns before update() when the value is unchanged, so setting the
    // same value again repaints nothing.
    if (m_caption == caption)
        return;
    m_caption = caption;
    update();
}

void TLabel::SetColor(int color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TLabel::SetFont(ElementFont *font)
{
    // Copies the given font's settings into the label's own font object; a null pointer or the
    // label's own font changes nothing.
    if (font && font != m_font)
        m_font->Assign(*font);
}

void TLabel::SetTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    update();
}

void TLabel::SetAlignment(Alignments alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    update();
}

void TLabel::SetLayout(Layouts layout)
{
    if (m_layout == layout)
        return;
    m_layout = layout;
    update();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    if (m_wordWrap == wordWrap)
        return;
    m_wordWrap = wordWrap;
    update();
}

void TLabel::Draw(QPainter &painter) const
{
    // Transparent skips the fill, so whatever lies under the label shows round the text.
    if (!m_transparent)
        painter.fillRect(rect(), ToQColor(m_color));
    painter.setFont(m_font->ToQFont());
    painter.setPen(ToQColor(m_font->GetColor()));
    painter.drawText(rect(), TextFlags(), m_caption);
}

int TLabel::TextFlags() const
{
    // The tables are indexed by the enum values and must keep their declaration order: taCenter
    // with tlBottom and WordWrap gives AlignHCenter | AlignBottom | TextWordWrap.
    static const int horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    static const int vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[m_alignment] | vertical[m_layout] | (m_wordWrap ? Qt::TextWordWrap : 0);
}
