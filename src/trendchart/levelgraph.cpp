// SPDX-License-Identifier: MIT
#include "levelgraph.h"

#include "common/colorvalues.h"
#include "common/formatdatetime.h"
#include "common/formatfloat.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "common/normalrandom.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementfont.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/pixelmath.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// The bounds SetArraySize accepts; its error text states the same numbers.
constexpr int kMinArraySize = 10;
constexpr int kMaxArraySize = 3000;
// A curve of one series has at most two points per slot and its start.
constexpr int kMaxCurvePoints = 2 * LevelTable::kSlotCount + 1;

// The panel-element writer: only a different value is stored, then the chart redraws.
template <class T>
void Store(TLevelGraph *chart, T &member, const T &value)
{
    // Writing a value equal to the stored one returns here, so UpdateChanges is called only for
    // real changes.
    if (member == value)
        return;
    member = value;
    chart->UpdateChanges();
}


// Both coordinates go through TruncPixel, giving the integer point the curve path strokes.
QPoint Pixel(double x, double y)
{
    return QPoint(TruncPixel(x), TruncPixel(y));
}
}

// The curve buffer is sized once for the longest curve of one series. The border, cursor, grid,
// second-grid and window-limit pens and both scale fonts are children handed to Own.
TLevelGraph::TLevelGraph(QWidget *parent)
    : TPanelElement(parent)
    , m_curve(kMaxCurvePoints)
    , m_borderPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_cursorPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_labelNetPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_secondNetPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_winLimitsPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_xScaleFont(Own(new ElementFont(this)))
    , m_yScaleFont(Own(new ElementFont(this)))
    ,
    // The legend font and lines report no changes: their writers repaint instead.
    m_legendFont(new ElementFont(this))
    , m_legendStrings(new ElementStrings(this))
    , m_backColor(ColorValues::clSilver)
    , m_graphBackColor(ColorValues::clWhite)
    , m_scaleXFormat(QStringLiteral("hh:mm"))
    , m_alarmColor(ColorValues::clRed)
{
    // The series pens start black and one pixel wide; SetIniName can later replace their widths
    // and colours from a file.
    for (ElementPen *&pen : m_graphPens)
        pen = Own(new ElementPen(ColorValues::clBlack, 1, this));
    // Click focus lets the arrow keys reach keyPressEvent once the operator has clicked the chart.
    setFocusPolicy(Qt::ClickFocus);
    resize(400, 100);
}

TLevelGraph::~TLevelGraph()
{
    // The series pens are written back to the file named by IniName; with no name nothing is
    // written.
    if (!m_iniName.isEmpty())
        SaveToIni();
}

void TLevelGraph::SetBorderPen(ElementPen *pen)
{
    // The given pen's settings are copied into the chart's own pen. A null pen, or the chart's own
    // pen, copies nothing, but UpdateChanges still runs.
    if (pen && pen != m_borderPen)
        m_borderPen->Assign(*pen);
    UpdateChanges();
}

void TLevelGraph::SetBackColor(int color)
{
    Store(this, m_backColor, color);
}

void TLevelGraph::SetGraphBackColor(int color)
{
    Store(this, m_graphBackColor, color);
}

void TLevelGraph::SetGraphTop(int pixels)
{
    Store(this, m_graphTop, pixels);
}

void TLevelGraph::SetGraphLeft(int pixels)
{
    Store(this, m_graphLeft, pixels);
}

void TLevelGraph::SetGraphSubWidth(int pixels)
{
    Store(this, m_graphSubWidth, pixels);
}

void TLevelGraph::SetGraphSubHeight(int pixels)
{
    Store(this, m_graphSubHeight, pixels);
}

void TLevelGraph::SetGraphCount(int count)
{
    Store(this, m_graphCount, count);
}

void TLevelGraph::SetShowScaleY(bool show)
{
    Store(this, m_showScaleY, show);
}

void TLevelGraph::SetShowScaleX(bool show)
{
    Store(this, m_showScaleX, show);
}

void TLevelGraph::SetYMax(double value)
{
    // The value axis reports whether the limit changed, and only then is UpdateChanges called.
    if (m_valueAxis.SetYMax(value))
        UpdateChanges();
}

void TLevelGraph::SetYMin(double value)
{
    if (m_valueAxis.SetYMin(value))
        UpdateChanges();
}

void TLevelGraph::SetAddYScaleStr(const QString &text)
{
    Store(this, m_addYScaleStr, text);
}

void TLevelGraph::SetAddXScaleStr(const QString &text)
{
    Store(this, m_addXScaleStr, text);
}

void TLevelGraph::SetShowCursor(bool show)
{
    Store(this, m_showCursor, show);
}

void TLevelGraph::SetShowBorder(bool show)
{
    Store(this, m_showBorder, show);
}

