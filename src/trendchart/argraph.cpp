// SPDX-License-Identifier: MIT
#include "argraph.h"

#include "common/colorvalues.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {
// Pen colours of the first series; the others are black.
constexpr int kSeriesColors[] = {ColorValues::clRed,   ColorValues::clBlue, ColorValues::clYellow,
                                 ColorValues::clGreen, ColorValues::clLime, ColorValues::clNavy};

// Series 0 to 5 take the table's colours; series 6 upward are drawn in black.
int DefaultSeriesColor(int series)
{
    return series < int(std::size(kSeriesColors)) ? kSeriesColors[series] : ColorValues::clBlack;
}
}

// ResetGraphics builds the pens and zero-filled arrays for the default 2 series of 720 positions
// before the first paint.
TArGraph::TArGraph(QWidget *parent)
    : TPanelElement(parent)
    , m_netPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_grColor(ColorValues::clSilver)
    , m_axisColor(ColorValues::clBlack)
{
    ResetGraphics();
    resize(210, 100);
}

// UpdateChanges, and with it a repaint, follows only when StoreChanged returns true.
template <class T>
void TArGraph::SetValue(T &stored, const T &value)
{
    if (StoreChanged(stored, value))
        UpdateChanges();
}

// An out-of-range or unchanged size is ignored. Any accepted size rebuilds everything through
// ResetGraphics, so data, pen colours, cursor and current series all return to defaults.
void TArGraph::SetGraphSize(int value)
{
    if (value < kMinGraphSize || value > kMaxGraphSize || value == m_graphSize)
        return;
    m_graphSize = value;
    ResetGraphics();
}

void TArGraph::SetGraphCount(int value)
{
    if (value < 1 || value > kMaxGraphCount || value == m_graphCount)
        return;
    m_graphCount = value;
    ResetGraphics();
}

// An index outside 0..GraphCount-1 is ignored silently, which keeps the pen and value lookups of
// the current series in range.
void TArGraph::SetCurrentGraph(int value)
{
    if (value >= 0 && value < m_graphCount)
        SetValue(m_currentGraph, value);
}

// Only a positive step is accepted, so PositionSteps always advances.
void TArGraph::SetNetDX(int value)
{
    if (value > 0)
        SetValue(m_netDX, value);
}

void TArGraph::SetLabelDX(int value)
{
    if (value > 0)
        SetValue(m_labelDX, value);
}

void TArGraph::SetNetDY(double value)
{
    if (value > 0)
        SetValue(m_netDY, value);
}

// The cursor stays within the series; ResetGraphics sets it back to 0, so it remains valid after
// the size shrinks.
void TArGraph::SetCursorX(int value)
{
    if (value >= 0 && value < m_graphSize)
        SetValue(m_cursorX, value);
}

void TArGraph::SetAddX(int value)
{
    SetValue(m_addX, value);
}
void TArGraph::SetYMin(double value)
{
    SetValue(m_yMin, value);
}
void TArGraph::SetYMax(double value)
{
    SetValue(m_yMax, value);
}
void TArGraph::SetGrColor(int value)
{
    SetValue(m_grColor, value);
}
void TArGraph::SetAddY(int value)
{
    SetValue(m_addY, value);
}
void TArGraph::SetAxisWidth(int value)
{
    SetValue(m_axisWidth, value);
}
void TArGraph::SetLabelH(int value)
{
    SetValue(m_labelH, value);
}
void TArGraph::SetAddScale(int value)
{
    SetValue(m_addScale, value);
}
void TArGraph::SetEdgeLen(int value)
{
    SetValue(m_edgeLen, value);
}
void TArGraph::SetLabelDY(double value)
{
    SetValue(m_labelDY, value);
}
void TArGraph::SetAxisColor(int value)
{
    SetValue(m_axisColor, value);
}
void TArGraph::SetViewNet(bool value)
{
    SetValue(m_viewNet, value);
}
void TArGraph::SetLabelNet(bool value)
{
    SetValue(m_labelNet, value);
}

// Transparency changes the surface setting instead of going through UpdateChanges.
void TArGraph::SetTransparent(bool value)
{
    if (StoreChanged(m_transparent, value))
        SetSurfaceTransparent(value);
}

