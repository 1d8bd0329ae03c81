// SPDX-License-Identifier: MIT
#include "waterbox.h"

#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementini.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>

namespace {
// Keys and the pen prefix under which the look is stored in the element's section of the
// configuration file.
const QString kPenPrefix = QStringLiteral("Pen");
const QString kBackColorKey = QStringLiteral("BackColor");
const QString kBorderColorKey = QStringLiteral("BorderColor");
const QString kWaterColorKey = QStringLiteral("WaterColor");
}

TWaterBox::TWaterBox(QWidget *parent)
    : TGraphicElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clYellow, 1, this)))
    , m_borderColor(ColorValues::clYellow)
    , m_waterColor(ColorValues::clAqua)
    , m_backColor(ColorValues::clBlack)
{
    // A configuration name is set at once, so SaveConfig and LoadConfig have a file to use even if
    // ConfigName is never set.
    SetConfigName(DefaultConfigName());
    resize(100, 100);
}

// A graphic element repaints on every write, changed or not.
template <class Value>
void TWaterBox::SetValue(Value &stored, const Value &value)
{
    StoreChanged(stored, value);
    update();
}

void TWaterBox::SetBorderColor(int value)
{
    SetValue(m_borderColor, value);
}
void TWaterBox::SetWaterColor(int value)
{
    SetValue(m_waterColor, value);
}
void TWaterBox::SetBackColor(int value)
{
    SetValue(m_backColor, value);
}
void TWaterBox::SetMainW(double value)
{
    SetValue(m_mainW, value);
}
void TWaterBox::SetMainH(double value)
{
    SetValue(m_mainH, value);
}
void TWaterBox::SetBoxH(double value)
{
    SetValue(m_boxH, value);
}
void TWaterBox::SetBottomH(double value)
{
    SetValue(m_bottomH, value);
}
void TWaterBox::SetBottomW(double value)
{
    SetValue(m_bottomW, value);
}
void TWaterBox::SetWaterLevel(double value)
{
    SetValue(m_waterLevel, value);
}
void TWaterBox::SetStepsCount(int value)
{
    SetValue(m_stepsCount, value);
}
void TWaterBox::SetTransparent(bool value)
{
    SetValue(m_transparent, value);
}

// Unlike the other elements' pen setters this one repaints, even when the pen is null or already
// the element's own.
void TWaterBox::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
    update();
}

// With the defaults at 100 by 100: sy is 100/6, about 16.67, sx is 100/3, hm is about 83.33, the
// surface t is about 33.33, the funnel is about 8.33 high, and its outlet runs from about 33.33 to
// 66.67 across.
TWaterBox::Shape TWaterBox::Geometry() const
{
    const double w = width();
    const double sy = height() / m_boxH;
    const double sx = w / m_mainW;
    const double hm = m_mainH * sy;
    // WaterLevel counts up from the box bottom, so t is the surface row from the top; zero or less
    // means the liquid reaches the top and the box is drawn full.
    const double t = hm - m_waterLevel * sy;
    const double fh = m_bottomH * sy;
    const double ow = m_bottomW * sx;
    const double xl = (w - ow) / 2;
    const double xr = w - xl;
    // A zero pen width still insets by one pixel.
    const int p = std::max(m_pen->GetWidth(), 1);
    Shape shape;
    shape.full = t <= 0;
    shape.boxBottom = TruncPixel(hm);
    // The points are inclusive corners, so the drawing code adds one to right and bottom; a part
    // filled box leaves a gap of twice the pen width at the sides and starts twice the pen width
    // above the surface.
    shape.liquid =
        shape.full ? QRect(QPoint(p, p), QPoint(TruncPixel(w) - p - 1, TruncPixel(hm) - p - 1))
                   : QRect(QPoint(2 * p, TruncPixel(t) - 2 * p), QPoint(TruncPixel(w) - 2 * p - 1, TruncPixel(hm) - 1));
    // The funnel's top edge sits a pen width above the box bottom, so it overlaps the box outline
    // and narrows to the outlet width at hm plus the funnel height.
    shape.funnel = QPolygon({{p, TruncPixel(hm - p)},
                             {TruncPixel(w - p), TruncPixel(hm - p)},
                             {TruncPixel(xr), TruncPixel(hm + fh)},
                             {TruncPixel(xl), TruncPixel(hm + fh)}});
    // The pipe continues the outlet down to the last row of the element.
    shape.pipe = QRect(QPoint(TruncPixel(xl), TruncPixel(hm + fh)), QPoint(TruncPixel(xr) - 1, height() - 1));
    return shape;
}

// Only the pen and the three colours are written, under the element's name; sizes and the water
// level are not stored, and the result is true whatever the writes did.
bool TWaterBox::SaveConfig()
{
    IniFile ini(GetConfigName());
    const QString section = GetName();
    SavePen(ini, section, kPenPrefix, *m_pen);
    ini.WriteInteger(section, kBackColorKey, m_backColor);
    ini.WriteInteger(section, kBorderColorKey, m_borderColor);
    ini.WriteInteger(section, kWaterColorKey, m_waterColor);
    ini.UpdateFile();
    return true;
}

// The current values are the defaults for missing keys, and going through the setters repaints
// with what was read.
bool TWaterBox::LoadConfig(const QString &section)
{
    IniFile ini(GetConfigName());
    const QString name = ConfigSection(section);
    LoadPen(ini, name, kPenPrefix, *m_pen);
    SetBackColor(ini.ReadInteger(name, kBackColorKey, m_backColor));
    SetBorderColor(ini.ReadInteger(name, kBorderColorKey, m_borderColor));
    SetWaterColor(ini.ReadInteger(name, kWaterColorKey, m_waterColor));
    return true;
}

// Background first, then the box, then the funnel and pipe in the liquid colour over the box
// bottom.
void TWaterBox::Draw(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    if (!m_transparent) {
        canvas.SetBrush(m_backColor);
        canvas.FillRect(0, 0, width(), height());
    }
    const Shape shape = Geometry();
    canvas.SetPen(*m_pen);
    DrawBox(canvas, shape);
    canvas.SetBrush(m_waterColor);
    canvas.Polygon(shape.funnel);
    // Rectangle takes exclusive right and bottom edges, hence the added one on the inclusive QRect
    // corners.
    canvas.Rectangle(shape.pipe.left(), shape.pipe.top(), shape.pipe.right() + 1, shape.pipe.bottom() + 1);
}

// A full box is one outlined rectangle of liquid; otherwise the box outline is drawn as lines with
// no fill and only the liquid part is filled beneath it.
void TWaterBox::DrawBox(ElementCanvas &canvas, const Shape &shape) const
{
    const QRect &liquid = shape.liquid;
    canvas.SetBrush(m_waterColor);
    if (shape.full) {
        canvas.Rectangle(liquid.left(), liquid.top(), liquid.right() + 1, liquid.bottom() + 1);
        return;
    }
    const int p = std::max(m_pen->GetWidth(), 1);
    // The outline runs a pen width inside the right edge and down to the box bottom row from
    // Geometry.
    const int right = TruncPixel(width() - p);
    const int bottom = shape.boxBottom;
    canvas.MoveTo(p, p);
    canvas.LineTo(right, p);
    canvas.LineTo(right, bottom);
    canvas.LineTo(p, bottom);
    canvas.LineTo(p, p);
    canvas.FillRect(liquid.left(), liquid.top(), liquid.right() + 1, liquid.bottom() + 1);
}
