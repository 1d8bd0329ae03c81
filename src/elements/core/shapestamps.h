// SPDX-License-Identifier: MIT
#pragma once

#include "elementcanvas.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <type_traits>

// Small shapes that an element draws many times at every step, each time somewhere else:
// the lumps in a mixer, the heaps of coal on a conveyor's carriers, a pulley's spokes.
// Each shape is drawn once into a transparent stamp of its own and the stamp copied to
// every place it goes. The raster engine draws an aliased shape in opaque colours alike
// at every whole-pixel offset, so the copy has the pixels that drawing the shape there
// gives. Where that does not hold, the shape is drawn as before: a painter that scales,
// turns or smooths, that blends by other than its default, or a shape that crosses the
// surface's edge, where the engine cuts its lines short before it draws them (a dotted
// line then starts its dots elsewhere). The stamps are kept up to a budget of bytes; past
// it the store starts afresh.
class ShapeStamps
{
public:
    static constexpr qsizetype kBudgetBytes = 256 * 1024;

    // Draws a shape with `draw(canvas)`, or copies its stamp. `box` bounds all that the
    // drawing paints, in the canvas's coordinates. `shape` names what it draws relative to
    // the box's top-left corner (its outline and opaque colours): two boxes with the same
    // name get the same pixels.
    template <class Draw>
    void Paint(ElementCanvas &canvas, const QRect &box, QByteArrayView shape, const Draw &draw)
    {
        static_assert(std::is_invocable_v<const Draw &, ElementCanvas &>);
        if (!CanStamp(canvas.Painter(), box)) {
            draw(canvas);
            return;
        }
        if (const QImage *stamp = Find(shape)) {
            canvas.Painter().drawImage(box.topLeft(), *stamp);
            return;
        }
        QImage drawn = Blank(box.size());
        {
            QPainter painter(&drawn);
            painter.translate(-box.topLeft());
            ElementCanvas stampCanvas(painter);
            draw(stampCanvas);
        }
        canvas.Painter().drawImage(box.topLeft(), drawn);
        Keep(shape, drawn);
    }

    qsizetype Count() const { return m_stamps.size(); }
    qsizetype Bytes() const { return m_bytes; }

    // The bytes of plain values (numbers, points, colours), as a shape's name.
    template <class Value>
    static QByteArrayView NameOf(const Value *values, qsizetype count)
    {
        static_assert(std::is_trivially_copyable_v<Value> && std::has_unique_object_representations_v<Value>);
        return QByteArrayView(reinterpret_cast<const char *>(values), count * qsizetype(sizeof(Value)));
    }

private:
    static bool CanStamp(const QPainter &painter, const QRect &box);
    static QImage Blank(const QSize &size);
    const QImage *Find(QByteArrayView shape) const;
    // Keeps a stamp; a store it would overfill is emptied first, and a stamp larger than
    // the whole budget is not kept.
    void Keep(QByteArrayView shape, const QImage &stamp);

    QHash<QByteArray, QImage> m_stamps;
    qsizetype m_bytes = 0;
};