// The given pen's attributes are copied into the chart's own pen; the caller keeps its pen. A null
// pen or the chart's own pen is ignored.
void TArGraph::SetNetPen(ElementPen *pen)
{
    if (pen && pen != m_netPen)
        m_netPen->Assign(*pen);
}

double TArGraph::GetCursorY() const
{
    return Value(m_currentGraph, m_cursorX);
}

// Writes through unchecked indexing; the setters and ResetGraphics keep the current series and
// cursor in range.
void TArGraph::SetCursorY(double value)
{
    SetValue(m_values[std::size_t(m_currentGraph)][std::size_t(m_cursorX)], value);
}

void TArGraph::SetCurrentGraphPen(ElementPen *pen)
{
    ElementPen *own = GetCurrentGraphPen();
    if (pen && pen != own)
        own->Assign(*pen);
}

int TArGraph::GetGrColors(int series) const
{
    return series >= 0 && series < m_graphCount ? m_pens[std::size_t(series)]->GetColor() : ColorValues::clBlack;
}

void TArGraph::SetGrColors(int series, int color)
{
    if (series >= 0 && series < m_graphCount)
        m_pens[std::size_t(series)]->SetColor(color);
}

// A short list overwrites only the leading positions and the rest keep their old values. For
// example, 100 values into a size of 720 replace positions 0 to 99. A longer list is cut at
// GraphSize.
bool TArGraph::SetGraphData(const QList<double> &values, int series)
{
    if (series < 0 || series >= m_graphCount)
        return false;
    std::vector<double> &target = m_values[std::size_t(series)];
    const qsizetype count = std::min<qsizetype>(values.size(), m_graphSize);
    std::copy(values.cbegin(), values.cbegin() + count, target.begin());
    UpdateChanges();
    return true;
}

// at() checks both indexes and throws std::out_of_range beyond them.
double TArGraph::Value(int series, int position) const
{
    return m_values.at(std::size_t(series)).at(std::size_t(position));
}

void TArGraph::ResetGraphics()
{
    for (ElementPen *pen : m_pens)
        delete pen;
    m_pens.clear();
    // Every series is replaced by GraphSize zeros, so old data does not survive a change of size
    // or count.
    m_values.assign(std::size_t(m_graphCount), std::vector<double>(std::size_t(m_graphSize), 0.0));
    for (int i = 0; i < m_graphCount; ++i)
        m_pens.push_back(Own(new ElementPen(DefaultSeriesColor(i), 1, this)));
    m_cursorX = 0;
    m_currentGraph = 0;
    UpdateChanges();
}

TArGraph::Plot TArGraph::PlotArea() const
{
    Plot plot;
    plot.left = BoundedPixels(m_addX);
    plot.top = BoundedPixels(m_addScale);
    plot.right = width() - plot.top;
    plot.bottom = height() - BoundedPixels(m_addY);
    plot.xScale = double(plot.right - plot.left) / m_graphSize;
    plot.yScale = (plot.bottom - plot.top) / (m_yMax - m_yMin);
    return plot;
}

// The plot is recomputed on each call, and the result is truncated to whole pixels.
int TArGraph::XtoScreen(double position) const
{
    const Plot plot = PlotArea();
    return TruncPixel(plot.left + position * plot.xScale);
}

// The clamping keeps out-of-range values on the plot's edges; a value exactly at YMin maps to the
// bottom.
int TArGraph::YtoScreen(double value) const
{
    const Plot plot = PlotArea();
    if (value < m_yMin)
        return plot.bottom;
    if (value > m_yMax)
        return plot.top;
    return TruncPixel(plot.bottom - plot.yScale * (value - m_yMin));
}

// For a size of 720 and a step of 60, this gives 0, 60, ..., 660: 12 positions.
QList<int> TArGraph::PositionSteps(int step) const
{
    QList<int> positions;
    for (int k = 0; k < m_graphSize; k += step)
        positions.append(k);
    return positions;
}

QList<double> TArGraph::ValueSteps(double step) const
{
    QList<double> values;
    const Plot plot = PlotArea();
    // The second test limits the line count to the plot's height plus one. With a range of 500
    // over 65 pixel rows, a step of 20 gives 25 lines and passes, while a step of 5 would give 100
    // and yields none. The negated test also rejects NaN.
    if (!(step > 0) || (m_yMax - m_yMin) / step > std::abs(plot.bottom - plot.top) + 1)
        return values;
    // The test is strictly below YMax, so no line is drawn at YMax itself.
    for (int j = 0; m_yMin + j * step < m_yMax; ++j)
        values.append(m_yMin + j * step);
    return values;
}

