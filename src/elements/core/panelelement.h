// SPDX-License-Identifier: MIT
#pragma once

#include "element.h"
#include "elementfont.h"

#include <QPixmap>
#include <QRegion>

class QPainter;

// An element with a surface of its own, keeping the panel's Caption, Color and Font.
// Its picture is cached in a pixmap of its own size and redrawn only when the dirty
// flag is set (by a writer, by StyleChanged, or by a change of size); every paint then
// copies the pixmap, and the background is never erased first. What an animation moves
// at every step is drawn over the copy (DrawOverlay), so that a step repaints without
// redrawing the cached picture. An element in transparent mode draws straight onto its
// surface instead, over what lies below it.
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

protected:
    // Draws the whole picture; called with the pixmap (or, when transparent, the
    // surface) as the target, only while the picture is dirty.
    virtual void DrawPicture(QPainter &painter) const = 0;
    // Drawn over the copied picture on every paint: the parts that change at every
    // step of an animation. Nothing by default.
    virtual void DrawOverlay(QPainter &painter) const;
    // Marks the picture dirty and repaints only the area, outside which the new picture
    // equals the old one.
    void PictureChangedWithin(const QRect &area);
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
    void PaintCached(QPainter &surface, const QRegion &region);

    QString m_caption;
    int m_color;
    ElementFont *m_font;
    QPixmap m_cache;
    bool m_dirty = true;
    bool m_surfaceTransparent = false;
};
