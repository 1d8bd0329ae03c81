// SPDX-License-Identifier: MIT
#include "renderedelement.h"

#include <QWidget>

QImage RenderElement(QWidget *element, const QColor &background)
{
    QImage image(element->size(), QImage::Format_RGB32);
    image.fill(background);
    // Empty flags leave out the window background and the children, so only the element's own
    // drawing covers the prefilled colour.
    element->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
