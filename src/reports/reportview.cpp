// SPDX-License-Identifier: MIT
#include "reportview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

TReportView::TReportView(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

// The document painted as the text view paints it, with smooth picture scaling; the
// view has no cursor and no selection to draw.
void TReportView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-offset);
    document()->drawContents(&painter, event->rect().translated(offset));
}
