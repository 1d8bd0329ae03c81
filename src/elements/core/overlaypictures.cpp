// SPDX-License-Identifier: MIT
#include "overlaypictures.h"

namespace {
qsizetype BytesOf(const QPixmap &picture)
{
    // The size is estimated as pixels times whole bytes per pixel, with the depth rounded up:
    // 100x50 at 32 bits gives 100*50*4 = 20000 bytes.
    return qsizetype(picture.width()) * picture.height() * ((picture.depth() + 7) / 8);
}
}

const QPixmap *OverlayPictures::Find(const QByteArray &state) const
{
    const auto found = m_pictures.constFind(state);
    return found == m_pictures.cend() ? nullptr : &*found;
}

bool OverlayPictures::Keep(const QByteArray &state, const QPixmap &picture)
{
    if (m_full)
        return false;
    // Replacing a state's picture first takes back the old picture's bytes, so each kept state is
    // counted once.
    if (const QPixmap *kept = Find(state))
        m_bytes -= BytesOf(*kept);
    const qsizetype bytes = BytesOf(picture);
    if (m_bytes + bytes > kBudgetBytes) {
        m_pictures.clear();
        m_bytes = 0;
        m_full = true;
        return false;
    }
    m_pictures.insert(state, picture);
    m_bytes += bytes;
    return true;
}

void OverlayPictures::Clear()
{
    m_pictures.clear();
    m_bytes = 0;
    // Only Clear lifts the full mark, so after overflowing the store keeps nothing until the owner
    // empties it for a new picture.
    m_full = false;
}
