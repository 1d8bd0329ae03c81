// SPDX-License-Identifier: MIT
#pragma once

#include "element.h"
#include "elementfont.h"
#include "overlaypictures.h"

#include <QPixmap>
#include <QRegion>

#include <type_traits>

class QPainter;

// An element with a surface of its own, keeping the panel's Caption, Color and Font.
// Its picture is cached in a pixmap of its own size and redrawn only when the dirty
// flag is set (by a writer, by StyleChanged, or by a change of size); every paint then
// copies the pixmap, and the background is never erased first. What an animation moves
// at every step is drawn over the copy (DrawOverlay), so that a step repaints without
// redrawing the cached picture; where those parts go through states that repeat, the
// element names the state (OverlayKey) and the picture with them drawn in is kept for
// each state, so that a step is a copy. An element in transparent mode draws straight
// onto its surface instead, over what lies below it.
class TPanelElement : public TElement
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(int Color READ GetColor WRITE SetColor)
    Q_PROPERTY(ElementFont *Font READ GetFont WRITE SetFont)

public:
    explicit TPanelElement(QWidget *parent = nullptr);

    QString GetCaption() const { return m_caption; }
    void SetCaption(const QString &caption);
    int GetColor() const { return m_color; }
    void SetColor(int color);
    ElementFont *GetFont() const { return m_font; }
    void SetFont(ElementFont *font);

    // Marks the picture dirty and requests a repaint.
    void StyleChanged(QObject *sender) override;
    void UpdateChanges() { StyleChanged(nullptr); }
    bool IsDirty() const { return m_dirty; }
    // The pictures kept with the overlay drawn in, one for each overlay key shown.
    const OverlayPictures &KeptOverlays() const { return m_overlays; }

protected:
    // Draws the whole picture; called with the pixmap (or, when transparent, the
    // surface) as the target, only while the picture is dirty. After a change marked
    // with PictureChangedWithin the painter is clipped to the changed part.
    virtual void DrawPicture(QPainter &painter) const = 0;
    // Drawn over the copied picture on every paint: the parts that change at every
    // step of an animation. Nothing by default.
    virtual void DrawOverlay(QPainter &painter) const;
    // The state of what DrawOverlay draws, for an overlay whose states repeat: two
    // equal keys must give the same overlay over the same picture (what else it draws
    // with changes only with the picture, which empties the kept pictures). Empty by
    // default: the overlay is drawn at every paint.
    virtual QByteArray OverlayKey() const;
    // Where DrawOverlay draws with a key, in the element's coordinates: the whole element
    // by default.
    virtual QRect OverlayArea() const;
    // The bytes of plain values (numbers, points, lines), as an overlay key.
    template <class Value>
    static QByteArray OverlayKeyOf(const Value *values, qsizetype count)
    {
        static_assert(std::is_trivially_copyable_v<Value>);
        return QByteArray(reinterpret_cast<const char *>(values), count * qsizetype(sizeof(Value)));
    }
    // Marks the picture dirty within the area, outside which the new picture equals the
    // old one: only the area is redrawn into the cached picture and repainted.
    void PictureChangedWithin(const QRegion &area);
    // Called when the caption changes. By default the caption is part of the picture,
    // which is marked dirty; an element that draws its caption over the picture only
    // repaints.
    virtual void CaptionChanged();

    // Transparent mode: no cached picture; the surface lets the parent show through
    // and the picture is drawn straight onto it on every paint.
    void SetSurfaceTransparent(bool transparent);
    bool IsSurfaceTransparent() const { return m_surfaceTransparent; }

    void paintEvent(QPaintEvent *event) override;

private:
    // Brings the cached picture up to date; false when the element has no pixels.
    bool UpdateCache();
    QPixmap OverlaidPicture(const QByteArray &key, const QRect &area);
    static void Copy(QPainter &surface, const QRegion &region, const QPixmap &picture, const QPoint &at);

    QString m_caption;
    int m_color;
    ElementFont *m_font;
    QPixmap m_cache;
    OverlayPictures m_overlays;
    bool m_dirty = true;
    QRegion m_dirtyArea;   // the part to redraw while dirty; empty: the whole picture
    bool m_surfaceTransparent = false;
};
