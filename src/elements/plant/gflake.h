// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"
#include "percentframe.h"

// L-shaped tank in section: a full-width lower part up to GY and a narrower upper part
// from GX to the right wall (BackBrush, Pen), with the liquid up to WaterLevel
// (WaterBrush). Percent coordinates, y upward from the bottom; XFlip mirrors. GX and GY
// show at the next change of the level or look. The tank is cached, the liquid drawn
// over it and kept for each liquid outline shown: a change of the level repaints only
// the band between the old and the new surface, and a rippling level shows a handful
// of outlines.
class TGFlake : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(double WaterLevel READ GetWaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(ElementBrush *WaterBrush READ GetWaterBrush WRITE SetWaterBrush)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(bool XFlip READ GetXFlip WRITE SetXFlip)
    Q_PROPERTY(ElementBrush *BackBrush READ GetBackBrush WRITE SetBackBrush)
    Q_PROPERTY(double GX READ GetGX WRITE SetGX)
    Q_PROPERTY(double GY READ GetGY WRITE SetGY)

public:
    explicit TGFlake(QWidget *parent = nullptr);

    double GetWaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double level);
    ElementBrush *GetWaterBrush() const { return m_waterBrush; }
    void SetWaterBrush(ElementBrush *brush);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    bool GetXFlip() const { return m_xFlip; }
    void SetXFlip(bool xFlip);
    ElementBrush *GetBackBrush() const { return m_backBrush; }
    void SetBackBrush(ElementBrush *brush);
    double GetGX() const { return m_gx; }
    void SetGX(double gx);
    double GetGY() const { return m_gy; }
    void SetGY(double gy);

    // Outlines in percent, y upward from the bottom, round the step shown; the liquid
    // below the step is a rectangle given by two opposite corners.
    QList<QPointF> BodyOutline() const;
    QList<QPointF> LiquidOutline() const;

    void StyleChanged(QObject *sender) override;

protected:
    void DrawPicture(QPainter &painter) const override;
    void DrawOverlay(QPainter &painter) const override;
    QByteArray OverlayKey() const override;

private:
    PercentFrame Frame() const;
    QPolygon LiquidPolygon() const;   // in pixels
    // The part of the picture a change of the level from `before` to `after` redraws.
    QRect LevelChange(double before, double after) const;

    double m_waterLevel = 0;
    ElementBrush *m_waterBrush;
    ElementPen *m_pen;
    bool m_xFlip = false;
    ElementBrush *m_backBrush;
    double m_gx = 50;
    double m_gy = 50;
    QPointF m_shownStep{50, 50};   // GX and GY as drawn
};
