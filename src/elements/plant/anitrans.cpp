// SPDX-License-Identifier: MIT
#include "anitrans.h"

#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementpen.h"

#include <QPainter>
#include <QVarLengthArray>

#include <numbers>

namespace {
// Radius of the dot that marks where a carrier is fixed to the belt, in pixels.
constexpr int kDotRadius = 3;

void Ellipse(ElementCanvas &canvas, const QPair<QPoint, QPoint> &corners)
{
    canvas.Ellipse(corners.first.x(), corners.first.y(), corners.second.x(), corners.second.y());
}
}

TAniTrans::TAniTrans(QWidget *parent)
    : TPanelElement(parent)
    , m_brush(Own(new ElementBrush(ColorValues::clYellow, this)))
    , m_pen(Own(new ElementPen(ColorValues::clRed, 1, this)))
    , m_intPen(Own(new ElementPen(ColorValues::clBlue, 1, this)))
    , m_intBrush(Own(new ElementBrush(ColorValues::clCream, this)))
    , m_scoopPen(Own(new ElementPen(ColorValues::clSilver, 1, this)))
    , m_backColor(ColorValues::clBlack)
    , m_coalColor(ColorValues::clTeal)
    , m_bladePen(Own(new ElementPen(ColorValues::clSilver, 1, this)))
{
    resize(100, 100);
}

template <class Value>
void TAniTrans::SetValue(Value &stored, Value value)
{
    if (stored == value)
        return;
    stored = value;
    UpdateChanges();
}

void TAniTrans::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TAniTrans::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TAniTrans::SetIntPen(ElementPen *pen)
{
    if (pen && pen != m_intPen)
        m_intPen->Assign(*pen);
}

void TAniTrans::SetIntBrush(ElementBrush *brush)
{
    if (brush && brush != m_intBrush)
        m_intBrush->Assign(*brush);
}

void TAniTrans::SetVirtH(double value)
{
    SetValue(m_shape.VirtH, value);
}
void TAniTrans::SetVirtW(double value)
{
    SetValue(m_shape.VirtW, value);
}
void TAniTrans::SetX1(double value)
{
    SetValue(m_shape.X1, value);
}
void TAniTrans::SetY1(double value)
{
    SetValue(m_shape.Y1, value);
}
void TAniTrans::SetX2(double value)
{
    SetValue(m_shape.X2, value);
}
void TAniTrans::SetY2(double value)
{
    SetValue(m_shape.Y2, value);
}
void TAniTrans::SetR(double value)
{
    SetValue(m_shape.R, value);
}
void TAniTrans::SetIntR(double value)
{
    SetValue(m_intR, value);
}
void TAniTrans::SetRk(double value)
{
    SetValue(m_rk, value);
}
void TAniTrans::SetScoopCount(int count)
{
    SetValue(m_shape.ScoopCount, count);
}
void TAniTrans::SetScoopLH(double value)
{
    SetValue(m_scoopLH, value);
}
void TAniTrans::SetPosition(double value)
{
    if (m_shape.Position == value)
        return;
    m_shape.Position = value;
    update();
}

void TAniTrans::SetScoopPen(ElementPen *pen)
{
    if (pen && pen != m_scoopPen)
        m_scoopPen->Assign(*pen);
}

void TAniTrans::SetBackColor(int color)
{
    SetValue(m_backColor, color);
}
void TAniTrans::SetShowScoops(bool show)
{
    SetValue(m_showScoops, show);
}
void TAniTrans::SetShowCoal(bool show)
{
    SetValue(m_showCoal, show);
}

void TAniTrans::SetCoalBitmap(const QPixmap &bitmap)
{
    m_coalBitmap = bitmap;
    UpdateChanges();
}

void TAniTrans::SetCoalColor(int color)
{
    SetValue(m_coalColor, color);
}
void TAniTrans::SetBladeCount(int count)
{
    SetValue(m_bladeCount, count);
}

void TAniTrans::SetBladePen(ElementPen *pen)
{
    if (pen && pen != m_bladePen)
        m_bladePen->Assign(*pen);
}

void TAniTrans::SetCoalMin(double value)
{
    SetValue(m_coalMin, value);
}
void TAniTrans::SetCoalMax(double value)
{
    SetValue(m_coalMax, value);
}
void TAniTrans::SetXFlip(bool xFlip)
{
    SetValue(m_xFlip, xFlip);
}

ConveyorLoop TAniTrans::Loop() const
{
    return ConveyorLoop(m_shape, width(), height(), m_xFlip);
}

// The ground and the pulleys with their hubs: all that stays as the belt runs.
void TAniTrans::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetBrush(m_backColor);
    canvas.FillRect(0, 0, width(), height());
    DrawPulleys(canvas, Loop());
}

// The spokes, the belt over them and the carriers on it, drawn over the copied picture
// at every paint.
void TAniTrans::DrawOverlay(QPainter &painter) const
{
    const ConveyorLoop loop = Loop();
    ElementCanvas canvas(painter);
    // The carriers' dots are filled with the brush the hubs were drawn with.
    canvas.SetBrush(*m_intBrush);
    DrawSpokes(canvas, loop);
    canvas.SetPen(*m_pen);
    canvas.Line(loop.ToScreen(loop.A1()), loop.ToScreen(loop.A2()));
    canvas.Line(loop.ToScreen(loop.B2()), loop.ToScreen(loop.B1()));
    if (loop.Pitch() <= 0)
        return;
    for (int i = 0; i < loop.CarrierCount(); ++i) {
        if (const auto carrier = loop.CarrierAt(loop.CarrierPosition(i)))
            DrawCarrier(canvas, loop, *carrier);
    }
}

