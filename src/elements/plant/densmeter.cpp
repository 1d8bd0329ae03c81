// SPDX-License-Identifier: MIT
#include "densmeter.h"

#include "common/colorvalues.h"
#include "common/formatfloat.h"
#include "common/inifile.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementini.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>

namespace {
// How far each cell's tick lines reach below the bar, in pixels.
constexpr int kTickBelowBar = 4;
// Each of the kMaxCells colour lines starts as this text, to be read by IniFile::ParseInteger.
const QString kDefaultCellColor = QStringLiteral("0x000000FF");
}

TDensMeter::TDensMeter(QWidget *parent)
    : TPanelElement(parent)
    , m_outFont(Own(new ElementFont(this)))
    , m_termoPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_pen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_strCellColors(Own(new ElementStrings(this)))
    , m_outBrush(Own(new ElementBrush(ColorValues::clWhite, this)))
    , m_outPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
{
    SetConfigName(DefaultConfigName());
    // One colour line for every possible cell, so any CellCount up to kMaxCells finds a line.
    m_strCellColors->SetLines(QStringList(kMaxCells, kDefaultCellColor));
    resize(200, 80);
}

// Like the other value setters here, this repaints only when StoreChanged reports a change.
void TDensMeter::SetTermoTop(int value)
{
    if (StoreChanged(m_termoTop, value))
        UpdateChanges();
}

void TDensMeter::SetTermoHeight(int value)
{
    if (StoreChanged(m_termoHeight, value))
        UpdateChanges();
}

void TDensMeter::SetTermoXSpace(int value)
{
    if (StoreChanged(m_termoXSpace, value))
        UpdateChanges();
}

void TDensMeter::SetOutTop(int value)
{
    if (StoreChanged(m_outTop, value))
        UpdateChanges();
}

void TDensMeter::SetOutXSpace(int value)
{
    if (StoreChanged(m_outXSpace, value))
        UpdateChanges();
}

void TDensMeter::SetOutHeight(int value)
{
    if (StoreChanged(m_outHeight, value))
        UpdateChanges();
}

// Copies the given font into the owned one; a null font, or the element's own, is ignored.
void TDensMeter::SetOutFont(ElementFont *font)
{
    if (font && font != m_outFont)
        m_outFont->Assign(*font);
}

void TDensMeter::SetOutFormat(const QString &value)
{
    if (StoreChanged(m_outFormat, value))
        UpdateChanges();
}

void TDensMeter::SetTermoCellCount(int value)
{
    if (StoreChanged(m_termoCellCount, value))
        UpdateChanges();
}

void TDensMeter::SetTermoPen(ElementPen *pen)
{
    if (pen && pen != m_termoPen)
        m_termoPen->Assign(*pen);
}

void TDensMeter::SetOutMin(double value)
{
    if (StoreChanged(m_outMin, value))
        UpdateChanges();
}

void TDensMeter::SetOutMax(double value)
{
    if (StoreChanged(m_outMax, value))
        UpdateChanges();
}

void TDensMeter::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TDensMeter::SetOutValue(double value)
{
    if (StoreChanged(m_outValue, value))
        UpdateChanges();
}

void TDensMeter::SetTermoBackColor(int value)
{
    if (StoreChanged(m_termoBackColor, value))
        UpdateChanges();
}

void TDensMeter::SetStrCellColors(ElementStrings *list)
{
    if (list && list != m_strCellColors)
        m_strCellColors->Assign(*list);
}

void TDensMeter::SetCellCount(int value)
{
    // Clamped to 1 .. kMaxCells. This keeps CellEdges from dividing by zero and keeps every cell
    // index inside m_cellColors. Unlike the other setters, it does not repaint.
    m_cellCount = std::clamp(value, 1, kMaxCells);
}

void TDensMeter::SetOutBrush(ElementBrush *brush)
{
    if (brush && brush != m_outBrush)
        m_outBrush->Assign(*brush);
}

void TDensMeter::SetOutPen(ElementPen *pen)
{
    if (pen && pen != m_outPen)
        m_outPen->Assign(*pen);
}

void TDensMeter::StyleChanged(QObject *sender)
{
    // The colours are rebuilt from the lines before the base handler runs, so anything it triggers
    // sees them current.
    RebuildCellColors();
    TPanelElement::StyleChanged(sender);
}

