// SPDX-License-Identifier: MIT
#pragma once

#include "element.h"

class QPainter;

// An element without a surface of its own: it fills no background, so whatever lies
// below it on the parent shows through, and paints its drawing inside its rectangle on
// every paint. Subclasses implement Draw(); their writers call update().
class TGraphicElement : public TElement
{
    Q_OBJECT

public:
    explicit TGraphicElement(QWidget *parent = nullptr);

protected:
    virtual void Draw(QPainter &painter) const = 0;
    void paintEvent(QPaintEvent *event) override;
};
