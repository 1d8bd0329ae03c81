// SPDX-License-Identifier: MIT
#include "conusbox.h"

#include "common/colorvalues.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>

TConusBox::TConusBox(QWidget *parent)
    : TPanelElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_backColor(ColorValues::clBlack)
    , m_waterColor(ColorValues::clAqua)
{
    // The panel colour is the fill of the vessel's empty part.
    SetColor(ColorValues::clBlack);
    // Default size in pixels; every height and width property scales with it.
    resize(100, 100);
}

// Shared by the plain setters: the element repaints only when StoreChanged reports that the stored
// value differed.
template <class Value>
void TConusBox::SetValue(Value &stored, const Value &value)
{
    if (StoreChanged(stored, value))
        UpdateChanges();
}

void TConusBox::SetBackColor(int value)
{
    SetValue(m_backColor, value);
}
void TConusBox::SetWaterColor(int value)
{
    SetValue(m_waterColor, value);
}
void TConusBox::SetConusH(int value)
{
    SetValue(m_conusH, value);
}
void TConusBox::SetShowTopLine(bool value)
{
    SetValue(m_showTopLine, value);
}
void TConusBox::SetShowConusTop(bool value)
{
    SetValue(m_showConusTop, value);
}
void TConusBox::SetDownW(int value)
{
    SetValue(m_downW, value);
}
void TConusBox::SetWaterH(int value)
{
    SetValue(m_waterH, value);
}
void TConusBox::SetHalfConus(bool value)
{
    SetValue(m_halfConus, value);
}
void TConusBox::SetXFlip(bool value)
{
    SetValue(m_xFlip, value);
}

// Copies the given pen's settings into the owned pen through Assign, so the element keeps its own
// object. A null pen, or its own pen, is ignored.
void TConusBox::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

// With a 100 x 100 element, pen width 1, ConusH 80 and DownW 10: top = 20, hw = 5 and xc = 50.
// That gives (1, 20), (45, 99), (55, 99), (99, 20).
QPolygon TConusBox::Cone() const
{
    const int w = width();
    const int pw = m_pen->GetWidth();
    const int bottom = height() - pw;
    const int top = TruncPixel(height() - CalcYVal(m_conusH));
    const double hw = CalcXVal(m_downW) / 2;
    const double ow = 2 * hw;
    if (!m_halfConus) {
        // w / 2 is integer division, so on an odd width the centre lies half a pixel left of the
        // middle.
        const double xc = w / 2;
        return QPolygon({{pw, top}, {TruncPixel(xc - hw), bottom}, {TruncPixel(xc + hw), bottom}, {w - pw, top}});
    }
    // HalfConus puts the outlet against one wall: the right wall unless XFlip, otherwise the left
    // one.
    if (!m_xFlip)
        return QPolygon({{pw, top}, {TruncPixel(w - ow), bottom}, {w - pw, bottom}, {w - pw, top}});
    return QPolygon({{pw, top}, {pw, bottom}, {TruncPixel(ow), bottom}, {w - pw, top}});
}

QPolygon TConusBox::ConeLiquid() const
{
    const int w = width();
    const int pw = m_pen->GetWidth();
    const int bottom = height() - pw;
    const int surface = TruncPixel(height() - CalcYVal(m_waterH));
    // k is the liquid's share of the cone height. DrawPicture calls this only when ConusH > 0 and
    // WaterH <= ConusH, so k stays within 0 .. 1.
    const double k = double(m_waterH) / m_conusH;
    const double hw = CalcXVal(m_downW) / 2;
    const double ow = 2 * hw;
    if (!m_halfConus) {
        const double xc = w / 2;
        // The half-width grows linearly from hw at the outlet to xc at the cone top. With ConusH
        // 80, WaterH 40, w 100 and DownW 10: hl = 45 * 0.5 + 5 = 27.5, so the surface runs from
        // about x 22.5 to 77.5.
        const double hl = (xc - hw) * k + hw;
        return QPolygon({{TruncPixel(xc - hl), surface},
                         {TruncPixel(xc - hw), bottom},
                         {TruncPixel(xc + hw), bottom},
                         {TruncPixel(xc + hl), surface}});
    }
    const double wl = (w - ow) * k + ow;
    if (!m_xFlip)
        return QPolygon(
            {{TruncPixel(w - wl), surface}, {TruncPixel(w - ow), bottom}, {w - pw, bottom}, {w - pw, surface}});
    return QPolygon({{pw, surface}, {pw, bottom}, {TruncPixel(ow), bottom}, {TruncPixel(wl), surface}});
}

void TConusBox::HideConusTop(ElementCanvas &canvas, int color) const
{
    const int pw = m_pen->GetWidth();
    const double yc = height() - CalcYVal(m_conusH);
    canvas.SetPen(color, 1);
    canvas.SetBrush(color);
    // A band 2 * pw tall is centred on the cone-top line and stops 2 * pw short of each side, so
    // the side walls stay drawn.
    canvas.Rectangle(2 * pw, TruncPixel(yc - pw), width() - 2 * pw, TruncPixel(pw + yc));
}

void TConusBox::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    const int w = width();
    const int pw = m_pen->GetWidth();
    const int surface = TruncPixel(height() - CalcYVal(m_waterH));
    const int coneTop = TruncPixel(height() - CalcYVal(m_conusH));
    canvas.SetPen(*m_pen);
    canvas.SetBrush(m_backColor);
    canvas.FillRect(0, 0, w, height());
    // The liquid stands above the cone top. Its rectangle runs from the surface down to the cone
    // top. The cone is then drawn with the water brush, so it shows full, and its outline covers
    // the rectangle's lower edge.
    if (m_waterH > m_conusH) {
        // At WaterH 100 or more there is no empty space above the surface to paint.
        if (m_waterH < 100) {
            canvas.SetBrush(GetColor());
            canvas.Rectangle(pw, pw, w, surface);
        }
        canvas.SetBrush(m_waterColor);
        canvas.Rectangle(pw, surface, w, coneTop);
        canvas.Polygon(Cone());
        if (!m_showConusTop)
            HideConusTop(canvas, m_waterColor);
    } else {
        canvas.SetBrush(GetColor());
        canvas.Rectangle(pw, 0, w, coneTop);
        canvas.Polygon(Cone());
        if (!m_showConusTop)
            HideConusTop(canvas, GetColor());
        // ConeLiquid is skipped at ConusH 0, which also keeps its division off zero.
        if (m_conusH > 0) {
            canvas.SetBrush(m_waterColor);
            canvas.Polygon(ConeLiquid());
        }
    }
    // Drawn last so the band covers the outline of everything drawn before along the top edge.
    if (!m_showTopLine) {
        canvas.SetPen(m_backColor, 1);
        canvas.SetBrush(m_backColor);
        canvas.Rectangle(0, 0, w, 2 * pw);
    }
}
