// SPDX-License-Identifier: MIT
#include "shapestamps.h"

#include <QPaintEngine>
#include <QTransform>

#include <cmath>

// Stamping needs a painter that only shifts, with no smoothing, full opacity and plain source-over
// blending, and a box that maps wholly inside the paint engine's surface.
bool ShapeStamps::CanStamp(const QPainter &painter, const QRect &box)
{
    if (painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate)
        return false;
    const QRectF onDevice = toDevice.mapRect(QRectF(box));
    // The surface the engine draws on: for a widget, the window's backing store, not the
    // widget the painter was opened on.
    const QPaintDevice *surface = painter.paintEngine()->paintDevice();
    // A device offset of 10.5 fails the floor test, since a copy placed there would land half a
    // pixel away from the drawn shape.
    return onDevice.left() == std::floor(onDevice.left()) && onDevice.top() == std::floor(onDevice.top())
           && QRectF(0, 0, surface->width(), surface->height()).contains(onDevice);
}

QImage ShapeStamps::Blank(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

const QImage *ShapeStamps::Find(QByteArrayView shape) const
{
    // fromRawData wraps the view's bytes without copying them, and serves only this lookup.
    const auto found = m_stamps.constFind(QByteArray::fromRawData(shape.data(), shape.size()));
    return found == m_stamps.cend() ? nullptr : &*found;
}

void ShapeStamps::Keep(QByteArrayView shape, const QImage &stamp)
{
    // With ARGB32 at 4 bytes a pixel, a 100 x 100 stamp takes 40000 bytes; the seventh one would
    // reach 280000 bytes, over the 262144 budget, so it empties the store and becomes its only
    // entry.
    const qsizetype bytes = stamp.sizeInBytes();
    if (bytes > kBudgetBytes)
        return;
    if (m_bytes + bytes > kBudgetBytes) {
        m_stamps.clear();
        m_bytes = 0;
    }
    m_stamps.insert(shape.toByteArray(), stamp);
    m_bytes += bytes;
}
