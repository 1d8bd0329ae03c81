// SPDX-License-Identifier: MIT
#include "elementbrush.h"

ElementBrush::ElementBrush(QObject *parent)
    : QObject(parent)
{
}

ElementBrush::ElementBrush(int color, QObject *parent)
    : QObject(parent)
    , m_color(color)
{
}

void ElementBrush::SetColor(int color)
{
    // An unchanged value emits nothing, so the owner does not restyle without cause.
    if (m_color == color)
        return;
    m_color = color;
    emit Changed();
}

void ElementBrush::SetStyle(Styles style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit Changed();
}

void ElementBrush::Assign(const ElementBrush &other)
{
    // Self-assignment and identical settings emit nothing. Otherwise both fields are copied and a
    // single Changed follows rather than one per field.
    if (&other == this || SameAs(other))
        return;
    m_color = other.m_color;
    m_style = other.m_style;
    emit Changed();
}

bool ElementBrush::SameAs(const ElementBrush &other) const
{
    return m_color == other.m_color && m_style == other.m_style;
}
