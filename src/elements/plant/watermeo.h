// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/graphicelement.h"

#include <QList>

class ElementCanvas;

// An actuator position gauge: a bar from Min to Max split at Position into the part up
// to the position (WaterBrush, from the top or the left) and the rest (Brush), with
// ScaleH long ticks every ScaleStep on one side and a pointer arrow in ArrowColor at
// the split; InvertScale puts ticks and pointer on the other side, VerticalFlag makes
// the bar run from top to bottom.
class TWaterMEO : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(ElementBrush *WaterBrush READ GetWaterBrush WRITE SetWaterBrush)
    Q_PROPERTY(double Min READ GetMin WRITE SetMin)
    Q_PROPERTY(double Max READ GetMax WRITE SetMax)
    Q_PROPERTY(double ScaleStep READ GetScaleStep WRITE SetScaleStep)
    Q_PROPERTY(int ArrowColor READ GetArrowColor WRITE SetArrowColor)
    Q_PROPERTY(ElementPen *ScalePen READ GetScalePen WRITE SetScalePen)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(double Position READ GetPosition WRITE SetPosition)
    Q_PROPERTY(int ScaleH READ GetScaleH WRITE SetScaleH)
    Q_PROPERTY(bool InvertScale READ GetInvertScale WRITE SetInvertScale)
    Q_PROPERTY(int EdgeLength READ GetEdgeLength WRITE SetEdgeLength)
    Q_PROPERTY(int ArrowWidth READ GetArrowWidth WRITE SetArrowWidth)
    Q_PROPERTY(int EdgeAngle READ GetEdgeAngle WRITE SetEdgeAngle)
    Q_PROPERTY(bool VerticalFlag READ GetVerticalFlag WRITE SetVerticalFlag)
    Q_PROPERTY(double MeoLength READ GetMeoLength)

public:
    explicit TWaterMEO(QWidget *parent = nullptr);

    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    ElementBrush *GetWaterBrush() const { return m_waterBrush; }
    void SetWaterBrush(ElementBrush *brush);
    double GetMin() const { return m_min; }
    void SetMin(double min);
    double GetMax() const { return m_max; }
    void SetMax(double max);
    double GetScaleStep() const { return m_scaleStep; }
    void SetScaleStep(double step);
    int GetArrowColor() const { return m_arrowColor; }
    void SetArrowColor(int color);
    ElementPen *GetScalePen() const { return m_scalePen; }
    void SetScalePen(ElementPen *pen);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    double GetPosition() const { return m_position; }
    void SetPosition(double position);
    int GetScaleH() const { return m_scaleH; }
    void SetScaleH(int length);
    bool GetInvertScale() const { return m_invertScale; }
    void SetInvertScale(bool invert);
    int GetEdgeLength() const { return m_edgeLength; }
    void SetEdgeLength(int length);
    int GetArrowWidth() const { return m_arrowWidth; }
    void SetArrowWidth(int width);
    int GetEdgeAngle() const { return m_edgeAngle; }
    void SetEdgeAngle(int angle);
    bool GetVerticalFlag() const { return m_verticalFlag; }
    void SetVerticalFlag(bool vertical);
    double GetMeoLength() const { return PosToScreen(m_position); }

    // Pixels along the bar from its origin to the value; 0 when Max equals Min.
    double PosToScreen(double value) const;
    // Pixel offsets of the ticks: the inner scale values Min + k * ScaleStep below Max.
    QList<int> TickOffsets() const;

protected:
    void Draw(QPainter &painter) const override;

private:
    void DrawVerticalBar(ElementCanvas &canvas) const;
    void DrawHorizontalBar(ElementCanvas &canvas) const;
    void DrawVerticalPointer(ElementCanvas &canvas) const;
    void DrawHorizontalPointer(ElementCanvas &canvas) const;
    // Half the width of the pointer head's base.
    double HeadHalfBase() const;
    // Where the position puts the split between the two parts of the bar and the two
    // ends of the pointer head's base, in pixels along the bar: all the picture takes
    // from the position.
    struct PositionPixels
    {
        int split;
        int headLow;
        int headHigh;
        bool operator==(const PositionPixels &) const = default;
    };
    PositionPixels Pixels() const;

    ElementBrush *m_brush;
    ElementBrush *m_waterBrush;
    double m_min = 0;
    double m_max = 100;
    double m_scaleStep = 10;
    int m_arrowColor = 0;
    ElementPen *m_scalePen;
    ElementPen *m_pen;
    double m_position = 20;
    int m_scaleH = 20;
    bool m_invertScale = false;
    int m_edgeLength = 5;
    int m_arrowWidth = 2;
    int m_edgeAngle = 60;
    bool m_verticalFlag = false;
};
