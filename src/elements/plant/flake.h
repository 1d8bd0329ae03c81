// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QLine>
#include <QPixmap>
#include <QPolygon>

class ElementCanvas;
class PercentFrame;

// Collector tank in section with a sloping bottom on one side: body (BackBrush, Pen)
// with a ledge at Y2 from the right wall to X2 and the slope down to BottomWidth, and
// the liquid up to WaterLevel (WaterBrush, or the pattern of the bitmap file named by
// WaterBrushFile). Percent coordinates, y upward from the bottom; XFlip mirrors.
class TFlake : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementBrush *WaterBrush READ GetWaterBrush WRITE SetWaterBrush)
    Q_PROPERTY(double WaterLevel READ GetWaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(double X2 READ GetX2 WRITE SetX2)
    Q_PROPERTY(double BottomWidth READ GetBottomWidth WRITE SetBottomWidth)
    Q_PROPERTY(double Y2 READ GetY2 WRITE SetY2)
    Q_PROPERTY(bool XFlip READ GetXFlip WRITE SetXFlip)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(ElementBrush *BackBrush READ GetBackBrush WRITE SetBackBrush)
    Q_PROPERTY(QString WaterBrushFile READ GetWaterBrushFile WRITE SetWaterBrushFile)

public:
    explicit TFlake(QWidget *parent = nullptr);

    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementBrush *GetWaterBrush() const { return m_waterBrush; }
    void SetWaterBrush(ElementBrush *brush);
    double GetWaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double level);
    double GetX2() const { return m_x2; }
    void SetX2(double value);
    double GetBottomWidth() const { return m_bottomWidth; }
    void SetBottomWidth(double value);
    double GetY2() const { return m_y2; }
    void SetY2(double value);
    bool GetXFlip() const { return m_xFlip; }
    void SetXFlip(bool xFlip);
    bool GetTransparent() const { return IsSurfaceTransparent(); }
    void SetTransparent(bool transparent) { SetSurfaceTransparent(transparent); }
    ElementBrush *GetBackBrush() const { return m_backBrush; }
    void SetBackBrush(ElementBrush *brush);
    QString GetWaterBrushFile() const { return m_waterBrushFile; }
    // Loads the named bitmap as the liquid's fill pattern; a file that cannot be loaded
    // beeps and leaves the fill as it was. An empty name goes back to the plain brush.
    void SetWaterBrushFile(const QString &fileName);

    // Outlines in percent, y upward from the bottom.
    QList<QPointF> BodyOutline() const;
    QList<QPointF> LiquidOutline() const;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    void SetValue(double &stored, double value);
    PercentFrame Frame() const;
    QPolygon LiquidPolygon(const PercentFrame &frame) const;
    QRegion LevelChange(const QPolygon &before, const QPolygon &after) const;
    static QLine SlopeEdge(const QPolygon &liquid);
    void DrawLiquid(ElementCanvas &canvas, const PercentFrame &frame) const;

    ElementPen *m_pen;
    ElementBrush *m_waterBrush;
    double m_waterLevel = 10;
    double m_x2 = 70;
    double m_bottomWidth = 50;
    double m_y2 = 90;
    bool m_xFlip = false;
    ElementBrush *m_backBrush;
    QString m_waterBrushFile;
    QPixmap m_pattern;
};
