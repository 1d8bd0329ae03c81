// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QPixmap>

// Pictures of one element with its moving parts drawn in, one for each state of those
// parts, kept while the element's own picture stays as it was drawn. A rotor turning
// through a few dozen blade positions is then copied at every step instead of stroked
// anew. The pictures are kept up to a budget of bytes: parts with more states than fit
// are drawn at every step instead, and the store keeps nothing until it is emptied for
// a new picture.
class OverlayPictures
{
public:
    static constexpr qsizetype kBudgetBytes = 1024 * 1024;

    // The picture kept for a state, or null.
    const QPixmap *Find(const QByteArray &state) const;
    // Keeps the picture of a state. A picture past the budget empties the store and
    // marks it full: false, and nothing is kept until Clear.
    bool Keep(const QByteArray &state, const QPixmap &picture);
    bool IsFull() const { return m_full; }
    void Clear();

    qsizetype Count() const { return m_pictures.size(); }
    qsizetype Bytes() const { return m_bytes; }

private:
    QHash<QByteArray, QPixmap> m_pictures;
    qsizetype m_bytes = 0;
    bool m_full = false;
};
