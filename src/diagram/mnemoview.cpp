// SPDX-License-Identifier: MIT
#include "mnemoview.h"

#include "formmnemo.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

TMnemoView::TMnemoView(TFormMnemo *mnemo, QWidget *parent)
    : QWidget(parent)
    , m_mnemo(mnemo)
{
    setObjectName(QStringLiteral("MnemoView"));
    setWindowTitle(mnemo->windowTitle());
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setMouseTracking(true);
    // The diagram becomes a child of this view. It keeps its design size whatever the view's size;
    // only its position changes.
    mnemo->setParent(this);
    mnemo->resize(TFormMnemo::kDesignWidth, TFormMnemo::kDesignHeight);
    // Each tick of the diagram refreshes the scaled picture.
    connect(mnemo, &TFormMnemo::Ticked, this, &TMnemoView::Ticked);
    // The view starts at the design size, so the diagram first shows unscaled.
    resize(mnemo->size());
    Place();
}

double TMnemoView::ScaleFor(const QSize &area)
{
    const double scale = std::min(double(area.width()) / TFormMnemo::kDesignWidth,
                                  double(area.height()) / TFormMnemo::kDesignHeight);
    // Example: an area of 639 x 926 gives min(0.5, 1) = 0.5. A larger area is clamped to 1, so the
    // diagram never grows, and the floor of 0.05 keeps ToDesign from dividing by zero in an empty
    // area.
    return std::clamp(scale, 0.05, 1.0);
}

QRect TMnemoView::DiagramRect() const
{
    const double scale = Scale();
    const int w = int(std::lround(TFormMnemo::kDesignWidth * scale));
    const int h = int(std::lround(TFormMnemo::kDesignHeight * scale));
    // Example: a view of 800 x 926 has scale 800 / 1278, about 0.626, which gives 800 x 580 at (0,
    // 173). When the view is smaller than the rectangle, the offset is clamped at 0.
    return QRect(std::max(0, (width() - w) / 2), std::max(0, (height() - h) / 2), w, h);
}

QPoint TMnemoView::FromDesign(const QPointF &point) const
{
    const QRect diagram = DiagramRect();
    const double scale = Scale();
    return QPoint(diagram.left() + int(std::lround(point.x() * scale)),
                  diagram.top() + int(std::lround(point.y() * scale)));
}

QRect TMnemoView::FromDesign(const QRect &rect) const
{
    // The exclusive bottom-right corner is mapped, then moved back one pixel to QRect's inclusive
    // right and bottom.
    return QRect(FromDesign(QPointF(rect.topLeft())), FromDesign(QPointF(rect.x() + rect.width(), rect.y() + rect.height())))
        .adjusted(0, 0, -1, -1);
}

QPointF TMnemoView::ToDesign(const QPointF &point) const
{
    const QRect diagram = DiagramRect();
    const double scale = Scale();
    // The inverse of FromDesign, without rounding, so fractions of a design pixel are kept for hit
    // testing.
    return QPointF((point.x() - diagram.left()) / scale, (point.y() - diagram.top()) / scale);
}

void TMnemoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Place();
}

// As designed: the diagram itself, centred. Scaled: the diagram hidden (it still ticks)
// and its picture painted here.
void TMnemoView::Place()
{
    if (!IsScaled()) {
        // Dropping the picture makes Picture() null while the live diagram shows itself.
        m_picture = QImage();
        m_mnemo->move(DiagramRect().topLeft());
        m_mnemo->show();
        unsetCursor();
        return;
    }
    m_mnemo->hide();
    // Rendered once the events of the resize are done: rendering the diagram lays out
    // the window around it, which may resize this view again.
    if (!m_renderQueued) {
        // The flag folds several resizes into one queued render.
        m_renderQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_renderQueued = false;
                // By the time the queued call runs, the view may be back at design size; then no
                // picture is rendered.
                if (IsScaled())
                    RenderPicture();
                update();
            },
            Qt::QueuedConnection);
    }
}

void TMnemoView::Ticked()
{
    // Rendering is skipped where none of it would be seen; a later tick or resize brings the
    // picture up to date.
    if (!IsScaled() || !isVisible() || visibleRegion().isEmpty())
        return;
    RenderPicture();
    update(DiagramRect());
}

