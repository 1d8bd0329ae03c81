// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/graphicelement.h"

#include <QPolygon>

// The valve symbol placed in a pipe: two triangles in Brush outlined with Pen, meeting
// at their tips in the centre; their bases stand left and right, or top and bottom
// with VertMode. Changes of the pen and brush do not repaint by themselves: whoever
// recolours a valve repaints it.
class TValve : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(bool VertMode READ GetVertMode WRITE SetVertMode)

public:
    // The four corners of the crossed polygon, inset by the pen width.
    static QPolygon Corners(int width, int height, int penWidth, bool vertMode);

    explicit TValve(QWidget *parent = nullptr);

    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    bool GetVertMode() const { return m_vertMode; }
    void SetVertMode(bool vertMode);

protected:
    void Draw(QPainter &painter) const override;

private:
    ElementPen *m_pen;
    ElementBrush *m_brush;
    bool m_vertMode = false;
};
