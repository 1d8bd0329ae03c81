// SPDX-License-Identifier: MIT
#include "graphicelement.h"

#include <QPainter>

TGraphicElement::TGraphicElement(QWidget *parent)
    : TElement(parent)
{
    // With no filled and no system background, the parent's pixels stay under whatever Draw
    // paints.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_NoSystemBackground, true);
}

void TGraphicElement::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Draw(painter);
}
