// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/graphicelement.h"

// Inclined ramp: a sloping slab H2 thick (Brush, Pen) whose upper edge rises from depth
// H1 at the low end to the top corner at the high end, on a triangular support whose
// foot stands at L1 on the bottom edge. Virtual units of virtW x virtH scaled to the
// element; the low end is on the left unless XFlip.
class TPandus : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(double virtH READ GetVirtH WRITE SetVirtH)
    Q_PROPERTY(double virtW READ GetVirtW WRITE SetVirtW)
    Q_PROPERTY(double H1 READ GetH1 WRITE SetH1)
    Q_PROPERTY(double H2 READ GetH2 WRITE SetH2)
    Q_PROPERTY(double L1 READ GetL1 WRITE SetL1)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(bool XFlip READ GetXFlip WRITE SetXFlip)

public:
    explicit TPandus(QWidget *parent = nullptr);

    double GetVirtH() const { return m_virtH; }
    void SetVirtH(double value);
    double GetVirtW() const { return m_virtW; }
    void SetVirtW(double value);
    double GetH1() const { return m_h1; }
    void SetH1(double value);
    double GetH2() const { return m_h2; }
    void SetH2(double value);
    double GetL1() const { return m_l1; }
    void SetL1(double value);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    bool GetXFlip() const { return m_xFlip; }
    void SetXFlip(bool xFlip);

    // In pixels, as drawn: the slab's four corners, and the support as a closed
    // polyline from the slab's lower corners to the foot.
    QPolygon Slab() const;
    QPolygon Support() const;

protected:
    void Draw(QPainter &painter) const override;

private:
    void SetValue(double &stored, double value);
    // x mirrored about the vertical centre line when XFlip is set.
    int X(int x) const;

    double m_virtH = 75;
    double m_virtW = 145;
    double m_h1 = 45;
    double m_h2 = 10;
    double m_l1 = 60;
    ElementPen *m_pen;
    ElementBrush *m_brush;
    bool m_xFlip = false;
};
