// SPDX-License-Identifier: MIT
#include "linkindicator.h"

#include "common/colorvalues.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// Circle size in pixels; the paint code centres it in whatever area the widget gets.
constexpr int kDiameter = 15;
}

TLinkIndicator::TLinkIndicator(QWidget *parent)
    : QWidget(parent)
    , m_fillColor(ColorValues::clSilver)
{
    // The fixed width of 32 leaves a margin around the 15-pixel circle, and the height follows the
    // layout.
    setFixedWidth(32);
}

void TLinkIndicator::SetFillColor(int color)
{
    // Setting the same colour again skips the repaint.
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    update();
}

bool TLinkIndicator::event(QEvent *event)
{
    // Tooltip events are passed to the base class only while no hint function is set, so the
    // default tooltip handling applies then.
    if (event->type() != QEvent::ToolTip || !m_hint)
        return QWidget::event(event);
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_hint(), this);
    return true;
}

void TLinkIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ToQColor(m_fillColor));
    // Centred in floating point, e.g. width 32 and height 20 give a circle at (8.5, 2.5).
    const QRectF circle((width() - kDiameter) / 2.0, (height() - kDiameter) / 2.0, kDiameter, kDiameter);
    painter.drawEllipse(circle);
}
