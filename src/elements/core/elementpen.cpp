// SPDX-License-Identifier: MIT
#include "elementpen.h"

ElementPen::ElementPen(QObject *parent)
    : QObject(parent)
{
}

ElementPen::ElementPen(int color, int width, QObject *parent)
    : QObject(parent)
    , m_color(color)
    , m_width(width)
{
}

void ElementPen::SetColor(int color)
{
    // Setting the value already held emits nothing, so an owner bound to Changed repaints only on
    // a real change.
    if (m_color == color)
        return;
    m_color = color;
    emit Changed();
}

void ElementPen::SetWidth(int width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit Changed();
}

void ElementPen::SetStyle(Styles style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit Changed();
}

void ElementPen::Assign(const ElementPen &other)
{
    // Self-assignment and a pen with equal settings both return before anything is copied, so
    // Assign emits Changed at most once and never when nothing changes.
    if (&other == this || SameAs(other))
        return;
    m_color = other.m_color;
    m_width = other.m_width;
    m_style = other.m_style;
    emit Changed();
}

bool ElementPen::SameAs(const ElementPen &other) const
{
    return m_color == other.m_color && m_width == other.m_width && m_style == other.m_style;
}