void TMnemoView::RenderPicture()
{
    // A nested call during the diagram's render returns at once and keeps the previous picture.
    if (m_rendering)
        return;
    m_rendering = true;
    const QRect diagram = DiagramRect();
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels so it stays sharp on dense screens: 800 x 580 at ratio 2
    // is 1600 x 1160 pixels, drawn back at 800 x 580.
    QImage picture(diagram.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Each axis is scaled by the rounded rectangle over the design size, so the picture fills the
    // rectangle exactly even when rounding makes the two ratios differ slightly.
    painter.scale(double(diagram.width()) / TFormMnemo::kDesignWidth,
                  double(diagram.height()) / TFormMnemo::kDesignHeight);
    // The diagram and its children are painted into the image although the widget is hidden.
    m_mnemo->render(&painter, QPoint(), QRegion(0, 0, TFormMnemo::kDesignWidth, TFormMnemo::kDesignHeight));
    painter.end();
    m_picture = picture;
    m_rendering = false;
}

void TMnemoView::paintEvent(QPaintEvent *)
{
    if (!IsScaled())
        return;   // the diagram draws itself; the background is black
    QPainter painter(this);
    const QRect diagram = DiagramRect();
    // A picture of the current size is drawn one to one; with no picture at all only the black
    // background shows.
    if (m_picture.size() == diagram.size() * m_picture.devicePixelRatio()) {
        painter.drawImage(diagram.topLeft(), m_picture);
    } else if (!m_picture.isNull()) {
        // A picture of another size, until the one of this size has been rendered.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(diagram, m_picture);
    }
}

QWidget *TMnemoView::TargetAt(const QPointF &viewPoint) const
{
    const QPointF design = ToDesign(viewPoint);
    // floor, not truncation, so a point just left of or above the diagram (design x of -0.3) falls
    // outside instead of onto column 0.
    const QPoint at(int(std::floor(design.x())), int(std::floor(design.y())));
    if (!m_mnemo->rect().contains(at))
        return nullptr;
    QWidget *child = m_mnemo->childAt(at);
    // A point on the diagram's own background targets the diagram itself.
    return child ? child : m_mnemo;
}

QPointF TMnemoView::LocalIn(QWidget *target, const QPointF &viewPoint) const
{
    // Subtracting the target's offset within the diagram gives local coordinates for nested
    // children as well.
    return ToDesign(viewPoint) - QPointF(target->mapTo(m_mnemo, QPoint(0, 0)));
}

void TMnemoView::Forward(QWidget *target, QMouseEvent *event)
{
    // Only the local position is recomputed; the scene and global positions stay those of the real
    // pointer.
    QMouseEvent forwarded(event->type(), LocalIn(target, event->position()), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                          event->pointingDevice());
    // Delivered straight to the target, bypassing this view's own handlers.
    QCoreApplication::sendEvent(target, &forwarded);
}

void TMnemoView::mousePressEvent(QMouseEvent *event)
{
    if (!IsScaled())
        return QWidget::mousePressEvent(event);
    // A press on nothing clears m_pressed, so the moves and the release that follow go nowhere.
    m_pressed = TargetAt(event->position());
    if (m_pressed)
        Forward(m_pressed, event);
}

void TMnemoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!IsScaled())
        return QWidget::mouseReleaseEvent(event);
    // The release goes where the press went, as the window system does.
    QPointer<QWidget> target = m_pressed;
    m_pressed = nullptr;
    if (target)
        Forward(target, event);
}

void TMnemoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!IsScaled())
        return QWidget::mouseDoubleClickEvent(event);
    // A double click picks its target the way a press does, and the release that follows goes
    // there.
    m_pressed = TargetAt(event->position());
    if (m_pressed)
        Forward(m_pressed, event);
}

void TMnemoView::mouseMoveEvent(QMouseEvent *event)
{
    if (!IsScaled())
        return QWidget::mouseMoveEvent(event);
    FollowCursor(event->position());
    // While a button is held, moves go to the pressed element even outside it, as under a mouse
    // grab.
    if (m_pressed)
        Forward(m_pressed, event);
}

// The cursor the element under the pointer asks for (the hand on a set-value field,
// the cross in the edit mode).
void TMnemoView::FollowCursor(const QPointF &viewPoint)
{
    // Walks up from the element to the diagram and takes the first widget that has set its own
    // cursor; WA_SetCursor marks an explicit setCursor, so an inherited cursor does not count.
    for (QWidget *widget = TargetAt(viewPoint); widget; widget = widget->parentWidget()) {
        if (widget->testAttribute(Qt::WA_SetCursor)) {
            setCursor(widget->cursor());
            return;
        }
        // The walk stops at the diagram, so the view and its ancestors are never consulted.
        if (widget == m_mnemo)
            break;
    }
    unsetCursor();
}

bool TMnemoView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !IsScaled())
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    // The same walk as for the cursor: the nearest widget with a hint, up to the diagram.
    for (QWidget *widget = TargetAt(help->pos()); widget; widget = widget->parentWidget()) {
        if (!widget->toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), widget->toolTip(), this);
            return true;
        }
        if (widget == m_mnemo)
            break;
    }
    // Nothing under the pointer has a hint, so any hint on show is hidden, and the event is marked
    // ignored but still reported as handled.
    QToolTip::hideText();
    event->ignore();
    return true;
}
