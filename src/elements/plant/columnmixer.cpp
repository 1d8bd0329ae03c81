// SPDX-License-Identifier: MIT
#include "columnmixer.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"
#include "elements/core/pixelmath.h"
#include "percentframe.h"

#include <QPainter>

// The brushes and pen are owned by the element through Own; drawing reads them on each paint.
TColumnMixer::TColumnMixer(QWidget *parent)
    : TPanelElement(parent)
    , m_backBrush(Own(new ElementBrush(ColorValues::clBlack, this)))
    , m_waterBrush(Own(new ElementBrush(ColorValues::clYellow, this)))
    , m_pen(Own(new ElementPen(ColorValues::clRed, 1, this)))
    , m_coalColor(ColorValues::clBlack)
    , m_rockColor(ColorValues::clSilver)
{
    resize(185, 41);
}

void TColumnMixer::SetBackBrush(ElementBrush *brush)
{
    if (brush && brush != m_backBrush)
        m_backBrush->Assign(*brush);
}

void TColumnMixer::SetWaterBrush(ElementBrush *brush)
{
    if (brush && brush != m_waterBrush)
        m_waterBrush->Assign(*brush);
}

void TColumnMixer::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

// With a pointer to a member of ColumnVessel, every geometry setter shares one compare, store and
// repaint. An equal value returns without repainting.
void TColumnMixer::SetVesselValue(double ColumnVessel::*field, double value)
{
    if (m_vessel.*field == value)
        return;
    m_vessel.*field = value;
    UpdateChanges();
}

void TColumnMixer::SetFlakeTop(double value)
{
    SetVesselValue(&ColumnVessel::FlakeTop, value);
}

void TColumnMixer::SetFlakeBottom(double value)
{
    SetVesselValue(&ColumnVessel::FlakeBottom, value);
}

void TColumnMixer::SetConusTop(double value)
{
    SetVesselValue(&ColumnVessel::ConusTop, value);
}

void TColumnMixer::SetNeckTop(double value)
{
    SetVesselValue(&ColumnVessel::NeckTop, value);
}

void TColumnMixer::SetFlakeWidth(double value)
{
    if (m_flakeWidth == value)
        return;
    m_flakeWidth = value;
    UpdateChanges();
}

void TColumnMixer::SetConusWidth(double value)
{
    SetVesselValue(&ColumnVessel::ConusWidth, value);
}

void TColumnMixer::SetXFlip(bool xFlip)
{
    if (m_xFlip == xFlip)
        return;
    m_xFlip = xFlip;
    UpdateChanges();
}

void TColumnMixer::SetConusLeft(double value)
{
    SetVesselValue(&ColumnVessel::ConusLeft, value);
}

void TColumnMixer::SetNeckWidth(double value)
{
    SetVesselValue(&ColumnVessel::NeckWidth, value);
}

void TColumnMixer::SetWaterLevel(double level)
{
    if (m_waterLevel == level)
        return;
    // A level above FlakeTop is stored as FlakeTop; with FlakeTop 80, a level of 95 becomes 80.
    // Note that the early return compares the value as given.
    m_waterLevel = level > m_vessel.FlakeTop ? m_vessel.FlakeTop : level;
    UpdateChanges();
}

void TColumnMixer::SetFCoalColor(int color)
{
    if (m_coalColor == color)
        return;
    m_coalColor = color;
    UpdateChanges();
}

void TColumnMixer::SetRockColor(int color)
{
    if (m_rockColor == color)
        return;
    m_rockColor = color;
    UpdateChanges();
}

bool TColumnMixer::AddBall(const TRockBall *ball)
{
    // A null ball or a list already at kMaxBalls is refused with false. The ball is copied into
    // the list, and only its rectangle, grown by one pixel, is repainted.
    if (!ball || m_balls.size() >= std::size_t(kMaxBalls))
        return false;
    m_balls.push_back(*ball);
    update(BallCorners(Frame(), *ball).normalized().adjusted(-1, -1, 1, 1));
    return true;
}

bool TColumnMixer::DeleteBall(int index)
{
    if (index < 0 || index >= BallCount())
        return false;
    // The area is taken before the erase, while the ball is still there to measure.
    update(BallCorners(Frame(), m_balls[size_t(index)]).normalized().adjusted(-1, -1, 1, 1));
    m_balls.erase(m_balls.begin() + index);
    return true;
}

bool TColumnMixer::NextStep()
{
    // The old area must be taken before stepping; the union below then repaints both where lumps
    // were and where they are. Step returning false drops that lump.
    const QRect before = LumpArea();
    // A lump that leaves takes its place in the list with it, so the next lump moves
    // up to the same index and is still advanced in this step.
    for (int i = 0; i < BallCount();) {
        if (m_motion.Step(m_balls[size_t(i)], m_vessel, m_waterLevel))
            ++i;
        else
            m_balls.erase(m_balls.begin() + i);
    }
    // One rectangle about the lumps' old and new places: the cached vessel under it is
    // then copied in one block, where a region of many small rectangles would go
    // through the raster engine's span-by-span path.
    update(before | LumpArea());
    return true;
}

