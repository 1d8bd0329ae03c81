// SPDX-License-Identifier: MIT
#include "textruncache.h"

#include <QPainter>
#include <QPointF>

#include <algorithm>

TextRunCache::Run::Run(const QString &text, const QFont &font)
    : m_layout(text, font)
{
    // Keeps the shaped glyphs with the layout, so that drawing it shapes nothing.
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    const QTextLine line = m_layout.createLine();
    m_layout.endLayout();
    m_ascent = line.ascent();
    m_advance = line.horizontalAdvance();
}

void TextRunCache::Run::Draw(QPainter &painter, const QPointF &baselineLeft) const
{
    m_layout.draw(&painter, QPointF(baselineLeft.x(), baselineLeft.y() - m_ascent));
}

TextRunCache::TextRunCache(int capacity)
    : m_capacity(std::max(1, capacity))
{
}

const TextRunCache::Run &TextRunCache::Find(const QString &text, const QFont &font)
{
    if (font != m_font) {
        m_runs.clear();
        m_order.clear();
        m_font = font;
    }
    if (const auto found = m_runs.find(text); found != m_runs.end())
        return *found->second;
    if (int(m_runs.size()) >= m_capacity) {
        m_runs.erase(m_order.front());
        m_order.pop_front();
    }
    m_order.push_back(text);
    ++m_laidOut;
    return *m_runs.emplace(text, std::make_unique<Run>(text, font)).first->second;
}