void TLevelGraph::SetCursorPen(ElementPen *pen)
{
    SetOwnedPen(m_cursorPen, pen);
}

void TLevelGraph::SetTransparent(bool transparent)
{
    // Transparency goes to the panel surface instead of through UpdateChanges; PaintBackGround and
    // DrawPicture also read it to skip their fills.
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    SetSurfaceTransparent(transparent);
}

void TLevelGraph::SetEnablePresentArray(bool enable)
{
    Store(this, m_enablePresentArray, enable);
}

ElementPen *TLevelGraph::GetGraphPen(int series) const
{
    // PenIndex maps any series number to a valid array index.
    return m_graphPens[PenIndex(series)];
}

void TLevelGraph::SetGraphPen(int series, ElementPen *pen)
{
    // The same copy rule as SetBorderPen, applied to the pen PenIndex chooses.
    ElementPen *own = m_graphPens[PenIndex(series)];
    if (pen && pen != own)
        own->Assign(*pen);
    UpdateChanges();
}

void TLevelGraph::SetCursorTime(double time)
{
    Store(this, m_cursorTime, time);
}

void TLevelGraph::SetCursorType(TNordLineCursorType type)
{
    Store(this, m_cursorType, type);
}

void TLevelGraph::SetCursorY(double value)
{
    Store(this, m_cursorY, value);
}

void TLevelGraph::SetDataStep(double span)
{
    if (m_timeAxis.SetDataStep(span))
        UpdateChanges();
}

void TLevelGraph::SetArraySize(int size)
{
    // Values outside 10..3000 open an error box and leave ArraySize unchanged: 5 or 3001 change
    // nothing, 10 and 3000 are stored.
    if (size < kMinArraySize || size > kMaxArraySize) {
        MessageBoxes::ShowError(this, QStringLiteral("Допускаются целые числа в диапазоне от 10 до 3000"));
        return;
    }
    Store(this, m_arraySize, size);
}

void TLevelGraph::SetIniName(const QString &fileName)
{
    if (m_iniName == fileName)
        return;
    m_iniName = fileName;
    // A new non-empty name loads the series pens from that file at once. Clearing the name loads
    // nothing, and the destructor then saves nothing.
    if (!m_iniName.isEmpty())
        LoadFromIni();
}

void TLevelGraph::SetYLabelStep(double step)
{
    // The label step lives in the value axis, so the comparison is made there rather than through
    // Store.
    if (m_valueAxis.LabelStep() == step)
        return;
    m_valueAxis.SetLabelStep(step);
    UpdateChanges();
}

void TLevelGraph::SetMinYLabel(bool show)
{
    Store(this, m_minYLabel, show);
}

void TLevelGraph::SetMaxYLabel(bool show)
{
    Store(this, m_maxYLabel, show);
}

void TLevelGraph::SetXLabelStep(double step)
{
    Store(this, m_xLabelStep, step);
}

void TLevelGraph::SetMinXLabel(bool show)
{
    Store(this, m_minXLabel, show);
}

void TLevelGraph::SetMaxXLabel(bool show)
{
    Store(this, m_maxXLabel, show);
}

void TLevelGraph::SetShowLabelNet(bool show)
{
    Store(this, m_showLabelNet, show);
}

void TLevelGraph::SetLabelNetPen(ElementPen *pen)
{
    SetOwnedPen(m_labelNetPen, pen);
}

void TLevelGraph::SetSecondNetStepX(double step)
{
    Store(this, m_secondNetStepX, step);
}

void TLevelGraph::SetSecondNetStepY(double step)
{
    Store(this, m_secondNetStepY, step);
}

void TLevelGraph::SetSecondNetPen(ElementPen *pen)
{
    SetOwnedPen(m_secondNetPen, pen);
}

void TLevelGraph::SetNewStopTime(double time)
{
    // A changed stop or cursor time withdraws acceptance, so the pending interval has to be
    // accepted again before it applies.
    if (m_newStopTime == time)
        return;
    m_newStopTime = time;
    m_newIntervalAccepted = false;
}

void TLevelGraph::SetNewCursorTime(double time)
{
    if (m_newCursorTime == time)
        return;
    m_newCursorTime = time;
    m_newIntervalAccepted = false;
}

void TLevelGraph::SetNewIntervalAccepted(bool accepted)
{
    if (m_newIntervalAccepted == accepted)
        return;
    m_newIntervalAccepted = accepted;
    // Only the change to true applies the pending values: the cursor, start and stop times take
    // NewCursorTime, NewStartTime and NewStopTime.
    if (!accepted)
        return;
    m_cursorTime = m_newCursorTime;
    m_timeAxis.SetStartTime(m_newStartTime);
    m_timeAxis.SetStopTime(m_newStopTime);
}

void TLevelGraph::SetXScaleFont(ElementFont *font)
{
    SetOwnedFont(m_xScaleFont, font);
}

