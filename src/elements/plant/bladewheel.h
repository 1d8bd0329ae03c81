// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QList>

// A drum or belt with slats seen from the side: a frame (Pen, Brush) and horizontal
// slat lines (BladePen) whose places follow the phase Alpha, either as the visible half
// of a turning drum of 2 BladeCount slats (CircleMode), crowding towards the top and
// bottom edges, or as a row of slats BladeCount to the height scrolling upward.
// Transparent draws the slats alone, over what lies below.
class TBladeWheel : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int BladeCount READ GetBladeCount WRITE SetBladeCount)
    Q_PROPERTY(ElementPen *BladePen READ GetBladePen WRITE SetBladePen)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(bool CircleMode READ GetCircleMode WRITE SetCircleMode)
    Q_PROPERTY(int Alpha READ GetAlpha WRITE SetAlpha)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)

public:
    explicit TBladeWheel(QWidget *parent = nullptr);

    int GetBladeCount() const { return m_bladeCount; }
    void SetBladeCount(int value);
    ElementPen *GetBladePen() const { return m_bladePen; }
    void SetBladePen(ElementPen *pen);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    bool GetCircleMode() const { return m_circleMode; }
    void SetCircleMode(bool value);
    int GetAlpha() const { return m_alpha; }
    void SetAlpha(int value);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool value);

    // Rows of the slat lines at the present size and phase, in drawing order.
    QList<int> SlatRows() const;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    QList<int> DrumRows() const;
    QList<int> RowRows() const;

    ElementPen *m_bladePen;
    ElementPen *m_pen;
    ElementBrush *m_brush;
    int m_bladeCount = 10;
    bool m_circleMode = true;
    int m_alpha = 0;
    bool m_transparent = false;
};
