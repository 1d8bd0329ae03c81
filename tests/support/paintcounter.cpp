// SPDX-License-Identifier: MIT
#include "paintcounter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// The counter is a child object of the widget, so it is deleted together with the widget.
PaintCounter::PaintCounter(QWidget *widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

int PaintCounter::Flush()
{
    // Posted update requests turn into paints only when delivered, so the second pass lets those
    // paints happen before the count is read and cleared.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const int count = m_count;
    m_count = 0;
    return count;
}

bool PaintCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++m_count;
    // Returning false lets every event, paints included, still reach the widget; the filter only
    // counts.
    return false;
}