void TLevelGraph::SetYScaleFont(ElementFont *font)
{
    SetOwnedFont(m_yScaleFont, font);
}

void TLevelGraph::SetSecondStep(double seconds)
{
    if (m_timeAxis.SetSecondStep(seconds))
        UpdateChanges();
}

void TLevelGraph::SetIntervalSize(int)
{
    // Each read-only field ignores the value and shows a notice with its own number: 1
    // IntervalSize, 2 IntervalPointCount, 3 DetectedYMin, 4 DetectedYMax.
    ShowReadOnly(1);
}

void TLevelGraph::SetIntervalPointCount(int)
{
    ShowReadOnly(2);
}

void TLevelGraph::SetDetectedYMin(double)
{
    ShowReadOnly(3);
}

void TLevelGraph::SetDetectedYMax(double)
{
    ShowReadOnly(4);
}

void TLevelGraph::SetScaleXFormat(const QString &picture)
{
    Store(this, m_scaleXFormat, picture);
}

void TLevelGraph::SetScaleYFormat(const QString &picture)
{
    if (m_valueAxis.LabelFormat() == picture)
        return;
    m_valueAxis.SetLabelFormat(picture);
    UpdateChanges();
}

void TLevelGraph::SetDemoData(bool demo)
{
    // Switching on fills the table with demo curves. Switching off clears every series, including
    // samples the window added. UpdateChanges runs even when the flag did not change.
    if (m_demoData != demo) {
        m_demoData = demo;
        if (demo)
            LoadDemoData();
        else
            ResetData();
    }
    UpdateChanges();
}

void TLevelGraph::SetAutoYScale(bool fit)
{
    // These flags are kept in the value axis's fit settings, which it uses when CheckAutoLimits
    // passes it the data range.
    Store(this, m_valueAxis.Fit().autoYScale, fit);
}

void TLevelGraph::SetAutoYScaleFormat(bool fit)
{
    Store(this, m_valueAxis.Fit().autoYScaleFormat, fit);
}

void TLevelGraph::SetAutoXScaleFormat(bool fit)
{
    Store(this, m_autoXScaleFormat, fit);
}

void TLevelGraph::SetPositiveY(bool positive)
{
    Store(this, m_valueAxis.Fit().positiveY, positive);
}

void TLevelGraph::SetWinLeftLimit(double time)
{
    Store(this, m_winLeftLimit, time);
}

void TLevelGraph::SetWinRightLimit(double time)
{
    Store(this, m_winRightLimit, time);
}

void TLevelGraph::SetWinLeftLimitOK(bool show)
{
    Store(this, m_winLeftLimitOK, show);
}

void TLevelGraph::SetWinRightLimitOK(bool show)
{
    Store(this, m_winRightLimitOK, show);
}

void TLevelGraph::SetWinLimitsPen(ElementPen *pen)
{
    if (!pen || pen == m_winLimitsPen)
        return;
    m_winLimitsPen->Assign(*pen);
    UpdateChanges();
}

void TLevelGraph::SetAlarmColor(int color)
{
    Store(this, m_alarmColor, color);
}

void TLevelGraph::SetBestNetLineCount(int count)
{
    Store(this, m_valueAxis.Fit().bestNetLineCount, count);
}

void TLevelGraph::SetShowRightScale(bool show)
{
    Store(this, m_showRightScale, show);
}

void TLevelGraph::SetRightYMin(double value)
{
    Store(this, m_rightYMin, value);
}

void TLevelGraph::SetRightYMax(double value)
{
    Store(this, m_rightYMax, value);
}

void TLevelGraph::SetRightScaleStep(double step)
{
    Store(this, m_rightScaleStep, step);
}

void TLevelGraph::SetLegendFont(ElementFont *font)
{
    if (font && font != m_legendFont)
        m_legendFont->Assign(*font);
    UpdateChanges();
}

void TLevelGraph::SetLegendStrings(ElementStrings *strings)
{
    if (!strings || strings == m_legendStrings)
        return;
    m_legendStrings->Assign(*strings);
    UpdateChanges();
}

void TLevelGraph::SetShowLegend(bool show)
{
    Store(this, m_showLegend, show);
}

void TLevelGraph::AddPoint(int series, double time, double value, bool alarm)
{
    // Samples for an invalid series are ignored. The time maps to a slot on the time axis, and a
    // slot at or past IntervalPointCount is dropped. Merge folds the sample into whatever the slot
    // already holds.
    if (!LevelTable::ValidSeries(series))
        return;
    const int slot = m_timeAxis.SlotOf(time);
    if (slot >= m_timeAxis.IntervalPointCount())
        return;
    m_table.Merge(series, slot, value, alarm);
}

double TLevelGraph::GetPoint(int series, double time) const
{
    // An invalid series also answers -1, the same as a missing slot.
    if (!LevelTable::ValidSeries(series))
        return -1;
    return m_table.ShownValue(series, m_timeAxis.SlotOf(time));
}