void TAniTrans::DrawPulleys(ElementCanvas &canvas, const ConveyorLoop &loop) const
{
    const QPointF pulleys[] = {{m_shape.X1, m_shape.Y1}, {m_shape.X2, m_shape.Y2}};
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    for (const QPointF &centre : pulleys)
        Ellipse(canvas, loop.CircleCorners(centre, m_shape.R));
    canvas.SetPen(*m_intPen);
    canvas.SetBrush(*m_intBrush);
    for (const QPointF &centre : pulleys)
        Ellipse(canvas, loop.CircleCorners(centre, m_intR));
}

// Each pulley's spokes are copied from a stamp of their lines: as the belt runs they take
// a few dozen places, and a stamp costs less than stroking the lines.
void TAniTrans::DrawSpokes(ElementCanvas &canvas, const ConveyorLoop &loop) const
{
    if (m_bladeCount <= 0)
        return;
    for (const QPointF centre : {QPointF(m_shape.X1, m_shape.Y1), QPointF(m_shape.X2, m_shape.Y2)}) {
        const QList<QLine> spokes = loop.Spokes(centre, m_bladeCount, m_intR);
        QRect box;
        for (const QLine &spoke : spokes)
            box |= QRect(spoke.p1(), spoke.p2()).normalized();
        box.adjust(-m_bladePen->GetWidth(), -m_bladePen->GetWidth(), m_bladePen->GetWidth(), m_bladePen->GetWidth());
        QVarLengthArray<int, 64> shape{m_bladePen->GetColor(), m_bladePen->GetWidth(), int(m_bladePen->GetStyle())};
        for (const QLine &spoke : spokes)
            shape << spoke.x1() - box.left() << spoke.y1() - box.top() << spoke.x2() - box.left() << spoke.y2() - box.top();
        m_spokeStamps.Paint(canvas, box, ShapeStamps::NameOf(shape.data(), shape.size()), [&](ElementCanvas &target) {
            target.SetPen(*m_bladePen);
            for (const QLine &spoke : spokes)
                target.Line(spoke.p1(), spoke.p2());
        });
    }
}

void TAniTrans::DrawCarrier(ElementCanvas &canvas, const ConveyorLoop &loop, const ConveyorLoop::Carrier &carrier) const
{
    const QPoint attachment = loop.ToScreen(carrier.place);
    // Coal rides on the upper run and the first third of the turn at pulley 2.
    const bool loaded = m_showCoal && carrier.angle >= std::numbers::pi / 2;
    if (!m_showScoops) {
        if (loaded)
            DrawCoal(canvas, loop.Heap(attachment, m_rk));
        else if (!m_showCoal)
            DrawDot(canvas, attachment);
        return;
    }
    DrawDot(canvas, attachment);
    const QList<QPoint> scoop = loop.ScoopPoints(carrier, m_rk, m_scoopLH);
    // Ba, C0, C1, C2, C3, Bb: from the attachment round the scoop's outline.
    canvas.MoveTo(attachment.x(), attachment.y());
    for (int i = 0; i < 6; ++i)
        canvas.LineTo(scoop[i].x(), scoop[i].y());
    if (loaded)
        DrawCoal(canvas, QPolygon({scoop[1], scoop[2], scoop[3], scoop[4], scoop[6]}));
}

// The dot that marks where a carrier is fixed to the belt.
void TAniTrans::DrawDot(ElementCanvas &canvas, QPoint attachment) const
{
    canvas.SetPen(*m_scoopPen);
    canvas.Ellipse(attachment.x() - kDotRadius, attachment.y() - kDotRadius, attachment.x() + kDotRadius,
                   attachment.y() + kDotRadius);
}

// Coal in the plain colour is copied from a stamp of its outline: the heaps on the
// carriers are a few shapes repeated along the belt. A patterned fill is laid from the
// surface's origin, so it is drawn where it lies. The canvas is left with the coal's pen
// and brush either way, as the dot of a scoop drawn next relies on.
void TAniTrans::DrawCoal(ElementCanvas &canvas, const QPolygon &coal) const
{
    SetCoalLook(canvas);
    if (HasCoalPattern()) {
        canvas.Polygon(coal);
        return;
    }
    const QRect box = coal.boundingRect();
    QVarLengthArray<int, 16> shape{m_coalColor};
    for (const QPoint &point : coal)
        shape << point.x() - box.left() << point.y() - box.top();
    m_coalStamps.Paint(canvas, box, ShapeStamps::NameOf(shape.data(), shape.size()), [&](ElementCanvas &target) {
        SetCoalLook(target);
        target.Polygon(coal);
    });
}

void TAniTrans::SetCoalLook(ElementCanvas &canvas) const
{
    canvas.SetPen(ColorValues::clBlack, 1);
    canvas.SetBrush(m_coalColor);
    if (HasCoalPattern())
        canvas.Painter().setBrush(QBrush(m_coalBitmap));
}

bool TAniTrans::HasCoalPattern() const
{
    return m_coalBitmap.width() > 1 && m_coalBitmap.height() > 1;
}
