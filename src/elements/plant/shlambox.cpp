// SPDX-License-Identifier: MIT
#include "shlambox.h"

#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementini.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>

namespace {
// Key names in the element's section of its config file. SaveConfig writes these names and
// LoadConfig reads them back, so renaming one side loses the saved values.
const QString kColorKey = QStringLiteral("Color");
const QString kBrushColorKey = QStringLiteral("BrushColor");
const QString kPenPrefix = QStringLiteral("Pen");
}

QPolygon TShlamBox::Shape::Sump() const
{
    // A right triangle between the sump top, the right wall and the bottom-right corner. Its long
    // side runs along the sloping floor that DrawWalls draws from the partition.
    return QPolygon({{partition, sumpTop}, {right, sumpTop}, {right, bottom}});
}

TShlamBox::Shape TShlamBox::ComputeShape(const QSize &size, double l1, double subHPercent, double wPercent)
{
    // Depths are measured from the top edge: the sump top is SubHPercent of yb above the bottom,
    // and the surface is WPercent of yq above the sump top. At the default 100 by 100 size, yq =
    // 96 - 19.2 = 76.8, the surface is 76.8 - 23.04 = 53.76 and the partition is 30 * 92 / 100 =
    // 27.6, each before TruncPixel.
    const double xr = size.width() - kMargin;
    const double yb = size.height() - kMargin;
    const double innerWidth = size.width() - 2 * kMargin;
    const double yq = yb - subHPercent * yb / 100;
    Shape shape;
    // The partition x is a share of the inner width counted from the element's left edge, not from
    // the left wall at kMargin.
    shape.partition = TruncPixel(l1 * innerWidth / 100);
    shape.sumpTop = TruncPixel(yq);
    shape.surface = TruncPixel(yq - wPercent * yq / 100);
    shape.right = TruncPixel(xr);
    shape.bottom = TruncPixel(yb);
    return shape;
}

TShlamBox::TShlamBox(QWidget *parent)
    : TPanelElement(parent)
    , m_pen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clWhite, this)))
{
    resize(100, 100);
}

void TShlamBox::SetValue(double &stored, double value)
{
    // UpdateChanges runs only when StoreChanged reports a new value. L1 and the percents are not
    // range-checked.
    if (StoreChanged(stored, value))
        UpdateChanges();
}

void TShlamBox::SetL1(double value)
{
    SetValue(m_l1, value);
}
void TShlamBox::SetSubHPercent(double value)
{
    SetValue(m_subHPercent, value);
}
void TShlamBox::SetWPercent(double value)
{
    SetValue(m_wPercent, value);
}

void TShlamBox::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TShlamBox::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

bool TShlamBox::SaveConfig()
{
    // Only the colours and the pen are written; L1, SubHPercent and WPercent are not saved.
    IniFile ini(GetConfigName());
    const QString section = GetName();
    ini.WriteInteger(section, kColorKey, GetColor());
    ini.WriteInteger(section, kBrushColorKey, m_brush->GetColor());
    SavePen(ini, section, kPenPrefix, *m_pen);
    ini.UpdateFile();
    return true;
}

bool TShlamBox::LoadConfig(const QString &section)
{
    IniFile ini(GetConfigName());
    const QString name = ConfigSection(section);
    // Each read falls back to the current value, so a missing key leaves that setting unchanged.
    SetColor(ini.ReadInteger(name, kColorKey, GetColor()));
    m_brush->SetColor(ini.ReadInteger(name, kBrushColorKey, m_brush->GetColor()));
    LoadPen(ini, name, kPenPrefix, *m_pen);
    return true;
}

void TShlamBox::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    if (!GetTransparent()) {
        canvas.SetBrush(GetColor());
        canvas.FillRect(0, 0, width(), height());
    }
    const Shape shape = CurrentShape();
    DrawSlurry(canvas, shape);
    // The walls go on last so their lines lie over the slurry's edges.
    DrawWalls(canvas, shape);
}

void TShlamBox::DrawSlurry(ElementCanvas &canvas, const Shape &shape) const
{
    // The sump is outlined in the slurry's own colour, so it shows no edge of its own.
    canvas.SetBrush(*m_brush);
    canvas.SetPen(m_brush->GetColor(), 1);
    canvas.Polygon(shape.Sump());
    // The slurry above the sump spans both compartments, from the surface down to the sump top.
    canvas.FillRect(kMargin, shape.surface, shape.right, shape.sumpTop);
}

void TShlamBox::DrawWalls(ElementCanvas &canvas, const Shape &shape) const
{
    canvas.SetPen(*m_pen);
    canvas.MoveTo(kMargin, kMargin);
    canvas.LineTo(kMargin, shape.sumpTop);
    canvas.LineTo(shape.partition, shape.sumpTop);
    canvas.LineTo(shape.right, shape.bottom);
    canvas.LineTo(shape.right, kMargin);
    canvas.MoveTo(shape.partition, kMargin);
    canvas.LineTo(shape.partition, shape.sumpTop);
}
