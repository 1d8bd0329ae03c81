// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QList>
#include <QPointF>
#include <QPolygon>

// Chute: a filled shape (Brush - the group colour, Pen) with a flat top TopWidth
// percent wide on the right and a concave parabolic slope from the other end of the
// top down to the bottom-left corner, drawn in DetLevel steps; XFlip puts the top on
// the left. The panel Color is the background. K1, K2, K3 and Transparent are kept for
// the layouts but change nothing.
class TSkat : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(int DetLevel READ GetDetLevel WRITE SetDetLevel)
    Q_PROPERTY(double K1 READ GetK1 WRITE SetK1)
    Q_PROPERTY(double K2 READ GetK2 WRITE SetK2)
    Q_PROPERTY(double K3 READ GetK3 WRITE SetK3)
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)
    Q_PROPERTY(bool XFlip READ GetXFlip WRITE SetXFlip)
    Q_PROPERTY(double TopWidth READ GetTopWidth WRITE SetTopWidth)

public:
    static constexpr int kMaxDetLevel = 80;
    static constexpr double kMaxTopWidth = 99;

    explicit TSkat(QWidget *parent = nullptr);

    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    int GetDetLevel() const { return m_detLevel; }
    // At most kMaxDetLevel.
    void SetDetLevel(int detLevel);
    double GetK1() const { return m_k1; }
    void SetK1(double k) { m_k1 = k; }
    double GetK2() const { return m_k2; }
    void SetK2(double k) { m_k2 = k; }
    double GetK3() const { return m_k3; }
    void SetK3(double k) { m_k3 = k; }
    bool GetXFlip() const { return m_xFlip; }
    void SetXFlip(bool xFlip);
    double GetTopWidth() const { return m_topWidth; }
    // At most kMaxTopWidth.
    void SetTopWidth(double topWidth);

    // Recomputes the outline, then marks the picture dirty.
    void StyleChanged(QObject *sender) override;
    void CalcXY();
    // The outline in percent, y upward from the bottom: the top from its inner end to
    // the right edge, the right wall, the bottom, then the parabola.
    QList<QPointF> OutlinePoints() const { return m_outline; }
    // The outline in pixels, as drawn.
    QPolygon Outline() const;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    ElementPen *m_pen;
    ElementBrush *m_brush;
    bool m_transparent = false;
    int m_detLevel = 10;
    double m_k1 = 0;
    double m_k2 = 1;
    double m_k3 = 0;
    bool m_xFlip = false;
    double m_topWidth = 70;
    QList<QPointF> m_outline;
};