void TLevelGraph::LoadDemoData()
{
    const double span = GetYMax() - GetYMin();
    const int count = m_timeAxis.IntervalPointCount();
    const double dataStep = m_timeAxis.DataStep();
    // Demo data needs at least 10 slots and a positive data step; otherwise the table is left as
    // it was. The table is not cleared first, so demo samples merge with any stored ones.
    if (count < 10 || dataStep <= 0)
        return;
    // The seed comes from the clock, so each switch-on draws different curves.
    SeedRandom(std::uint64_t(QDateTime::currentMSecsSinceEpoch()));
    // step is the rise per slot that would cross the whole axis once over the interval: YMin 0,
    // YMax 100 and 200 slots give 0.5.
    const double step = span / count;
    const int seriesEnd = std::min(m_graphCount, kSeriesCount);
    for (int series = 0; series < seriesEnd; ++series) {
        // Each curve starts about the middle of the axis, inside it, and drifts,
        // turning back at its ends.
        double value = std::clamp(RandG(GetYMin() + span / 2, span / 6), GetYMin(), GetYMax());
        double drift = RandG(step, step / 8);
        // Samples past the table's last slot would be dropped: the walk ends there.
        int sample = 0;
        for (double time = GetStartTime(); time < GetStopTime() && sample <= LevelTable::kSlotCount;
             time += dataStep, ++sample) {
            AddPoint(series, time, value, false);
            // Each sample moves the value twice by drift. If the first move leaves YMin..YMax, the
            // drift flips first, so the second move brings it back: 99.8 with drift 0.5 goes to
            // 100.3, the drift turns to -0.5, and the value returns to 99.8.
            value += drift;
            if (value > GetYMax() || value < GetYMin())
                drift = -drift;
            value += drift;
        }
    }
}

double TLevelGraph::SeriesLow(int series) const
{
    // Invalid series read as 0.
    return LevelTable::ValidSeries(series) ? m_seriesLow[series] : 0;
}

double TLevelGraph::SeriesHigh(int series) const
{
    return LevelTable::ValidSeries(series) ? m_seriesHigh[series] : 0;
}

void TLevelGraph::SetSeriesRange(int series, double low, double high)
{
    if (!LevelTable::ValidSeries(series))
        return;
    m_seriesLow[series] = low;
    m_seriesHigh[series] = high;
    UpdateChanges();
}

bool TLevelGraph::CalcRegion()
{
    // The layout uses the control's own size; ExportImage calls CalcRegionFor with the image size
    // instead.
    return CalcRegionFor(size());
}

void TLevelGraph::SelectFont(ElementCanvas &canvas, const ElementFont &font) const
{
    QFont chosen = font.ToQFont();
    // A QFont with no pixel size reports -1, so during an export it also gets the minimum pixel
    // size; on screen the minimum is 0 and every font is used as set.
    if (chosen.pixelSize() < m_minTextPixels)
        chosen.setPixelSize(m_minTextPixels);
    canvas.SetFont(chosen, font.GetColor());
}

bool TLevelGraph::CalcRegionFor(const QSize &size)
{
    // The margins pass through BoundedPixels. The time axis gets the left edge, the width minus
    // GraphSubWidth and the grid step; the value axis gets the top edge and the height minus
    // GraphSubHeight.
    m_timeAxis.Layout(BoundedPixels(m_graphLeft), size.width() - BoundedPixels(m_graphSubWidth), m_xLabelStep);
    m_valueAxis.Layout(BoundedPixels(m_graphTop), size.height() - BoundedPixels(m_graphSubHeight));
    constexpr double kMinXLabelStep = 0.1 / 86400.0;   // 100 ms
    // Times here are fractions of a day, as the 100 ms limit of 0.1/86400 shows, so an XLabelStep
    // of 1/24 puts a grid line every hour.
    return m_timeAxis.IntervalPointCount() != 0 && m_valueAxis.LabelStep() > 1e-100 && m_xLabelStep > kMinXLabelStep;
}

double TLevelGraph::CalcStartNetPoint(double origin, double step)
{
    return LevelTimeAxis::CalcStartNetPoint(origin, step);
}

double TLevelGraph::TranslateVal(double value, double low, double high, double yMin, double yMax)
{
    return LevelValueAxis::TranslateVal(value, low, high, yMin, yMax);
}

void TLevelGraph::CheckAutoLimits()
{
    // The scan covers the first GraphCount series over the interval's slots, and
    // EnablePresentArray is passed on. Its lowest and highest values go to the value axis.
    const LevelTable::Range range = m_table.Scan(m_graphCount, m_timeAxis.IntervalPointCount(), m_enablePresentArray);
    m_valueAxis.CheckAutoLimits(range.lo, range.hi);
}

