// SPDX-License-Identifier: MIT
#pragma once

#include "conveyorloop.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"
#include "elements/core/shapestamps.h"

#include <QPixmap>

class ElementCanvas;

// Moving belt conveyor in side view, in a virtual space of VirtW x VirtH scaled to the
// element: two pulleys of radius R at (X1, Y1) and (X2, Y2) with hubs (IntR) and
// BladeCount spokes, the two belt runs, and ScoopCount carriers along the loop, drawn
// as scoops (ShowScoops) and/or heaps of coal of size Rk on the upper run (ShowCoal,
// CoalColor or the CoalBitmap pattern). Position (percent of the loop) moves carriers
// and spokes; XFlip mirrors the picture.
class TAniTrans : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementPen *IntPen READ GetIntPen WRITE SetIntPen)
    Q_PROPERTY(ElementBrush *IntBrush READ GetIntBrush WRITE SetIntBrush)
    Q_PROPERTY(double VirtH READ GetVirtH WRITE SetVirtH)
    Q_PROPERTY(double VirtW READ GetVirtW WRITE SetVirtW)
    Q_PROPERTY(double X1 READ GetX1 WRITE SetX1)
    Q_PROPERTY(double Y1 READ GetY1 WRITE SetY1)
    Q_PROPERTY(double X2 READ GetX2 WRITE SetX2)
    Q_PROPERTY(double Y2 READ GetY2 WRITE SetY2)
    Q_PROPERTY(double R READ GetR WRITE SetR)
    Q_PROPERTY(double IntR READ GetIntR WRITE SetIntR)
    Q_PROPERTY(double Rk READ GetRk WRITE SetRk)
    Q_PROPERTY(int ScoopCount READ GetScoopCount WRITE SetScoopCount)
    Q_PROPERTY(double ScoopLH READ GetScoopLH WRITE SetScoopLH)
    Q_PROPERTY(double Position READ GetPosition WRITE SetPosition)
    Q_PROPERTY(ElementPen *ScoopPen READ GetScoopPen WRITE SetScoopPen)
    Q_PROPERTY(int BackColor READ GetBackColor WRITE SetBackColor)
    Q_PROPERTY(bool ShowScoops READ GetShowScoops WRITE SetShowScoops)
    Q_PROPERTY(bool ShowCoal READ GetShowCoal WRITE SetShowCoal)
    Q_PROPERTY(QPixmap CoalBitmap READ GetCoalBitmap WRITE SetCoalBitmap)
    Q_PROPERTY(int CoalColor READ GetCoalColor WRITE SetCoalColor)
    Q_PROPERTY(int BladeCount READ GetBladeCount WRITE SetBladeCount)
    Q_PROPERTY(ElementPen *BladePen READ GetBladePen WRITE SetBladePen)
    Q_PROPERTY(double CoalMin READ GetCoalMin WRITE SetCoalMin)
    Q_PROPERTY(double CoalMax READ GetCoalMax WRITE SetCoalMax)
    Q_PROPERTY(bool XFlip READ GetXFlip WRITE SetXFlip)

