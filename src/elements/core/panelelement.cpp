// SPDX-License-Identifier: MIT
#include "panelelement.h"

#include "common/colorvalues.h"
#include "elementfont.h"

#include <QPaintEvent>
#include <QPainter>

TPanelElement::TPanelElement(QWidget *parent)
    : TElement(parent)
    , m_color(ColorValues::clBtnFace)
    , m_font(Own(new ElementFont(this)))
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void TPanelElement::SetCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    CaptionChanged();
}

void TPanelElement::CaptionChanged()
{
    StyleChanged(nullptr);
}

void TPanelElement::SetColor(int color)
{
    if (m_color == color)
        return;
    m_color = color;
    StyleChanged(nullptr);
}

void TPanelElement::SetFont(ElementFont *font)
{
    if (font && font != m_font)
        m_font->Assign(*font);
}

void TPanelElement::StyleChanged(QObject *)
{
    m_dirty = true;
    m_dirtyArea = QRegion();
    update();
}

void TPanelElement::PictureChangedWithin(const QRegion &area)
{
    if (area.isEmpty())
        return;
    // A clean picture has no dirty area; one dirty as a whole stays so.
    if (!m_dirty || !m_dirtyArea.isEmpty())
        m_dirtyArea += area;
    m_dirty = true;
    update(area);
}

void TPanelElement::DrawOverlay(QPainter &) const
{
}

void TPanelElement::SetSurfaceTransparent(bool transparent)
{
    if (m_surfaceTransparent == transparent)
        return;
    m_surfaceTransparent = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    if (transparent)
        m_cache = QPixmap();
    StyleChanged(nullptr);
}

QByteArray TPanelElement::OverlayKey() const
{
    return {};
}

QRect TPanelElement::OverlayArea() const
{
    return rect();
}

void TPanelElement::paintEvent(QPaintEvent *event)
{
    QPainter surface(this);
    if (m_surfaceTransparent) {
        // Nothing of an earlier paint survives under a see-through surface, so the
        // picture is drawn on every paint.
        DrawPicture(surface);
        m_dirty = false;
        m_dirtyArea = QRegion();
        DrawOverlay(surface);
        return;
    }
    if (!UpdateCache())
        return;
    const QByteArray key = m_overlays.IsFull() ? QByteArray() : OverlayKey();
    const QRect area = key.isEmpty() ? QRect() : OverlayArea() & rect();
    if (area.isEmpty()) {
        Copy(surface, event->region(), m_cache, QPoint());
        DrawOverlay(surface);
        return;
    }
    // A paint beside the moving parts (a caption's corner) neither draws nor keeps one.
    const QRegion overlaid = event->region() & area;
    Copy(surface, event->region() - area, m_cache, QPoint());
    if (!overlaid.isEmpty())
        Copy(surface, overlaid, OverlaidPicture(key, area), area.topLeft());
}

bool TPanelElement::UpdateCache()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (pixels.isEmpty())
        return false;
    if (m_cache.size() != pixels) {
        m_cache = QPixmap(pixels);
        m_cache.setDevicePixelRatio(ratio);
        m_dirty = true;
        m_dirtyArea = QRegion();
    }
    if (m_dirty) {
        QPainter painter(&m_cache);
        if (!m_dirtyArea.isEmpty())
            painter.setClipRegion(m_dirtyArea);
        DrawPicture(painter);
        m_dirty = false;
        m_dirtyArea = QRegion();
        m_overlays.Clear();
    }
    return true;
}

// The cached picture's part under the area with the overlay drawn over it, as the
// surface would show it; drawn on the first paint of each key and kept.
QPixmap TPanelElement::OverlaidPicture(const QByteArray &key, const QRect &area)
{
    if (const QPixmap *kept = m_overlays.Find(key))
        return *kept;
    const qreal ratio = m_cache.devicePixelRatio();
    QPixmap picture(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.drawPixmap(QPointF(), m_cache, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    painter.translate(-area.topLeft());
    DrawOverlay(painter);
    painter.end();
    m_overlays.Keep(key, picture);
    return picture;
}

// Copied one rectangle of the region at a time: under a clip of several rectangles the
// raster engine copies span by span, in parts handed to its thread pool that the window
// thread then waits for; under a clip of one rectangle it copies row by row.
void TPanelElement::Copy(QPainter &surface, const QRegion &region, const QPixmap &picture, const QPoint &at)
{
    for (const QRect &part : region) {
        surface.setClipRect(part);
        surface.drawPixmap(at, picture);
    }
    surface.setClipping(false);
}
