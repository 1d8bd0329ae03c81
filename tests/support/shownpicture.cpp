// SPDX-License-Identifier: MIT
#include "shownpicture.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

QImage ShownPicture(QWidget &window)
{
    // Pending paints must reach the backing store before the grab, or the picture would show an
    // older state.
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage FullDrawing(QWidget &window)
{
    // grab draws the window and its children afresh; both pictures are converted to RGB32 so they
    // compare pixel by pixel.
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
