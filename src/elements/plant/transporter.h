// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

// A belt conveyor: a bar (BodyBrush, Pen) between two drums (C2Brush, R2Pen) as high
// as the element, each with a hub (C1Brush, R1Pen) R1Persent percent of the drum
// radius.
class TTransporter : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementBrush *BodyBrush READ GetBodyBrush WRITE SetBodyBrush)
    Q_PROPERTY(ElementBrush *C1Brush READ GetC1Brush WRITE SetC1Brush)
    Q_PROPERTY(ElementBrush *C2Brush READ GetC2Brush WRITE SetC2Brush)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementPen *R1Pen READ GetR1Pen WRITE SetR1Pen)
    Q_PROPERTY(ElementPen *R2Pen READ GetR2Pen WRITE SetR2Pen)
    Q_PROPERTY(qint16 R1Persent READ GetR1Persent WRITE SetR1Persent)

public:
    explicit TTransporter(QWidget *parent = nullptr);

    ElementBrush *GetBodyBrush() const { return m_bodyBrush; }
    void SetBodyBrush(ElementBrush *brush);
    ElementBrush *GetC1Brush() const { return m_c1Brush; }
    void SetC1Brush(ElementBrush *brush);
    ElementBrush *GetC2Brush() const { return m_c2Brush; }
    void SetC2Brush(ElementBrush *brush);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementPen *GetR1Pen() const { return m_r1Pen; }
    void SetR1Pen(ElementPen *pen);
    ElementPen *GetR2Pen() const { return m_r2Pen; }
    void SetR2Pen(ElementPen *pen);
    qint16 GetR1Persent() const { return m_r1Persent; }
    // Stored only; the next repaint shows it.
    void SetR1Persent(qint16 value) { m_r1Persent = value; }

    // The hub radius in pixels.
    double HubRadius() const;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    ElementBrush *m_bodyBrush;
    ElementBrush *m_c1Brush;
    ElementBrush *m_c2Brush;
    ElementPen *m_pen;
    ElementPen *m_r1Pen;
    ElementPen *m_r2Pen;
    qint16 m_r1Persent = 70;
};