void TLevelGraph::SaveToIni() const
{
    IniFile ini(m_iniName);
    for (int series = 0; series < kSeriesCount; ++series) {
        ini.WriteInteger(GetName(), QStringLiteral("pw%1").arg(series), m_graphPens[series]->GetWidth());
        ini.WriteInteger(GetName(), QStringLiteral("pc%1").arg(series), m_graphPens[series]->GetColor());
    }
    // UpdateFile is called once, after every series' width and colour has been written.
    ini.UpdateFile();
}

void TLevelGraph::LoadFromIni()
{
    const IniFile ini(m_iniName);
    for (int series = 0; series < kSeriesCount; ++series) {
        ElementPen *pen = m_graphPens[series];
        // A key missing from the file keeps the pen's current width or colour, because that value
        // is passed as the default.
        pen->SetWidth(ini.ReadInteger(GetName(), QStringLiteral("pw%1").arg(series), pen->GetWidth()));
        pen->SetColor(ini.ReadInteger(GetName(), QStringLiteral("pc%1").arg(series), pen->GetColor()));
    }
}

QImage TLevelGraph::ExportImage(int width, int height, bool white, int minTextPixels)
{
    // An empty or negative size returns a null image and leaves the chart's layout and text
    // minimum untouched.
    if (width <= 0 || height <= 0)
        return QImage();
    // The text minimum is capped at a quarter of the picture height: for a 400-pixel-high image it
    // is at most 100.
    m_minTextPixels = std::clamp(minTextPixels, 0, height / 4);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Only the plot rectangle and scales are redone for the image size. CheckAutoLimits is not
    // called, so the value limits are those of the last screen paint.
    CalcRegionFor(image.size());
    {
        // The painter lives in this block so it has finished with the image before the image is
        // returned.
        QPainter painter(&image);
        ElementCanvas canvas(painter);
        if (white) {
            canvas.SetBrush(ColorValues::clWhite);
            canvas.SetPen(*m_borderPen);
            canvas.Rectangle(0, 0, width, height);
            // The plot is framed again with the border pen, so its edge shows even though it is
            // white on white.
            canvas.Rectangle(PlotLeft(), PlotTop(), PlotRight(), PlotBottom());
        } else {
            PaintBackGround(canvas, image.size(), false);
        }
        // A limit width of -1 makes the stop-time label fit inside the full picture width.
        PaintContent(canvas, -1, width);
    }
    // Clicks until the next paint map onto the chart as it stands on the screen.
    m_minTextPixels = 0;
    CalcRegion();
    UpdateChanges();
    return image;
}

void TLevelGraph::Change()
{
    emit OnChange(this);
}

void TLevelGraph::paintEvent(QPaintEvent *event)
{
    // Only a dirty chart is laid out again: CalcRegion first, then the value limits fitted to the
    // data, then the value axis laid out again on the same plot edges so its scale reflects the
    // fitted limits.
    if (IsDirty()) {
        m_regionReady = CalcRegion();
        if (m_regionReady) {
            CheckAutoLimits();
            m_valueAxis.Layout(PlotTop(), PlotBottom());
        }
    }
    TPanelElement::paintEvent(event);
}

void TLevelGraph::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, then the chart asks for a fresh layout at the new
    // size.
    TPanelElement::resizeEvent(event);
    UpdateChanges();
}

void TLevelGraph::DrawPicture(QPainter &painter) const
{
    const QSize size(painter.device()->width(), painter.device()->height());
    // m_pictureSize starts as an invalid QSize, so the first picture always counts as fresh, as
    // does any picture after a size change.
    const bool freshPicture = size != m_pictureSize;
    m_pictureSize = size;
    if (!m_regionReady) {
        // Nothing can be drawn: the picture keeps what it showed, a new one is blank.
        if (freshPicture && !m_transparent)
            painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        return;
    }
    ElementCanvas canvas(painter);
    PaintBackGround(canvas, size, false);
    PaintContent(canvas, -1, size.width());
}

void TLevelGraph::mousePressEvent(QMouseEvent *event)
{
    // A press made while the right button is held goes to the handler with its position when one
    // is set, and it neither moves the cursor nor takes focus.
    if ((event->buttons() & Qt::RightButton) && m_onMouseDown) {
        const QPoint at = event->position().toPoint();
        m_onMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
        return;
    }
    // Any other press puts the cursor at the time under the mouse, takes focus and fires OnChange
    // before the base handler runs.
    SetCursorTime(ScreenToTime(event->position().x()));
    setFocus(Qt::MouseFocusReason);
    Change();
    TPanelElement::mousePressEvent(event);
}

