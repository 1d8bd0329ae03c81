// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <deque>
#include <memory>
#include <unordered_map>

class QPainter;
class QPointF;

// Strings laid out once and drawn again and again. A value field shows the same few
// values over and over, the clock the same sixty seconds; shaping a string anew at each
// paint was most of what painting it cost. Holds the layouts of the latest strings in one
// font, drops them all when the font changes, and the oldest when a new string finds it
// full.
// A run draws exactly the pixels QPainter::drawText draws for the same string and font.
class TextRunCache
{
public:
    // One string laid out on one line.
    class Run
    {
    public:
        Run(const QString &text, const QFont &font);
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

        // The distance from the start of the text to where text after it would start.
        qreal Advance() const { return m_advance; }
        // Draws the text with its baseline starting at baselineLeft, in the painter's pen.
        void Draw(QPainter &painter, const QPointF &baselineLeft) const;

    private:
        QTextLayout m_layout;
        qreal m_ascent = 0;
        qreal m_advance = 0;
    };

    explicit TextRunCache(int capacity);

    // The run of text in font, laid out now if it is not held. The reference stays valid
    // until the next call of Find.
    const Run &Find(const QString &text, const QFont &font);

    // How many runs were laid out since the cache was made.
    int LaidOut() const { return m_laidOut; }

private:
    int m_capacity;
    int m_laidOut = 0;
    QFont m_font;
    std::unordered_map<QString, std::unique_ptr<Run>> m_runs;
    std::deque<QString> m_order;   // the held strings, oldest first
};
