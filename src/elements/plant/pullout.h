// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QPolygon>
#include <QRect>

class ElementCanvas;

// A cone with a round head on BackGroundBrush: a circle as wide as the element over a
// triangle from the circle's horizontal diameter down to the bottom centre, outlined in
// Pen and filled with Brush. A fixed picture without live values.
class TPullOut : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(ElementBrush *BackGroundBrush READ GetBackGroundBrush WRITE SetBackGroundBrush)

public:
    // The cone and the head at a given size.
    static QPolygon Cone(const QSize &size);
    static QRect Head(const QSize &size);

    explicit TPullOut(QWidget *parent = nullptr);

    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    ElementBrush *GetBackGroundBrush() const { return m_backGroundBrush; }
    void SetBackGroundBrush(ElementBrush *brush);

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    ElementPen *m_pen;
    ElementBrush *m_brush;
    ElementBrush *m_backGroundBrush;
};