public:
    // Creates every pen and brush that the properties expose, with the element as their parent,
    // and sizes the element to 100 x 100.
    explicit TAniTrans(QWidget *parent = nullptr);

    ElementBrush *GetBrush() const { return m_brush; }
    // Each pen and brush setter copies the given object's settings into the element's own object;
    // a null pointer or the element's own object is ignored, and the pointer passed in is not
    // stored.
    void SetBrush(ElementBrush *brush);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementPen *GetIntPen() const { return m_intPen; }
    void SetIntPen(ElementPen *pen);
    ElementBrush *GetIntBrush() const { return m_intBrush; }
    void SetIntBrush(ElementBrush *brush);
    double GetVirtH() const { return m_shape.VirtH; }
    void SetVirtH(double value);
    double GetVirtW() const { return m_shape.VirtW; }
    void SetVirtW(double value);
    double GetX1() const { return m_shape.X1; }
    void SetX1(double value);
    double GetY1() const { return m_shape.Y1; }
    void SetY1(double value);
    double GetX2() const { return m_shape.X2; }
    void SetX2(double value);
    double GetY2() const { return m_shape.Y2; }
    void SetY2(double value);
    double GetR() const { return m_shape.R; }
    void SetR(double value);
    double GetIntR() const { return m_intR; }
    void SetIntR(double value);
    double GetRk() const { return m_rk; }
    void SetRk(double value);
    int GetScoopCount() const { return m_shape.ScoopCount; }
    void SetScoopCount(int count);
    double GetScoopLH() const { return m_scoopLH; }
    void SetScoopLH(double value);
    // Unlike the other value setters, which call UpdateChanges on a change, Position only
    // schedules a repaint. The picture of the ground and the pulleys stays the same as the belt
    // runs, and the spokes and carriers are drawn in the overlay.
    double GetPosition() const { return m_shape.Position; }
    void SetPosition(double value);
    ElementPen *GetScoopPen() const { return m_scoopPen; }
    void SetScoopPen(ElementPen *pen);
    int GetBackColor() const { return m_backColor; }
    void SetBackColor(int color);
    bool GetShowScoops() const { return m_showScoops; }
    void SetShowScoops(bool show);
    bool GetShowCoal() const { return m_showCoal; }
    void SetShowCoal(bool show);
    QPixmap GetCoalBitmap() const { return m_coalBitmap; }
    // Stores the bitmap and calls UpdateChanges without an equality test. A bitmap wider and
    // taller than one pixel replaces CoalColor as the fill of the heaps, and those heaps are then
    // drawn in place rather than stamped.
    void SetCoalBitmap(const QPixmap &bitmap);
    int GetCoalColor() const { return m_coalColor; }
    void SetCoalColor(int color);
    int GetBladeCount() const { return m_bladeCount; }
    void SetBladeCount(int count);
    ElementPen *GetBladePen() const { return m_bladePen; }
    void SetBladePen(ElementPen *pen);
    double GetCoalMin() const { return m_coalMin; }
    void SetCoalMin(double value);
    double GetCoalMax() const { return m_coalMax; }
    void SetCoalMax(double value);
    bool GetXFlip() const { return m_xFlip; }
    void SetXFlip(bool xFlip);

    // The belt loop at the element's present size and phase.
    ConveyorLoop Loop() const;

protected:
    void DrawPicture(QPainter &painter) const override;
    void DrawOverlay(QPainter &painter) const override;

private:
    // Stores a value and calls UpdateChanges only when it differs from the stored one, so
    // assigning an equal value causes no redraw.
    template <class Value>
    void SetValue(Value &stored, Value value);
    void DrawPulleys(ElementCanvas &canvas, const ConveyorLoop &loop) const;
    void DrawSpokes(ElementCanvas &canvas, const ConveyorLoop &loop) const;
    void DrawCarrier(ElementCanvas &canvas, const ConveyorLoop &loop, const ConveyorLoop::Carrier &carrier) const;
    void DrawDot(ElementCanvas &canvas, QPoint attachment) const;
    void DrawCoal(ElementCanvas &canvas, const QPolygon &coal) const;
    void SetCoalLook(ElementCanvas &canvas) const;
    bool HasCoalPattern() const;

    ElementBrush *m_brush;
    ElementPen *m_pen;
    ElementPen *m_intPen;
    ElementBrush *m_intBrush;
    // Holds the pulley centres, the radius R, the virtual size, the carrier count and Position.
    // Loop() builds a new ConveyorLoop from it at each call, using the present width, height and
    // XFlip.
    ConveyorLoop::Shape m_shape;
    double m_intR = 3;
    // Rk sizes both the coal heaps (Heap) and the scoops (ScoopPoints); ScoopLH is passed only to
    // ScoopPoints.
    double m_rk = 3;
    double m_scoopLH = 2;
    ElementPen *m_scoopPen;
    int m_backColor;
    // With scoops off, a loaded carrier is drawn as a coal heap. An unloaded carrier is drawn as a
    // dot only when ShowCoal is clear, and is not drawn at all when ShowCoal is set. With scoops
    // on, every carrier gets a dot and an outline, and the outline is filled with coal when the
    // carrier is loaded.
    bool m_showScoops = false;
    bool m_showCoal = false;
    QPixmap m_coalBitmap;
    int m_coalColor;
    // A count of zero or less draws no spokes and skips their stamps.
    int m_bladeCount = 0;
    ElementPen *m_bladePen;
    // These are mutable because the const draw methods fill them. The spokes and the plain-colour
    // coal heaps keep separate stores, each with its own byte budget.
    mutable ShapeStamps m_spokeStamps;
    mutable ShapeStamps m_coalStamps;
    double m_coalMin = 0;
    double m_coalMax = 0.5;
    bool m_xFlip = false;
};
