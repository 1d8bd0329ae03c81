// SPDX-License-Identifier: MIT
#pragma once

#include <QLine>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygon>

#include <optional>

// The belt loop of the scoop conveyor: two pulleys in virtual coordinates (x to the
// right, y upward), the two belt runs on their common tangents, and carriers spaced
// evenly along the loop and shifted by the phase Position (percent of the loop). Maps
// virtual points onto the element, scaled to fit and mirrored when asked. The loop runs
// from pulley 1 to pulley 2 on the A run, round pulley 2, back on the B run and round
// pulley 1.
class ConveyorLoop
{
public:
    // Carriers and spokes beyond this many make a solid band all the same; the cap keeps
    // an absurd count from stalling the paint.
    static constexpr int kMaxLines = 1000;

    struct Shape
    {
        double VirtW = 50;
        double VirtH = 60;
        double X1 = 15;
        double Y1 = 15;
        double X2 = 35;
        double Y2 = 45;
        double R = 5;
        int ScoopCount = 6;
        double Position = 0;
    };

    // Place of a carrier on the loop (virtual) and the angle of its axis in radians.
    struct Carrier
    {
        QPointF place;
        double angle = 0;
    };

    ConveyorLoop(const Shape &shape, int width, int height, bool xFlip);

    double Scale() const { return m_scale; }
    double Length() const { return m_length; }   // the whole loop
    int CarrierCount() const { return m_carrierCount; }
    double Pitch() const { return m_pitch; }   // 0 without carriers
    double Shift() const { return m_shift; }
    QPointF A1() const { return m_a1; }
    QPointF A2() const { return m_a2; }
    QPointF B1() const { return m_b1; }
    QPointF B2() const { return m_b2; }

    int XtoS(double x) const;
    int YtoS(double y) const;
    QPoint ToScreen(QPointF point) const;

    // Loop position of carrier i, brought into 0 .. Length (negative stays negative).
    double CarrierPosition(int index) const;
    // The carrier at a loop position; none for a position off the loop.
    std::optional<Carrier> CarrierAt(double s) const;

    // Corners of the screen rectangle bounding a circle given in virtual units.
    QPair<QPoint, QPoint> CircleCorners(QPointF centre, double radius) const;
    // The spokes of one pulley from hub radius to rim, turned with the belt (at most
    // kMaxLines of them).
    QList<QLine> Spokes(QPointF centre, int count, double hubRadius) const;
    // Scoop of depth rk hung lh from the attachment along the carrier's axis, on the
    // screen: the two base points, then the four points of its outline and the point
    // under its mouth, in the order Ba, C0, C1, C2, C3, Bb, C4.
    QList<QPoint> ScoopPoints(const Carrier &carrier, double rk, double lh) const;
    // A heap of coal of size rk standing on the belt at a screen attachment point.
    QPolygon Heap(QPoint attachment, double rk) const;

private:
    Shape m_shape;
    int m_width;
    int m_height;
    bool m_xFlip;
    double m_scale = 0;
    double m_beltLength = 0;
    QPointF m_unit;   // along the A run, from pulley 1 to pulley 2
    double m_alpha = 0;
    double m_length = 0;
    double m_shift = 0;
    double m_pitch = 0;
    int m_carrierCount = 0;
    QPointF m_a1, m_a2, m_b1, m_b2;
    double m_s1 = 0, m_s2 = 0, m_s3 = 0;
};
