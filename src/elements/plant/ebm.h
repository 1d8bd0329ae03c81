// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/panelelement.h"
#include "elements/core/pointlist.h"

class ElementCanvas;

// Magnetic separator: the stator body, a free polygon in percent of the element
// (StatorPoints, StatorPen, StatorBrush - the group colour), and in front of it the
// drum: a disc of radius RotorR at (RotorXC, RotorYC), a hub of radius IntR and
// BladeCount radial blades turned by BladeAngle (RotorPen, RotorBrush), all on
// BackColor. Radii are percent of the smaller side; XFlip mirrors stator and drum centre.
class TEBM : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int RotorR READ GetRotorR WRITE SetRotorR)
    Q_PROPERTY(ElementPen *RotorPen READ GetRotorPen WRITE SetRotorPen)
    Q_PROPERTY(ElementBrush *RotorBrush READ GetRotorBrush WRITE SetRotorBrush)
    Q_PROPERTY(int RotorYC READ GetRotorYC WRITE SetRotorYC)
    Q_PROPERTY(int RotorXC READ GetRotorXC WRITE SetRotorXC)
    Q_PROPERTY(ElementPen *StatorPen READ GetStatorPen WRITE SetStatorPen)
    Q_PROPERTY(ElementBrush *StatorBrush READ GetStatorBrush WRITE SetStatorBrush)
    Q_PROPERTY(ElementStrings *StatorPoints READ GetStatorPoints WRITE SetStatorPoints)
    Q_PROPERTY(int BackColor READ GetBackColor WRITE SetBackColor)
    Q_PROPERTY(bool XFlip READ GetXFlip WRITE SetXFlip)
    Q_PROPERTY(int BladeCount READ GetBladeCount WRITE SetBladeCount)
    Q_PROPERTY(double IntR READ GetIntR WRITE SetIntR)
    Q_PROPERTY(int BladeAngle READ GetBladeAngle WRITE SetBladeAngle)

public:
    explicit TEBM(QWidget *parent = nullptr);

    int GetRotorR() const { return m_rotorR; }
    void SetRotorR(int rotorR);
    ElementPen *GetRotorPen() const { return m_rotorPen; }
    void SetRotorPen(ElementPen *pen);
    ElementBrush *GetRotorBrush() const { return m_rotorBrush; }
    void SetRotorBrush(ElementBrush *brush);
    int GetRotorYC() const { return m_rotorYC; }
    void SetRotorYC(int rotorYC);
    int GetRotorXC() const { return m_rotorXC; }
    void SetRotorXC(int rotorXC);
    ElementPen *GetStatorPen() const { return m_statorPen; }
    void SetStatorPen(ElementPen *pen);
    ElementBrush *GetStatorBrush() const { return m_statorBrush; }
    void SetStatorBrush(ElementBrush *brush);
    ElementStrings *GetStatorPoints() const { return m_statorPoints; }
    void SetStatorPoints(ElementStrings *points);
    int GetBackColor() const { return m_backColor; }
    void SetBackColor(int color);
    bool GetXFlip() const { return m_xFlip; }
    void SetXFlip(bool xFlip);
    int GetBladeCount() const { return m_bladeCount; }
    void SetBladeCount(int count);
    double GetIntR() const { return m_intR; }
    void SetIntR(double intR);
    int GetBladeAngle() const { return m_bladeAngle; }
    void SetBladeAngle(int angle);

    // Parses the stator points again, then marks the picture dirty.
    void StyleChanged(QObject *sender) override;
    void RefrshPointList();

    // Geometry in pixels, as drawn; bounds are the corners of the ellipse's rectangle
    // (right and bottom exclusive).
    QPolygon StatorOutline() const;
    QPointF DrumCentre() const;
    double DrumRadius() const;
    double HubRadius() const;
    QPair<QPoint, QPoint> DrumBounds() const;
    QPair<QPoint, QPoint> HubBounds() const;

protected:
    void DrawPicture(QPainter &painter) const override;
    void DrawOverlay(QPainter &painter) const override;
    QByteArray OverlayKey() const override;
    QRect OverlayArea() const override;

private:
    void DrawBlades(ElementCanvas &canvas) const;
    QList<QLine> Blades() const;
    // A length given in percent of the smaller side, in pixels.
    double OfSmallerSide(double percent) const;

    int m_rotorR = 25;
    ElementPen *m_rotorPen;
    ElementBrush *m_rotorBrush;
    int m_rotorYC = 40;
    int m_rotorXC = 60;
    ElementPen *m_statorPen;
    ElementBrush *m_statorBrush;
    ElementStrings *m_statorPoints;
    int m_backColor;
    bool m_xFlip = false;
    int m_bladeCount = 0;
    double m_intR = 0;
    int m_bladeAngle = 0;
    PointList m_stator;
};
