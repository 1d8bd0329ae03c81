// SPDX-License-Identifier: MIT
#include "elementfont.h"

#include <cmath>

namespace {
// Integer scaling rounded half away from zero, as sizes were always converted.
int ScaleRounded(int value, int numerator, int denominator)
{
    // std::lround rounds halves away from zero, so 10.5 becomes 11 and -10.5 becomes -11.
    return static_cast<int>(std::lround(double(value) * numerator / denominator));
}

QFont::StyleHint HintForFace(const QString &name)
{
    // The style hint, chosen from words in the face name, lets Qt pick a similar family when the
    // named face is not installed.
    if (name.contains(QLatin1String("Times"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("Serif"), Qt::CaseInsensitive))
        return QFont::Serif;
    if (name.contains(QLatin1String("Courier"), Qt::CaseInsensitive))
        return QFont::TypeWriter;
    return QFont::SansSerif;
}
}

ElementFont::ElementFont(QObject *parent)
    : QObject(parent)
{
}

ElementFont::ElementFont(const QString &name, int size, int color, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_size(size)
    , m_color(color)
{
}

void ElementFont::SetName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit Changed();
}

void ElementFont::SetSize(int size)
{
    if (m_size == size)
        return;
    m_size = size;
    emit Changed();
}

int ElementFont::GetHeight() const
{
    // Points are converted to pixels at 96 per inch: 8 pt is 8 * 96 / 72 = 10.67, which rounds to
    // 11 px.
    return ScaleRounded(m_size, kDesignDpi, 72);
}

void ElementFont::SetHeight(int height)
{
    // The sign of the height is dropped: -11 and 11 both give 11 * 72 / 96 = 8.25, which rounds to
    // 8 pt, and 8 pt reads back as 11 px.
    SetSize(ScaleRounded(std::abs(height), 72, kDesignDpi));
}

void ElementFont::SetColor(int color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit Changed();
}

void ElementFont::SetStyle(Styles style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit Changed();
}

void ElementFont::Assign(const ElementFont &other)
{
    // Copying all four fields emits a single Changed, so the owner restyles only once.
    if (&other == this || SameAs(other))
        return;
    m_name = other.m_name;
    m_size = other.m_size;
    m_color = other.m_color;
    m_style = other.m_style;
    emit Changed();
}

bool ElementFont::SameAs(const ElementFont &other) const
{
    return m_name == other.m_name && m_size == other.m_size && m_color == other.m_color && m_style == other.m_style;
}

QFont ElementFont::ToQFont() const
{
    QFont font(m_name);
    font.setStyleHint(HintForFace(m_name));
    // The pixel size is held at 1 or more, so a size of 0 still yields a usable 1 px font.
    font.setPixelSize(qMax(1, GetHeight()));
    font.setBold(m_style.testFlag(fsBold));
    font.setItalic(m_style.testFlag(fsItalic));
    font.setUnderline(m_style.testFlag(fsUnderline));
    font.setStrikeOut(m_style.testFlag(fsStrikeOut));
    return font;
}