// Entry i takes line i for the first lines of the list; entries beyond the list keep
// their colours. A line that is not an integer ends the rebuild, the entries before it
// keeping their new colours.
void TDensMeter::RebuildCellColors()
{
    // Capped at kMaxCells, so a longer list cannot write past the colour array.
    const int lines = std::min(m_strCellColors->Count(), kMaxCells);
    for (int i = 0; i < lines; ++i) {
        int color = 0;
        if (!IniFile::ParseInteger(m_strCellColors->Line(i), &color))
            return;
        m_cellColors[std::size_t(i)] = color;
    }
}

double TDensMeter::ValueX() const
{
    const double x1 = m_termoXSpace;
    const double w = (double(width()) - m_termoXSpace) - x1;
    // OutValue is mapped linearly onto the bar inset by TermoXSpace on both sides. With width 200,
    // TermoXSpace 10, OutMin 0, OutMax 2 and OutValue 0.5: w = 180, k = 90, x = 55. When OutMax <=
    // OutMin, the value sits at the left inset.
    const double k = m_outMax > m_outMin ? w / (m_outMax - m_outMin) : 0.0;
    return x1 + (m_outValue - m_outMin) * k;
}

QPair<int, int> TDensMeter::CellEdges(int index) const
{
    // The inset width is split evenly. With width 200, TermoXSpace 10 and 4 cells: d = 45, so cell
    // 1 spans 55 .. 100. The right edge comes from the truncated left edge plus d.
    const double d = (double(width()) - 2.0 * m_termoXSpace) / m_cellCount;
    const int c1 = TruncPixel(index * d + m_termoXSpace);
    return {c1, TruncPixel(c1 + d)};
}

QList<QRect> TDensMeter::CellFills() const
{
    const int y1 = BoundedPixels(m_termoTop);
    const int y2 = y1 + BoundedPixels(m_termoHeight);
    const double xv = ValueX();
    QList<QRect> fills;
    // There is one entry per cell, empty where nothing is filled, so DrawBar can index fills by
    // cell. With the value at 55, cell 0 (10 .. 55) takes the partial branch up to 54, and cell 1
    // (from 55) stays empty.
    for (int i = 0; i < m_cellCount; ++i) {
        const auto [c1, c2] = CellEdges(i);
        if (c2 < xv)
            fills.append(QRect(QPoint(c1, y1), QPoint(c2 - 1, y2 - 1)));
        else if (c1 < xv)
            fills.append(QRect(QPoint(c1, y1), QPoint(TruncPixel(xv) - 1, y2 - 1)));
        else
            fills.append(QRect());
    }
    return fills;
}

bool TDensMeter::SaveConfig()
{
    // The section is the element's name. The parsed colour array is not written, only the
    // StrCellColors lines it comes from.
    IniFile ini(GetConfigName());
    const QString section = GetName();
    ini.WriteInteger(section, QStringLiteral("TermoTop"), m_termoTop);
    ini.WriteInteger(section, QStringLiteral("TermoHeight"), m_termoHeight);
    ini.WriteInteger(section, QStringLiteral("TermoXSpace"), m_termoXSpace);
    ini.WriteInteger(section, QStringLiteral("OutTop"), m_outTop);
    ini.WriteInteger(section, QStringLiteral("TermoCellCount"), m_termoCellCount);
    ini.WriteInteger(section, QStringLiteral("CellCount"), m_cellCount);
    ini.WriteInteger(section, QStringLiteral("TermoBackColor"), m_termoBackColor);
    ini.WriteInteger(section, QStringLiteral("OutXSpace"), m_outXSpace);
    ini.WriteInteger(section, QStringLiteral("OutHeight"), m_outHeight);
    ini.WriteFloat(section, QStringLiteral("OutMin"), m_outMin);
    ini.WriteFloat(section, QStringLiteral("OutMax"), m_outMax);
    ini.WriteFloat(section, QStringLiteral("OutValue"), m_outValue);
    ini.WriteString(section, QStringLiteral("OutFormat"), m_outFormat);
    SavePen(ini, section, QStringLiteral("TermoPen"), *m_termoPen);
    SavePen(ini, section, QStringLiteral("Pen"), *m_pen);
    SaveFont(ini, section, QStringLiteral("OutFont"), *m_outFont);
    SaveStrings(ini, section, QStringLiteral("StrCellColors"), *m_strCellColors);
    ini.UpdateFile();
    // Reports success whatever the writes did.
    return true;
}