// The drawing order sets the layering: background, plot, fine grid, coarse grid, curves, then axes
// and ticks on top.
void TArGraph::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    if (!m_transparent) {
        canvas.SetBrush(GetColor());
        canvas.FillRect(0, 0, width(), height());
    }
    const Plot plot = PlotArea();
    canvas.SetBrush(m_grColor);
    canvas.FillRect(plot.left, plot.top, plot.right, plot.bottom);
    if (m_viewNet) {
        canvas.SetPen(*m_netPen);
        DrawGrid(canvas, m_netDX, m_netDY);
    }
    if (m_labelNet) {
        // The coarse grid is drawn with the axis colour and width, not with a pen of its own.
        canvas.SetPen(m_axisColor, m_axisWidth);
        DrawGrid(canvas, m_labelDX, m_labelDY);
    }
    DrawCurves(canvas);
    DrawAxes(canvas);
    DrawTicks(canvas);
}

void TArGraph::DrawGrid(ElementCanvas &canvas, int positionStep, double valueStep) const
{
    const Plot plot = PlotArea();
    for (const int k : PositionSteps(positionStep)) {
        const int x = XtoScreen(k);
        canvas.Line(QPoint(x, plot.top), QPoint(x, plot.bottom));
    }
    for (const double v : ValueSteps(valueStep)) {
        const int y = YtoScreen(v);
        canvas.Line(QPoint(plot.left, y), QPoint(plot.right, y));
    }
}

void TArGraph::DrawCurves(ElementCanvas &canvas) const
{
    for (int i = 0; i < m_graphCount; ++i) {
        const std::vector<double> &values = m_values[std::size_t(i)];
        canvas.SetPen(*m_pens[std::size_t(i)]);
        for (int k = 0; k < m_graphSize; ++k) {
            const int x = XtoScreen(k);
            const int y = YtoScreen(values[std::size_t(k)]);
            // A segment is drawn only when both of its ends lie above YMin. Otherwise the pen just
            // moves, which leaves a gap in the curve. The first point of each curve is always a
            // move.
            if (k > 0 && values[std::size_t(k - 1)] > m_yMin && values[std::size_t(k)] > m_yMin)
                canvas.LineTo(x, y);
            else
                canvas.MoveTo(x, y);
        }
    }
}

void TArGraph::DrawAxes(ElementCanvas &canvas) const
{
    const Plot plot = PlotArea();
    const int edge = BoundedPixels(m_edgeLen);
    const int label = BoundedPixels(m_labelH);
    const int half = edge / 2;
    canvas.SetPen(m_axisColor, m_axisWidth);
    canvas.SetBrush(m_axisColor);
    // Because right equals width minus top, e is width minus EdgeLen. The x arrowhead therefore
    // runs from there to the last pixel column.
    const int e = plot.right + plot.top - edge;
    // Both axes start a tick length past the plot corner, so they cross there.
    canvas.Line(QPoint(plot.left - label, plot.bottom), QPoint(e, plot.bottom));
    canvas.Polygon(QPolygon({{e, plot.bottom - half}, {e, plot.bottom + half}, {width() - 1, plot.bottom}}));
    canvas.Line(QPoint(plot.left, plot.bottom + label), QPoint(plot.left, edge));
    // The y arrowhead's tip sits at row 1, and its base at row EdgeLen, where the axis line ends.
    canvas.Polygon(QPolygon({{plot.left - half, edge}, {plot.left + half, edge}, {plot.left, 1}}));
}

// Ticks follow the coarse steps whether or not LabelNet draws the coarse grid. They point down
// below the x axis and left of the y axis, each LabelH long.
void TArGraph::DrawTicks(ElementCanvas &canvas) const
{
    const Plot plot = PlotArea();
    const int label = BoundedPixels(m_labelH);
    for (const int k : PositionSteps(m_labelDX)) {
        const int x = XtoScreen(k);
        canvas.Line(QPoint(x, plot.bottom), QPoint(x, plot.bottom + label));
    }
    for (const double v : ValueSteps(m_labelDY)) {
        const int y = YtoScreen(v);
        canvas.Line(QPoint(plot.left, y), QPoint(plot.left - label, y));
    }
}
