// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>

class QWidget;

// Paints an element (and nothing of its parent or children) onto an image of its own
// size that was first filled with the background colour, as it would appear on a
// window of that colour.
QImage RenderElement(QWidget *element, const QColor &background = Qt::white);