bool TDensMeter::LoadConfig(const QString &section)
{
    IniFile ini(GetConfigName());
    // Every value is read with its current value as the default, so a missing key leaves it
    // unchanged. Each goes through its setter, so CellCount is clamped and changes repaint.
    const QString name = ConfigSection(section);
    SetTermoTop(ini.ReadInteger(name, QStringLiteral("TermoTop"), m_termoTop));
    SetTermoHeight(ini.ReadInteger(name, QStringLiteral("TermoHeight"), m_termoHeight));
    SetTermoXSpace(ini.ReadInteger(name, QStringLiteral("TermoXSpace"), m_termoXSpace));
    SetOutTop(ini.ReadInteger(name, QStringLiteral("OutTop"), m_outTop));
    SetTermoCellCount(ini.ReadInteger(name, QStringLiteral("TermoCellCount"), m_termoCellCount));
    SetCellCount(ini.ReadInteger(name, QStringLiteral("CellCount"), m_cellCount));
    SetTermoBackColor(ini.ReadInteger(name, QStringLiteral("TermoBackColor"), m_termoBackColor));
    SetOutXSpace(ini.ReadInteger(name, QStringLiteral("OutXSpace"), m_outXSpace));
    SetOutHeight(ini.ReadInteger(name, QStringLiteral("OutHeight"), m_outHeight));
    SetOutMin(ini.ReadFloat(name, QStringLiteral("OutMin"), m_outMin));
    SetOutMax(ini.ReadFloat(name, QStringLiteral("OutMax"), m_outMax));
    SetOutValue(ini.ReadFloat(name, QStringLiteral("OutValue"), m_outValue));
    SetOutFormat(ini.ReadString(name, QStringLiteral("OutFormat"), m_outFormat));
    LoadPen(ini, name, QStringLiteral("TermoPen"), *m_termoPen);
    LoadPen(ini, name, QStringLiteral("Pen"), *m_pen);
    LoadFont(ini, name, QStringLiteral("OutFont"), *m_outFont);
    LoadStrings(ini, name, QStringLiteral("StrCellColors"), *m_strCellColors);
    return true;
}

void TDensMeter::DrawPicture(QPainter &painter) const
{
    // Each step paints over the previous one: panel and caption, then the bar, then the value box.
    DrawBackground(painter);
    DrawBar(painter);
    DrawValueBox(painter);
}

void TDensMeter::DrawBackground(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_pen);
    canvas.SetBrush(GetColor());
    canvas.Rectangle(0, 0, width(), height());
    canvas.SetFont(GetFont()->ToQFont(), GetFont()->GetColor());
    const QString caption = GetCaption();
    // The caption is centred horizontally, 4 pixels below the top edge.
    canvas.TextOut(width() / 2 - canvas.TextExtent(caption).width() / 2, 4, caption);
}

void TDensMeter::DrawBar(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    const int x1 = BoundedPixels(m_termoXSpace);
    const int y1 = BoundedPixels(m_termoTop);
    const int y2 = y1 + BoundedPixels(m_termoHeight);
    canvas.SetPen(*m_termoPen);
    canvas.SetBrush(m_termoBackColor);
    // The frame is filled with TermoBackColor first, so unfilled cells and the part past the value
    // show it.
    canvas.Rectangle(x1, y1, width() - x1, y2);
    const QList<QRect> fills = CellFills();
    for (int i = 0; i < m_cellCount; ++i) {
        const QRect &fill = fills[i];
        // Empty fills are skipped. The fill's right + 1 restores the pixel that CellFills removed
        // for its inclusive corner.
        if (!fill.isEmpty()) {
            canvas.SetBrush(m_cellColors[std::size_t(i)]);
            canvas.Rectangle(fill.left(), y1, fill.right() + 1, y2);
        }
        const auto [c1, c2] = CellEdges(i);
        // Each cell draws ticks at both of its edges, so an edge shared with the next cell is
        // drawn twice.
        canvas.Line(QPoint(c1, y1), QPoint(c1, y2 + kTickBelowBar));
        canvas.Line(QPoint(c2, y1), QPoint(c2, y2 + kTickBelowBar));
    }
}

void TDensMeter::DrawValueBox(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    const int x1 = BoundedPixels(m_outXSpace);
    const int x2 = width() - x1;
    const int y1 = BoundedPixels(m_outTop);
    const int y2 = y1 + BoundedPixels(m_outHeight);
    canvas.SetPen(*m_outPen);
    canvas.SetBrush(*m_outBrush);
    canvas.Rectangle(x1, y1, x2, y2);
    canvas.SetFont(m_outFont->ToQFont(), m_outFont->GetColor());
    const QString text = FormatFloat(m_outFormat, m_outValue);
    const QSize extent = canvas.TextExtent(text);
    // The text is centred in the box: for a box from 40 to 160 and text 30 wide, x = (120 - 30) /
    // 2 + 40 = 85.
    canvas.TextOut((x2 - x1 - extent.width()) / 2 + x1, (y2 - y1 - extent.height()) / 2 + y1, text);
}
