// SPDX-License-Identifier: MIT
#include "barrel.h"

#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementini.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>

#include <algorithm>

namespace {
// These keys name the entries under the element's section; SaveConfig and LoadConfig both use
// them, so a renamed key no longer finds looks saved before. BackColor holds the brush colour,
// which the drawing does not use.
const QString kUpColorKey = QStringLiteral("UpColor");
const QString kDownColorKey = QStringLiteral("DownColor");
const QString kBackColorKey = QStringLiteral("BackColor");
const QString kPenPrefix = QStringLiteral("Pen");

// Band i of the gradient: each channel moves a hundredth of the way per band.
int BandColor(const QColor &down, const QColor &up, int band)
{
    const auto channel = [band](int from, int to) {
        // Each channel gains a hundredth of the difference per band, starting from the DownColor
        // value at band 0. Example: red from 0 to 255 gives a step of 2.55, so band 50 gives 127.5
        // before TruncPixel. Bands only reach 99, so the top band gets 252.45 and never quite
        // reaches UpColor.
        const double step = (to - from) / double(TBarrel::kBandCount);
        return TruncPixel(from + band * step);
    };
    return FromQColor(
        QColor(channel(down.red(), up.red()), channel(down.green(), up.green()), channel(down.blue(), up.blue())));
}
}

TBarrel::TBarrel(QWidget *parent)
    : TPanelElement(parent)
    , m_upColor(ColorValues::clBlue)
    , m_downColor(ColorValues::clNavy)
    , m_pen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clWhite, this)))
{
    SetConfigName(DefaultConfigName());
    resize(50, 100);
}

// Setters share this so that UpdateChanges, and with it a repaint, runs only when StoreChanged
// returns true for the new value.
template <class Value>
void TBarrel::SetValue(Value &stored, const Value &value)
{
    if (StoreChanged(stored, value))
        UpdateChanges();
}

void TBarrel::SetUpColor(int color)
{
    SetValue(m_upColor, color);
}
void TBarrel::SetDownColor(int color)
{
    SetValue(m_downColor, color);
}
void TBarrel::SetMaxLevel(double level)
{
    SetValue(m_maxLevel, level);
}
void TBarrel::SetMinLevel(double level)
{
    SetValue(m_minLevel, level);
}
// The level is stored unclamped; FilledBands clamps it into MinLevel..MaxLevel when drawing.
void TBarrel::SetWaterLevel(double level)
{
    SetValue(m_waterLevel, level);
}

// The owned pen takes on the given pen's settings, so m_pen stays the object that is saved and
// drawn; null and the pen itself are ignored.
void TBarrel::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TBarrel::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

int TBarrel::FilledBands() const
{
    const double span = m_maxLevel - m_minLevel;
    // Written as !(span > 0) so that a NaN span, as well as an empty or reversed scale, also gives
    // no bands.
    if (!(span > 0))
        return 0;
    const double h = height();
    const double level = std::clamp(m_waterLevel, m_minLevel, m_maxLevel);
    const double filled = (level - m_minLevel) * h / span;
    const double band = h / kBandCount;
    int bands = 0;
    // Band edges go through the same TruncPixel as DrawContents, so the count matches the
    // rectangles drawn. Example: height 100, scale 0..10, level 3.5 gives filled 35 and band 1, so
    // 35 bands.
    while (bands < kBandCount && TruncPixel((bands + 1) * band) <= filled)
        ++bands;
    return bands;
}

bool TBarrel::SaveConfig()
{
    // Only the colours and the pen are written, under the element's name; the levels are not. The
    // result is that of UpdateFile.
    IniFile ini(GetConfigName());
    const QString section = GetName();
    ini.WriteInteger(section, kUpColorKey, m_upColor);
    ini.WriteInteger(section, kDownColorKey, m_downColor);
    ini.WriteInteger(section, kBackColorKey, m_brush->GetColor());
    SavePen(ini, section, kPenPrefix, *m_pen);
    return ini.UpdateFile();
}

bool TBarrel::LoadConfig(const QString &section)
{
    IniFile ini(GetConfigName());
    const QString name = ConfigSection(section);
    // The current values serve as defaults, so missing keys leave them as they are. Colours go
    // through the setters to repaint; the brush colour is set directly. This always returns true.
    SetUpColor(ini.ReadInteger(name, kUpColorKey, m_upColor));
    SetDownColor(ini.ReadInteger(name, kDownColorKey, m_downColor));
    m_brush->SetColor(ini.ReadInteger(name, kBackColorKey, m_brush->GetColor()));
    LoadPen(ini, name, kPenPrefix, *m_pen);
    return true;
}

void TBarrel::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetBrush(GetColor());
    canvas.FillRect(0, 0, width(), height());
    DrawContents(canvas);   // nothing when the scale has no span: the empty tank
    DrawWalls(canvas);
}

void TBarrel::DrawContents(ElementCanvas &canvas) const
{
    const int bands = FilledBands();
    const double band = height() / double(kBandCount);
    const QColor down = ToQColor(m_downColor);
    const QColor up = ToQColor(m_upColor);
    for (int i = 0; i < bands; ++i) {
        canvas.SetBrush(BandColor(down, up, i));
        // Bands are stacked from the bottom: band i runs from height - TruncPixel((i + 1) * band)
        // down to height - TruncPixel(i * band), with a double band height so rounding does not
        // add up over 100 bands.
        canvas.FillRect(0, height() - TruncPixel((i + 1) * band), width(), height() - TruncPixel(i * band));
    }
}

void TBarrel::DrawWalls(ElementCanvas &canvas) const
{
    // The centre lines lie half a pen inside the edges, so that every wall shows in
    // full: a 10-pixel pen has them 5 pixels in, a 1-pixel pen on the outermost pixels.
    const int width = m_pen->GetWidth();
    const int near = width / 2;
    const int farRight = this->width() - (width + 1) / 2;
    const int farBottom = height() - (width + 1) / 2;
    canvas.SetPen(*m_pen);
    // Only three sides are drawn, so the top stays open. Example: a 3-pixel pen on a 50-pixel
    // width has near 1 and farRight 48.
    canvas.MoveTo(near, near);
    canvas.LineTo(near, farBottom);
    canvas.LineTo(farRight, farBottom);
    canvas.LineTo(farRight, near);
}