QRect TColumnMixer::LumpArea() const
{
    const PercentFrame frame = Frame();
    // A null QRect joined with a rectangle gives that rectangle, so an empty list yields an empty
    // area and no repaint.
    QRect area;
    for (const TRockBall &ball : m_balls)
        area |= BallCorners(frame, ball).normalized().adjusted(-1, -1, 1, 1);
    return area;
}

PercentFrame TColumnMixer::Frame() const
{
    // The frame is rebuilt from the present size, flip and pen width on each call, so resizing or
    // a new pen width moves lumps and vessel together.
    return PercentFrame(width(), height(), m_xFlip, m_pen->GetWidth());
}

void TColumnMixer::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    const PercentFrame frame = Frame();
    // Drawing order matters: background first, then the body in the back brush and pen, then the
    // liquid over it, then the cross lines on top.
    canvas.SetBrush(GetColor());
    canvas.FillRect(0, 0, width(), height());
    canvas.SetBrush(*m_backBrush);
    canvas.SetPen(*m_pen);
    canvas.Polygon(frame.Polygon(m_vessel.BodyOutline()));
    DrawLiquid(canvas, frame);
    DrawCrossLines(canvas, frame);
}

// The lumps move at every step: drawn over the cached vessel, which they never change.
void TColumnMixer::DrawOverlay(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    DrawBalls(canvas, Frame());
}

void TColumnMixer::DrawLiquid(ElementCanvas &canvas, const PercentFrame &frame) const
{
    const QList<QPointF> outline = m_vessel.LiquidOutline(m_waterLevel);
    // An empty outline means no liquid to show, so nothing is filled.
    if (outline.isEmpty())
        return;
    canvas.SetBrush(*m_waterBrush);
    // Liquid only in the neck is filled as a rectangle from the neck's left edge at the level down
    // to its right edge at level 0.
    if (m_vessel.LiquidInNeckOnly(m_waterLevel)) {
        // The neck rectangle: its top-left and bottom-right corners.
        const QPoint topLeft = frame.Point(m_vessel.NeckLeft(), m_waterLevel);
        const QPoint bottomRight = frame.Point(m_vessel.NeckRight(), 0);
        canvas.FillRect(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
    } else {
        canvas.Polygon(frame.Polygon(outline));
    }
}

void TColumnMixer::DrawCrossLines(ElementCanvas &canvas, const PercentFrame &frame) const
{
    for (const QLineF &line : m_vessel.CrossLines())
        canvas.Line(frame.Point(line.x1(), line.y1()), frame.Point(line.x2(), line.y2()));
}

// Each lump is copied from a stamp of its size and colours: drawing an ellipse costs the
// painter several times what copying its few pixels does.
void TColumnMixer::DrawBalls(ElementCanvas &canvas, const PercentFrame &frame) const
{
    for (const TRockBall &ball : m_balls) {
        const QRect corners = BallCorners(frame, ball);
        const LumpLook look = LookOf(ball.Kind);
        const LumpShape shape{corners.width(), corners.height(), look.pen, look.brush};
        // Stamps are named by size, pen and brush, so lumps that look alike share one; the
        // callback gives the drawing used to make a stamp.
        m_lumpStamps.Paint(canvas, corners.normalized(), ShapeStamps::NameOf(&shape, 1), [&](ElementCanvas &target) {
            target.SetPen(look.pen, 1);
            target.SetBrush(look.brush);
            target.Ellipse(corners.left(), corners.top(), corners.right(), corners.bottom());
        });
    }
}

TColumnMixer::LumpLook TColumnMixer::LookOf(std::int32_t kind) const
{
    switch (kind) {
    case TRockBall::Coal:
        return {m_coalColor, m_coalColor};
    case TRockBall::Rock:
        return {m_rockColor, m_rockColor};
    default:
        // An unknown kind is drawn with an aqua pen and a red brush.
        return {ColorValues::clAqua, ColorValues::clRed};
    }
}

QRect TColumnMixer::BallCorners(const PercentFrame &frame, const TRockBall &ball) const
{
    const double cx = frame.SX(ball.X);
    const double cy = frame.SY(ball.Y);
    // The radius takes the smaller of the width and height shares so the lump stays round.
    // Example: 185 by 41 with R 5 gives min(9.25, 2.05) = 2.05 pixels.
    const double rho = std::min(width() * ball.R * 0.01, height() * ball.R * 0.01);
    return QRect(QPoint(TruncPixel(cx - rho), TruncPixel(cy - rho)),
                 QPoint(TruncPixel(cx + rho), TruncPixel(cy + rho)));
}