void TLevelGraph::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // A step is taken only while the cursor is inside the interval, so it can end up at most
        // one data step beyond either end. The key is accepted either way, so it is never passed
        // on.
        if (m_cursorTime > GetStartTime())
            MoveCursorBy(-GetDataStep());
        event->accept();
        break;
    case Qt::Key_Right:
        if (m_cursorTime < GetStopTime())
            MoveCursorBy(GetDataStep());
        event->accept();
        break;
    default: TPanelElement::keyPressEvent(event);
    }
}

void TLevelGraph::MoveCursorBy(double span)
{
    SetCursorTime(m_cursorTime + span);
    setFocus(Qt::OtherFocusReason);
    Change();
}

int TLevelGraph::PenIndex(int series) const
{
    // An invalid series falls back to CurrentGraph, and to 0 when that is invalid too:
    // GetGraphPen(20) with CurrentGraph 3 gives pen 3, and with CurrentGraph -1 gives pen 0.
    if (LevelTable::ValidSeries(series))
        return series;
    return LevelTable::ValidSeries(m_currentGraph) ? m_currentGraph : 0;
}

void TLevelGraph::ShowReadOnly(int field)
{
    MessageBoxes::Show(this, {QStringLiteral("Справка"), QStringLiteral("Это поле только для чтения %1.").arg(field),
                              QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
}

void TLevelGraph::SetOwnedPen(ElementPen *own, ElementPen *pen)
{
    // A null object, or the owned object itself, is ignored. These helpers call no UpdateChanges;
    // the setters that use them leave that to the caller.
    if (pen && pen != own)
        own->Assign(*pen);
}

void TLevelGraph::SetOwnedFont(ElementFont *own, ElementFont *font)
{
    if (font && font != own)
        own->Assign(*font);
}

void TLevelGraph::PaintContent(ElementCanvas &canvas, int limitWidth, int pictureWidth) const
{
    // The grids and labels are drawn first, the curves over them, and the cursor lines last, on
    // top.
    PaintXScale(canvas, limitWidth, pictureWidth);
    PaintYScale(canvas);
    if (m_multiScaleMode)
        PaintMultiGraph(canvas);
    else
        PaintGraphs(canvas);
    PaintCursor(canvas);
}

void TLevelGraph::PaintBackGround(ElementCanvas &canvas, const QSize &size, bool skipFill) const
{
    // Transparency or skipFill leaves everything outside the plot as it was. The plot is drawn
    // with the GraphBackColor brush, with a BorderPen frame only when ShowBorder is set.
    if (!m_transparent && !skipFill) {
        canvas.SetBrush(m_backColor);
        canvas.FillRect(0, 0, size.width(), size.height());
    }
    canvas.SetBrush(m_graphBackColor);
    if (m_showBorder) {
        canvas.SetPen(*m_borderPen);
        canvas.Rectangle(PlotLeft(), PlotTop(), PlotRight(), PlotBottom());
    } else {
        canvas.FillRect(PlotLeft(), PlotTop(), PlotRight(), PlotBottom());
    }
}

void TLevelGraph::PaintXScale(ElementCanvas &canvas, int limitWidth, int pictureWidth) const
{
    // The negated test also stops on NaN pixels or a NaN step.
    if (!(XPixelsPerPoint() > 0 && m_xLabelStep > 0))
        return;
    // When GridFits rejects the step the grid lines, their labels and the legends are skipped, but
    // the start and stop labels are still drawn.
    if (m_timeAxis.GridFits(m_xLabelStep))
        PaintTimeGrid(canvas);
    PaintStartStopLabels(canvas, limitWidth, pictureWidth);
}

// The line count also ends a step too small to move the time on.
void TLevelGraph::PaintTimeGrid(ElementCanvas &canvas) const
{
    int line = 0;
    for (double time = FirstXLabelTime(); time < GetStopTime() && line <= LevelTimeAxis::kMaxGridLines;
         time += m_xLabelStep, ++line) {
        // Each grid line spans the full plot height in LabelNetPen; its time label and the legends
        // follow only when ShowScaleX is set.
        const int x = TruncPixel(TimeToScreenX(time));
        canvas.SetPen(*m_labelNetPen);
        canvas.MoveTo(x, PlotTop());
        canvas.LineTo(x, PlotBottom());
        if (!m_showScaleX)
            continue;
        PaintTimeLabel(canvas, x, time);
        if (m_showLegend)
            PaintLegends(canvas, x, time);
    }
}

void TLevelGraph::PaintTimeLabel(ElementCanvas &canvas, int gridX, double time) const
{
    SelectFont(canvas, *m_xScaleFont);
    const QString text = FormatDateTime(m_scaleXFormat, time);
    const int width = canvas.TextExtent(text).width();
    // The label is centred under its grid line, then moved to x 2 if it would start left of the
    // control, or kept 2 pixels inside PlotRight: a 60-pixel label on a line at x 20 would start
    // at -10 and moves to 2.
    int x = gridX - width / 2;
    if (x < 0)
        x = 2;
    if (x + width > PlotRight())
        x = PlotRight() - width - 2;
    canvas.TextOut(x, PlotBottom() + 2, text);
}

void TLevelGraph::PaintLegends(ElementCanvas &canvas, int gridX, double time) const
{
    // A series gets a legend at this grid line only if its legend line is non-empty and the slot
    // under the line holds a sample or a range; series beyond the list's line count get none.
    const int slot = m_timeAxis.SlotOf(time);
    const int seriesEnd = std::min(m_graphCount, kSeriesCount);
    for (int series = 0; series < seriesEnd && series < m_legendStrings->Count(); ++series) {
        const QString legend = m_legendStrings->Line(series);
        const TLevelPoint &point = m_table.At(series, slot);
        if (legend.isEmpty() || !(point.Present || point.HasRange))
            continue;
        // The legend follows the slot's shown value and is skipped when that value lies on or
        // outside the plot's top or bottom edge.
        const double y = YToScreen(m_table.ShownValue(series, slot));
        if (!(PlotTop() < y && y < PlotBottom()))
            continue;
        // The legend stands left of the grid line, a little above the curve: raised by
        // the font's character height in pixels and 4 more.
        const double textY = y - std::max(m_legendFont->GetHeight(), m_minTextPixels) - 4;
        if (!(PlotTop() < textY && textY < PlotBottom()))
            continue;
        SelectFont(canvas, *m_legendFont);
        // The legend is right-aligned 4 pixels left of the grid line.
        canvas.TextOut(gridX - canvas.TextExtent(legend).width() - 4, TruncPixel(textY), legend);
    }
}

void TLevelGraph::PaintStartStopLabels(ElementCanvas &canvas, int limitWidth, int pictureWidth) const
{
    if (!m_showScaleX)
        return;
    SelectFont(canvas, *m_xScaleFont);
    if (m_minXLabel) {
        // Centred on the plot's left edge, but kept 10 pixels clear of the first grid label.
        const int firstX = TruncPixel(TimeToScreenX(FirstXLabelTime()) - 2);
        const QString text = FormatDateTime(m_scaleXFormat, GetStartTime());
        const int width = canvas.TextExtent(text).width();
        const int half = width / 2;
        int x = PlotLeft() - half;
        // For example, with PlotLeft 30 and a 50-pixel text (half 25) the label starts at 5. With
        // the first grid label at 60, 60-25-10 = 25 is below 55, so x becomes 60-25-50-10 = -25,
        // and then 2.
        if (firstX - half - 10 < x + width)
            x = firstX - half - width - 10;
        if (x < 0)
            x = 2;
        canvas.TextOut(x, PlotBottom() + 2, text);
    }
    if (m_maxXLabel) {
        const QString text = FormatDateTime(m_scaleXFormat, GetStopTime());
        const int width = canvas.TextExtent(text).width();
        // The stop label starts an eighth of its width left of PlotRight and is pulled back 2
        // pixels inside the limit width, or inside the picture width when the limit is below 1.
        int x = PlotRight() - width / 8;
        const int limit = limitWidth >= 1 ? limitWidth : pictureWidth;
        if (x + width > limit)
            x = limit - width - 2;
        canvas.TextOut(x, PlotBottom() + 2, text);
    }
}

void TLevelGraph::PaintYScale(ElementCanvas &canvas) const
{
    const double step = GetYLabelStep();
    // Nothing is drawn without a positive pixel scale and label step, or when the value axis gives
    // a NaN first grid value.
    if (!(YPixelsPerUnit() > 0 && step > 0))
        return;
    double value = m_valueAxis.FirstGridValue();
    if (std::isnan(value))
        return;
    SelectFont(canvas, *m_yScaleFont);
    const QString &picture = m_valueAxis.LabelFormat();
    // The right scale counts from RightYMin by RightScaleStep, one step per left grid line: left
    // lines at 0, 10 and 20 with RightYMin 0 and step 5 are labelled 0, 5 and 10 on the right.
    double right = m_rightYMin;
    // Lines are drawn while the value stays below YMax, at most kMaxGridLines + 1 of them, which
    // also ends a step too small to raise the value.
    for (int line = 0; value < GetYMax() && line <= LevelValueAxis::kMaxGridLines; ++line) {
        const int y = TruncPixel(YToScreen(value));
        canvas.SetPen(*m_labelNetPen);
        canvas.MoveTo(PlotLeft(), y - 1);
        canvas.LineTo(PlotRight(), y - 1);
        if (m_showScaleY) {
            const QString text = FormatFloat(picture, value);
            const QSize extent = canvas.TextExtent(text);
            // Left labels end 4 pixels left of the plot and are centred on their line; both scales
            // use the ScaleYFormat picture.
            canvas.TextOut(PlotLeft() - extent.width() - 4, y - extent.height() / 2, text);
        }
        if (m_showRightScale) {
            const QString text = FormatFloat(picture, right);
            canvas.TextOut(PlotRight() + 4, y - canvas.TextExtent(text).height() / 2, text);
        }
        value += step;
        right += m_rightScaleStep;
    }
}

void TLevelGraph::PaintGraphs(ElementCanvas &canvas) const
{
    const int seriesEnd = std::min(m_graphCount, kSeriesCount);
    for (int series = 0; series < seriesEnd; ++series)
        PaintSeries(canvas, series);
}

void TLevelGraph::PaintSeries(ElementCanvas &canvas, int series) const
{
    const ElementPen &pen = *m_graphPens[series];
    canvas.SetPen(pen);
    m_curve.Begin(canvas);
    // The loop is bounded by both the interval's slot count and the table's size.
    const int slotEnd = std::min(m_timeAxis.IntervalPointCount(), LevelTable::kSlotCount);
    for (int slot = 0; slot < slotEnd; ++slot) {
        const TLevelPoint &point = m_table.At(series, slot);
        // With EnablePresentArray an empty slot breaks the curve; without it, every slot is drawn
        // from whatever it holds.
        if (m_enablePresentArray && !point.Present) {
            m_curve.Break();
            continue;
        }
        const int x = TruncPixel(IndexToScreenX(slot));
        const int yLo = TruncPixel(YToScreen(point.Lo));
        const int yHi = point.HasRange ? TruncPixel(YToScreen(point.Hi)) : 0;
        if (!m_curve.Started()) {
            // A new piece starts at the high end of a range slot, or at its single value, and that
            // first slot adds no segment of its own.
            m_curve.MoveTo(QPoint(x, point.HasRange ? yHi : yLo));
            continue;
        }
        // Segments into an alarm slot take AlarmColor and all others the pen's colour; the curve
        // path starts a new polyline at each change.
        const int color = point.Alarm ? m_alarmColor : pen.GetColor();
        if (!point.HasRange) {
            m_curve.LineTo(QPoint(x, yLo), color);
            continue;
        }
        // Into the nearer end of the range first, along the range, out of the farther end.
        const int previousY = m_curve.Last().y();
        // Coming from y 50 into a slot with yLo 80 and yHi 40, |50-80| = 30 is not below |50-40| =
        // 10, so the line goes up to 40 first and then down to 80.
        const bool lowFirst = std::abs(previousY - yLo) < std::abs(previousY - yHi);
        m_curve.LineTo(QPoint(x, lowFirst ? yLo : yHi), color);
        m_curve.LineTo(QPoint(x, lowFirst ? yHi : yLo), color);
    }
    m_curve.End();
}

void TLevelGraph::PaintMultiGraph(ElementCanvas &canvas) const
{
    const int seriesEnd = std::min(m_graphCount, kSeriesCount);
    const int slotEnd = std::min(m_timeAxis.IntervalPointCount(), LevelTable::kSlotCount);
    for (int series = 0; series < seriesEnd; ++series) {
        const ElementPen &pen = *m_graphPens[series];
        canvas.SetPen(pen);
        m_curve.Begin(canvas);
        for (int slot = 0; slot < slotEnd; ++slot) {
            const TLevelPoint &point = m_table.At(series, slot);
            if (m_enablePresentArray && !point.Present) {
                m_curve.Break();
                continue;
            }
            // Each series' low value is mapped from its own SeriesLow..SeriesHigh onto YMin..YMax
            // before the screen conversion; a slot's high end is not drawn in this mode.
            const double value =
                TranslateVal(point.Lo, m_seriesLow[series], m_seriesHigh[series], GetYMin(), GetYMax());
            const QPoint at = Pixel(IndexToScreenX(slot), YToScreen(value));
            if (m_curve.Started())
                m_curve.LineTo(at, point.Alarm ? m_alarmColor : pen.GetColor());
            else
                m_curve.MoveTo(at);
        }
        m_curve.End();
    }
}

void TLevelGraph::PaintCursor(ElementCanvas &canvas) const
{
    if (!m_showCursor)
        return;
    PaintVerticalLine(canvas, *m_cursorPen, m_cursorTime);
    // The window limits go with the cursor.
    if (m_winLeftLimitOK)
        PaintVerticalLine(canvas, *m_winLimitsPen, m_winLeftLimit);
    if (m_winRightLimitOK)
        PaintVerticalLine(canvas, *m_winLimitsPen, m_winRightLimit);
}

void TLevelGraph::PaintVerticalLine(ElementCanvas &canvas, const ElementPen &pen, double time) const
{
    // The line spans the plot height at the time's x, even when that x falls outside the plot.
    const int x = TruncPixel(TimeToScreenX(time));
    canvas.SetPen(pen);
    canvas.MoveTo(x, PlotTop());
    canvas.LineTo(x, PlotBottom());
}
