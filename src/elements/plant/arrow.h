// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementstrings.h"
#include "elements/core/graphicelement.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QStringList>

class ElementCanvas;

// A pipe of the diagram: a straight line centred in the element, 2R long along the
// larger side, pointing at Angle (counter-clockwise from right), with an arrowhead of
// EdgeLength and EdgeAngle at its tip, in Color and ArrowWidth. Pipes chain through
// NextArrow and may carry bubbles (BubbleList positions along the line) that
// BubbleStep moves from one arrow of a chain to the next.
class TArrow : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)
    Q_PROPERTY(double Angle READ GetAngle WRITE SetAngle)
    Q_PROPERTY(int Color READ GetColor WRITE SetColor)
    Q_PROPERTY(int ArrowWidth READ GetArrowWidth WRITE SetArrowWidth)
    Q_PROPERTY(int EdgeLength READ GetEdgeLength WRITE SetEdgeLength)
    Q_PROPERTY(int EdgeAngle READ GetEdgeAngle WRITE SetEdgeAngle)
    Q_PROPERTY(int BubbleLen READ GetBubbleLen WRITE SetBubbleLen)
    Q_PROPERTY(double BubbleSpeed READ GetBubbleSpeed WRITE SetBubbleSpeed)
    Q_PROPERTY(int BubbleInterval READ GetBubbleInterval WRITE SetBubbleInterval)
    Q_PROPERTY(int BubbleColor READ GetBubbleColor WRITE SetBubbleColor)
    Q_PROPERTY(ElementStrings *BubbleList READ GetBubbleList WRITE SetBubbleList)
    Q_PROPERTY(TArrow *NextArrow READ GetNextArrow WRITE SetNextArrow)
    Q_PROPERTY(bool BubbleSource READ GetBubbleSource WRITE SetBubbleSource)

public:
    // More bubbles than this cover any pipe all the same; a source whose bubbles do not
    // move on (a speed of 0 or less) stops adding them there.
    static constexpr int kMaxBubbles = 1000;

    // Where the arrow lies in a control of a given size.
    struct Shape
    {
        double radius = 0;   // R: half the length of the arrow
        QPoint start;        // S
        QPoint shaftEnd;     // E: where the shaft meets the head
        QPoint tip;
        QPoint base1;   // corners of the head's base
        QPoint base2;
    };
    static Shape ComputeShape(int width, int height, double angle, int edgeLength, int edgeAngle);

    explicit TArrow(QWidget *parent = nullptr);

    double GetAngle() const { return m_angle; }
    void SetAngle(double angle);
    int GetColor() const { return m_color; }
    void SetColor(int color);
    int GetArrowWidth() const { return m_arrowWidth; }
    void SetArrowWidth(int width);
    int GetEdgeLength() const { return m_edgeLength; }
    void SetEdgeLength(int length);
    int GetEdgeAngle() const { return m_edgeAngle; }
    void SetEdgeAngle(int angle);
    int GetBubbleLen() const { return m_bubbleLen; }
    void SetBubbleLen(int length) { m_bubbleLen = length; }
    double GetBubbleSpeed() const { return m_bubbleSpeed; }
    void SetBubbleSpeed(double speed) { m_bubbleSpeed = speed; }
    int GetBubbleInterval() const { return m_bubbleInterval; }
    void SetBubbleInterval(int interval) { m_bubbleInterval = interval; }
    int GetBubbleColor() const { return m_bubbleColor; }
    void SetBubbleColor(int color) { m_bubbleColor = color; }
    ElementStrings *GetBubbleList() const { return m_bubbleList; }
    void SetBubbleList(ElementStrings *list);
    TArrow *GetNextArrow() const { return m_nextArrow; }
    void SetNextArrow(TArrow *next) { m_nextArrow = next; }
    bool GetBubbleSource() const { return m_bubbleSource; }
    void SetBubbleSource(bool source) { m_bubbleSource = source; }

    Shape CurrentShape() const;
    // Moves the bubbles of the chain that starts here by one step.
    void BubbleStep(bool fromChain = false);

    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void Draw(QPainter &painter) const override;

private:
    // Everything the drawing depends on: while it stays the same, a paint copies the
    // picture drawn before (an arrow over moving equipment is repainted ten times a
    // second, and stroking a wide line costs more than copying it).
    struct PictureKey
    {
        QSize size;
        qreal ratio = 0;
        double angle = 0;
        int color = 0;
        int arrowWidth = 0;
        int edgeLength = 0;
        int edgeAngle = 0;
        int bubbleColor = 0;
        int bubbleLen = 0;
        QStringList bubbles;
        bool operator==(const PictureKey &) const = default;
    };
    PictureKey CurrentPictureKey() const;

    void DrawShaft(ElementCanvas &canvas, const Shape &shape) const;
    void PaintBuuble(ElementCanvas &canvas, const Shape &shape) const;
    void DrawHead(ElementCanvas &canvas, const Shape &shape) const;
    QRect BubbleTrack(const Shape &shape) const;
    QList<double> BubblePositions() const;
    void SetBubblePositions(const QList<double> &positions);
    void AppendBubble(double position);

    double m_angle = 0;
    int m_color;
    int m_arrowWidth = 3;
    int m_edgeLength = 5;
    int m_edgeAngle = 60;
    int m_bubbleLen = 3;
    double m_bubbleSpeed = 2.0;
    int m_bubbleInterval = 5;
    int m_bubbleColor;
    ElementStrings *m_bubbleList;
    QPointer<TArrow> m_nextArrow;
    bool m_bubbleSource = false;
    bool m_stepping = false;
    QPixmap m_picture;   // the drawing on a transparent ground, for m_pictureKey
    PictureKey m_pictureKey;
};
