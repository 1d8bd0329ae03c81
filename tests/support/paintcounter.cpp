// SPDX-License-Identifier: MIT
#include "paintcounter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

PaintCounter::PaintCounter(QWidget *widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

void PaintCounter::Settle()
{
    Flush();
    m_count = 0;
}

int PaintCounter::Flush()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return m_count;
}

bool PaintCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++m_count;
    return false;
}
