// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementfont.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/panelelement.h"
#include "levelcurvepath.h"
#include "leveltable.h"
#include "leveltimeaxis.h"
#include "levelvalueaxis.h"

#include <QImage>

#include <array>
#include <functional>

// The canvas is only taken by reference in the private paint helpers.
class ElementCanvas;

// The trend chart: up to 16 series of samples over StartTime..StopTime, cut into slots
// of SecondStep seconds that keep the lowest and highest value of each slot. It draws
// a plot rectangle (GraphBackColor, BorderPen) on BackColor, a time grid with labels
// (XLabelStep, ScaleXFormat, XScaleFont) and the series legends (LegendStrings), a
// value grid with labels left and optionally right of the plot (YLabelStep,
// ScaleYFormat, YScaleFont, RightYMin, RightScaleStep), one curve per series drawn as
// min/max envelope segments in its GraphPen (AlarmColor into alarm slots), and the
// cursor (CursorTime, CursorPen) with the window-limit lines. The value axis can fit
// itself to the data (AutoYMin, AutoYMax, AutoYScale). A click or the arrow keys move
// the cursor and fire OnChange.
class TLevelGraph : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementPen *BorderPen READ GetBorderPen WRITE SetBorderPen)
    Q_PROPERTY(int BackColor READ GetBackColor WRITE SetBackColor)
    Q_PROPERTY(int GraphBackColor READ GetGraphBackColor WRITE SetGraphBackColor)
    Q_PROPERTY(int GraphTop READ GetGraphTop WRITE SetGraphTop)
    Q_PROPERTY(int GraphLeft READ GetGraphLeft WRITE SetGraphLeft)
    Q_PROPERTY(int GraphSubWidth READ GetGraphSubWidth WRITE SetGraphSubWidth)
    Q_PROPERTY(int GraphSubHeight READ GetGraphSubHeight WRITE SetGraphSubHeight)
    Q_PROPERTY(int GraphCount READ GetGraphCount WRITE SetGraphCount)
    Q_PROPERTY(bool ShowScaleY READ GetShowScaleY WRITE SetShowScaleY)
    Q_PROPERTY(bool ShowScaleX READ GetShowScaleX WRITE SetShowScaleX)
    Q_PROPERTY(double YMax READ GetYMax WRITE SetYMax)
    Q_PROPERTY(double YMin READ GetYMin WRITE SetYMin)
    Q_PROPERTY(QString AddYScaleStr READ GetAddYScaleStr WRITE SetAddYScaleStr)
    Q_PROPERTY(QString AddXScaleStr READ GetAddXScaleStr WRITE SetAddXScaleStr)
    Q_PROPERTY(bool ShowCursor READ GetShowCursor WRITE SetShowCursor)
    Q_PROPERTY(bool ShowBorder READ GetShowBorder WRITE SetShowBorder)
    Q_PROPERTY(ElementPen *CursorPen READ GetCursorPen WRITE SetCursorPen)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(bool EnablePresentArray READ GetEnablePresentArray WRITE SetEnablePresentArray)
    Q_PROPERTY(int CurrentGraph READ GetCurrentGraph WRITE SetCurrentGraph)
    Q_PROPERTY(ElementPen *GraphPen READ GetGraphPen WRITE SetGraphPen)
    Q_PROPERTY(bool AutoYMax READ GetAutoYMax WRITE SetAutoYMax)
    Q_PROPERTY(bool AutoYMin READ GetAutoYMin WRITE SetAutoYMin)
    Q_PROPERTY(double StartTime READ GetStartTime WRITE SetStartTime)
    Q_PROPERTY(double StopTime READ GetStopTime WRITE SetStopTime)
    Q_PROPERTY(double CursorTime READ GetCursorTime WRITE SetCursorTime)
    Q_PROPERTY(int CursorPosition READ GetCursorPosition WRITE SetCursorPosition)
    Q_PROPERTY(TNordLineCursorType CursorType READ GetCursorType WRITE SetCursorType)
    Q_PROPERTY(double CursorY READ GetCursorY WRITE SetCursorY)
    Q_PROPERTY(double DataStep READ GetDataStep WRITE SetDataStep)
    Q_PROPERTY(int ArraySize READ GetArraySize WRITE SetArraySize)
    Q_PROPERTY(QString IniName READ GetIniName WRITE SetIniName)
    Q_PROPERTY(double YLabelStep READ GetYLabelStep WRITE SetYLabelStep)
    Q_PROPERTY(bool MinYLabel READ GetMinYLabel WRITE SetMinYLabel)
    Q_PROPERTY(bool MaxYLabel READ GetMaxYLabel WRITE SetMaxYLabel)
    Q_PROPERTY(double XLabelStep READ GetXLabelStep WRITE SetXLabelStep)
    Q_PROPERTY(bool MinXLabel READ GetMinXLabel WRITE SetMinXLabel)
    Q_PROPERTY(bool MaxXLabel READ GetMaxXLabel WRITE SetMaxXLabel)
    Q_PROPERTY(bool ShowLabelNet READ GetShowLabelNet WRITE SetShowLabelNet)
    Q_PROPERTY(ElementPen *LabelNetPen READ GetLabelNetPen WRITE SetLabelNetPen)
    Q_PROPERTY(double SecondNetStepX READ GetSecondNetStepX WRITE SetSecondNetStepX)
    Q_PROPERTY(double SecondNetStepY READ GetSecondNetStepY WRITE SetSecondNetStepY)
    Q_PROPERTY(ElementPen *SecondNetPen READ GetSecondNetPen WRITE SetSecondNetPen)
    Q_PROPERTY(bool ShowSecondNet READ GetShowSecondNet WRITE SetShowSecondNet)
    Q_PROPERTY(double NewStartTime READ GetNewStartTime WRITE SetNewStartTime)
    Q_PROPERTY(double NewStopTime READ GetNewStopTime WRITE SetNewStopTime)
    Q_PROPERTY(double NewCursorTime READ GetNewCursorTime WRITE SetNewCursorTime)
    Q_PROPERTY(bool NewIntervalAccepted READ GetNewIntervalAccepted WRITE SetNewIntervalAccepted)
    Q_PROPERTY(ElementFont *XScaleFont READ GetXScaleFont WRITE SetXScaleFont)
    Q_PROPERTY(ElementFont *YScaleFont READ GetYScaleFont WRITE SetYScaleFont)
    Q_PROPERTY(double SecondStep READ GetSecondStep WRITE SetSecondStep)
    Q_PROPERTY(int IntervalSize READ GetIntervalSize WRITE SetIntervalSize STORED false)
    Q_PROPERTY(int IntervalPointCount READ GetIntervalPointCount WRITE SetIntervalPointCount STORED false)
    Q_PROPERTY(double DetectedYMin READ GetDetectedYMin WRITE SetDetectedYMin STORED false)
    Q_PROPERTY(double DetectedYMax READ GetDetectedYMax WRITE SetDetectedYMax STORED false)
    Q_PROPERTY(QString ScaleXFormat READ GetScaleXFormat WRITE SetScaleXFormat)
    Q_PROPERTY(QString ScaleYFormat READ GetScaleYFormat WRITE SetScaleYFormat)
    Q_PROPERTY(bool DemoData READ GetDemoData WRITE SetDemoData)
    Q_PROPERTY(bool MultiScaleMode READ GetMultiScaleMode WRITE SetMultiScaleMode)
    Q_PROPERTY(bool AutoRecalcScaleK READ GetAutoRecalcScaleK WRITE SetAutoRecalcScaleK)
    Q_PROPERTY(bool AutoYScale READ GetAutoYScale WRITE SetAutoYScale)
    Q_PROPERTY(bool AutoYScaleFormat READ GetAutoYScaleFormat WRITE SetAutoYScaleFormat)
    Q_PROPERTY(bool AutoXScaleFormat READ GetAutoXScaleFormat WRITE SetAutoXScaleFormat)
    Q_PROPERTY(bool PositiveY READ GetPositiveY WRITE SetPositiveY)
    Q_PROPERTY(double WinLeftLimit READ GetWinLeftLimit WRITE SetWinLeftLimit)
    Q_PROPERTY(double WinRightLimit READ GetWinRightLimit WRITE SetWinRightLimit)
    Q_PROPERTY(bool WinLeftLimitOK READ GetWinLeftLimitOK WRITE SetWinLeftLimitOK)
    Q_PROPERTY(bool WinRightLimitOK READ GetWinRightLimitOK WRITE SetWinRightLimitOK)
    Q_PROPERTY(ElementPen *WinLimitsPen READ GetWinLimitsPen WRITE SetWinLimitsPen)
    Q_PROPERTY(int AlarmColor READ GetAlarmColor WRITE SetAlarmColor)
    Q_PROPERTY(int BestNetLineCount READ GetBestNetLineCount WRITE SetBestNetLineCount)
    Q_PROPERTY(bool ShowRightScale READ GetShowRightScale WRITE SetShowRightScale)
    Q_PROPERTY(double RightYMin READ GetRightYMin WRITE SetRightYMin)
    Q_PROPERTY(double RightYMax READ GetRightYMax WRITE SetRightYMax)
    Q_PROPERTY(double RightScaleStep READ GetRightScaleStep WRITE SetRightScaleStep)
    Q_PROPERTY(ElementFont *LegendFont READ GetLegendFont WRITE SetLegendFont)
    Q_PROPERTY(ElementStrings *LegendStrings READ GetLegendStrings WRITE SetLegendStrings)
    Q_PROPERTY(bool ShowLegend READ GetShowLegend WRITE SetShowLegend)
    Q_PROPERTY(double MinDeltaY READ GetMinDeltaY WRITE SetMinDeltaY)

public:
    // Kept for stored layouts only: the cursor is always a vertical line.
    enum TNordLineCursorType { nl_cursor_VLine, nl_cursor_BigCross, nl_cursor_Cross };
    // Q_ENUM registers the enum with the meta-object system, so the CursorType property can be
    // read and stored by its enumerator names.
    Q_ENUM(TNordLineCursorType)

    static constexpr int kSeriesCount = LevelTable::kSeriesCount;

    // The mouse-press hook of a window (the appearance editor binding): when set, a
    // press with the right button goes to it instead of moving the cursor.
    using MouseDownHandler =
        std::function<void(TLevelGraph *sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)>;

    // A new chart is 400 by 100 pixels, takes focus on a click, and has black one-pixel pens
    // throughout.
    explicit TLevelGraph(QWidget *parent = nullptr);
    // Saves the series pens to IniName when a file name is set.
    ~TLevelGraph() override;

    ElementPen *GetBorderPen() const { return m_borderPen; }
    // Copies the given pen's settings into the chart's own pen; GetBorderPen keeps returning that
    // same owned object.
    void SetBorderPen(ElementPen *pen);
    int GetBackColor() const { return m_backColor; }
    // Colours are plain ints in the 0x00BBGGRR form the curve path uses; BackColor fills outside
    // the plot unless Transparent is set.
    void SetBackColor(int color);
    int GetGraphBackColor() const { return m_graphBackColor; }
    void SetGraphBackColor(int color);
    int GetGraphTop() const { return m_graphTop; }
    // Plot margins in pixels: GraphLeft and GraphTop place the left and top edges, and
    // GraphSubWidth and GraphSubHeight are taken off the control's width and height for the right
    // and bottom edges.
    void SetGraphTop(int pixels);
    int GetGraphLeft() const { return m_graphLeft; }
    void SetGraphLeft(int pixels);
    int GetGraphSubWidth() const { return m_graphSubWidth; }
    void SetGraphSubWidth(int pixels);
    int GetGraphSubHeight() const { return m_graphSubHeight; }
    void SetGraphSubHeight(int pixels);
    int GetGraphCount() const { return m_graphCount; }
    // The number of series drawn, scanned for limits and demo-filled; anything above kSeriesCount
    // is capped where it is used.
    void SetGraphCount(int count);
    bool GetShowScaleY() const { return m_showScaleY; }
    void SetShowScaleY(bool show);
    bool GetShowScaleX() const { return m_showScaleX; }
    void SetShowScaleX(bool show);
    double GetYMax() const { return m_valueAxis.YMax(); }
    // Both limits are kept in the value axis, which reports whether a write changed them; only a
    // change repaints.
    void SetYMax(double value);
    double GetYMin() const { return m_valueAxis.YMin(); }
    void SetYMin(double value);
    QString GetAddYScaleStr() const { return m_addYScaleStr; }
    void SetAddYScaleStr(const QString &text);
    QString GetAddXScaleStr() const { return m_addXScaleStr; }
    void SetAddXScaleStr(const QString &text);
    bool GetShowCursor() const { return m_showCursor; }
    void SetShowCursor(bool show);
    bool GetShowBorder() const { return m_showBorder; }
    void SetShowBorder(bool show);
    ElementPen *GetCursorPen() const { return m_cursorPen; }
    void SetCursorPen(ElementPen *pen);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    bool GetEnablePresentArray() const { return m_enablePresentArray; }
    // True by default: slots without a sample break the curve and are left out of the limit scan.
    void SetEnablePresentArray(bool enable);
    int GetCurrentGraph() const { return m_currentGraph; }
    // Stored without a range check or repaint; PenIndex handles an invalid value when a pen is
    // looked up.
    void SetCurrentGraph(int series) { m_currentGraph = series; }
    // The pen of one series; an index outside 0..15 selects CurrentGraph.
    ElementPen *GetGraphPen(int series) const;
    ElementPen *GetGraphPen() const { return GetGraphPen(m_currentGraph); }
    void SetGraphPen(int series, ElementPen *pen);
    // The GraphPen property reads and writes the pen of CurrentGraph.
    void SetGraphPen(ElementPen *pen) { SetGraphPen(m_currentGraph, pen); }
    bool GetAutoYMax() const { return m_valueAxis.Fit().autoYMax; }
    // Written straight into the fit settings without a repaint; they take effect at the next
    // layout.
    void SetAutoYMax(bool fit) { m_valueAxis.Fit().autoYMax = fit; }
    bool GetAutoYMin() const { return m_valueAxis.Fit().autoYMin; }
    void SetAutoYMin(bool fit) { m_valueAxis.Fit().autoYMin = fit; }
    double GetStartTime() const { return m_timeAxis.StartTime(); }
    // Set on the time axis without a repaint; NewIntervalAccepted moves them as well.
    void SetStartTime(double time) { m_timeAxis.SetStartTime(time); }
    double GetStopTime() const { return m_timeAxis.StopTime(); }
    void SetStopTime(double time) { m_timeAxis.SetStopTime(time); }
    double GetCursorTime() const { return m_cursorTime; }
    // Repaints on a change but does not fire OnChange; only the operator's click and keys, or
    // Change, do that.
    void SetCursorTime(double time);
    int GetCursorPosition() const { return m_cursorPosition; }
    void SetCursorPosition(int position) { m_cursorPosition = position; }
    TNordLineCursorType GetCursorType() const { return m_cursorType; }
    void SetCursorType(TNordLineCursorType type);
    double GetCursorY() const { return m_cursorY; }
    void SetCursorY(double value);
    double GetDataStep() const { return m_timeAxis.DataStep(); }
    // The spacing of samples: it is the arrow-key cursor step and the time between demo samples.
    void SetDataStep(double span);
    int GetArraySize() const { return m_arraySize; }
    void SetArraySize(int size);
    QString GetIniName() const { return m_iniName; }
    // A new non-empty name loads the series pens from the file at once.
    void SetIniName(const QString &fileName);
    double GetYLabelStep() const { return m_valueAxis.LabelStep(); }
    // Kept in the value axis; a step of 1e-100 or less makes CalcRegion fail.
    void SetYLabelStep(double step);
    bool GetMinYLabel() const { return m_minYLabel; }
    void SetMinYLabel(bool show);
    bool GetMaxYLabel() const { return m_maxYLabel; }
    void SetMaxYLabel(bool show);
    double GetXLabelStep() const { return m_xLabelStep; }
    // In the same day units as the times; a step of 100 ms or less, including the default 0, makes
    // CalcRegion fail.
    void SetXLabelStep(double step);
    bool GetMinXLabel() const { return m_minXLabel; }
    void SetMinXLabel(bool show);
    bool GetMaxXLabel() const { return m_maxXLabel; }
    void SetMaxXLabel(bool show);
    bool GetShowLabelNet() const { return m_showLabelNet; }
    void SetShowLabelNet(bool show);
    ElementPen *GetLabelNetPen() const { return m_labelNetPen; }
    void SetLabelNetPen(ElementPen *pen);
    double GetSecondNetStepX() const { return m_secondNetStepX; }
    void SetSecondNetStepX(double step);
    double GetSecondNetStepY() const { return m_secondNetStepY; }
    void SetSecondNetStepY(double step);
    ElementPen *GetSecondNetPen() const { return m_secondNetPen; }
    void SetSecondNetPen(ElementPen *pen);
    bool GetShowSecondNet() const { return m_showSecondNet; }
    void SetShowSecondNet(bool show) { m_showSecondNet = show; }
    double GetNewStartTime() const { return m_newStartTime; }
    void SetNewStartTime(double time) { m_newStartTime = time; }
    double GetNewStopTime() const { return m_newStopTime; }
    // Staged interval change: set NewStartTime, NewStopTime and NewCursorTime, then set
    // NewIntervalAccepted true to apply them. A later change to the stop or cursor time clears
    // acceptance; a change to NewStartTime does not.
    void SetNewStopTime(double time);
    double GetNewCursorTime() const { return m_newCursorTime; }
    void SetNewCursorTime(double time);
    bool GetNewIntervalAccepted() const { return m_newIntervalAccepted; }
    void SetNewIntervalAccepted(bool accepted);
    ElementFont *GetXScaleFont() const { return m_xScaleFont; }
    void SetXScaleFont(ElementFont *font);
    ElementFont *GetYScaleFont() const { return m_yScaleFont; }
    void SetYScaleFont(ElementFont *font);
    double GetSecondStep() const { return m_timeAxis.SecondStep(); }
    // The slot width of the time axis; it repaints only when the axis reports a change.
    void SetSecondStep(double seconds);
    int GetIntervalSize() const { return m_timeAxis.IntervalSize(); }
    // Read-only fields: their writers ignore the value and show a numbered notice, and STORED
    // false keeps them out of saved layouts.
    void SetIntervalSize(int);
    int GetIntervalPointCount() const { return m_timeAxis.IntervalPointCount(); }
    void SetIntervalPointCount(int);
    double GetDetectedYMin() const { return 0; }
    void SetDetectedYMin(double);
    double GetDetectedYMax() const { return 0; }
    void SetDetectedYMax(double);
    QString GetScaleXFormat() const { return m_scaleXFormat; }
    void SetScaleXFormat(const QString &picture);
    QString GetScaleYFormat() const { return m_valueAxis.LabelFormat(); }
    void SetScaleYFormat(const QString &picture);
    bool GetDemoData() const { return m_demoData; }
    // True fills the table with demo curves, false clears every series.
    void SetDemoData(bool demo);
    bool GetMultiScaleMode() const { return m_multiScaleMode; }
    // When set, each series is drawn on its own SeriesLow..SeriesHigh range instead of the shared
    // value axis.
    void SetMultiScaleMode(bool multiScale) { m_multiScaleMode = multiScale; }
    bool GetAutoRecalcScaleK() const { return m_autoRecalcScaleK; }
    void SetAutoRecalcScaleK(bool recalc) { m_autoRecalcScaleK = recalc; }
    bool GetAutoYScale() const { return m_valueAxis.Fit().autoYScale; }
    void SetAutoYScale(bool fit);
    bool GetAutoYScaleFormat() const { return m_valueAxis.Fit().autoYScaleFormat; }
    void SetAutoYScaleFormat(bool fit);
    bool GetAutoXScaleFormat() const { return m_autoXScaleFormat; }
    void SetAutoXScaleFormat(bool fit);
    bool GetPositiveY() const { return m_valueAxis.Fit().positiveY; }
    // A fit setting kept in the value axis, like AutoYScale and BestNetLineCount.
    void SetPositiveY(bool positive);
    double GetWinLeftLimit() const { return m_winLeftLimit; }
    void SetWinLeftLimit(double time);
    double GetWinRightLimit() const { return m_winRightLimit; }
    void SetWinRightLimit(double time);
    bool GetWinLeftLimitOK() const { return m_winLeftLimitOK; }
    void SetWinLeftLimitOK(bool show);
    bool GetWinRightLimitOK() const { return m_winRightLimitOK; }
    // The limit lines are drawn only while the cursor is shown, each in WinLimitsPen at its own
    // time.
    void SetWinRightLimitOK(bool show);
    ElementPen *GetWinLimitsPen() const { return m_winLimitsPen; }
    void SetWinLimitsPen(ElementPen *pen);
    int GetAlarmColor() const { return m_alarmColor; }
    // The colour of segments leading into slots marked as alarm.
    void SetAlarmColor(int color);
    int GetBestNetLineCount() const { return m_valueAxis.Fit().bestNetLineCount; }
    void SetBestNetLineCount(int count);
    bool GetShowRightScale() const { return m_showRightScale; }
    void SetShowRightScale(bool show);
    double GetRightYMin() const { return m_rightYMin; }
    // The right scale labels the left grid lines, counting from RightYMin by RightScaleStep.
    void SetRightYMin(double value);
    double GetRightYMax() const { return m_rightYMax; }
    void SetRightYMax(double value);
    double GetRightScaleStep() const { return m_rightScaleStep; }
    void SetRightScaleStep(double step);
    ElementFont *GetLegendFont() const { return m_legendFont; }
    void SetLegendFont(ElementFont *font);
    ElementStrings *GetLegendStrings() const { return m_legendStrings; }
    // Line i of the list is the legend of series i; SetLegendStrings ignores null or the chart's
    // own list.
    void SetLegendStrings(ElementStrings *strings);
    bool GetShowLegend() const { return m_showLegend; }
    void SetShowLegend(bool show);
    double GetMinDeltaY() const { return m_valueAxis.Fit().minDeltaY; }
    // Written straight into the fit settings without a repaint.
    void SetMinDeltaY(double span) { m_valueAxis.Fit().minDeltaY = span; }

    // Samples. None of these repaints: a window adds a batch, then calls UpdateChanges.
    // AddPoint merges a sample into the slot of its time; samples beyond the interval's
    // slots are dropped.
    void AddPoint(int series, double time, double value, bool alarm);
    // The value shown for the slot of a time, or -1 for a missing one.
    double GetPoint(int series, double time) const;
    // The stored point of one slot, read straight from the table.
    const TLevelPoint &Slot(int series, int slot) const { return m_table.At(series, slot); }
    void ResetGraph(int series) { m_table.ResetSeries(series); }
    // Clears every series; like the other sample calls it does not repaint.
    void ResetData() { m_table.Reset(); }
    // Fills the series below GraphCount with wandering curves across the axis.
    void LoadDemoData();

    // The per-series value ranges of the multi-scale mode (0..0 until set).
    double SeriesLow(int series) const;
    // Out-of-range series read as 0; SetSeriesRange ignores them and otherwise repaints.
    double SeriesHigh(int series) const;
    void SetSeriesRange(int series, double low, double high);

    // Recomputes the plot rectangle, the interval's slot count and the scales for the
    // control's size; false when the chart cannot be drawn (no slots, no value-grid
    // step, or a time-grid step of 100 ms or less).
    bool CalcRegion();
    // The plot edges, as laid out by the last CalcRegion or export layout.
    int PlotLeft() const { return m_timeAxis.PlotLeft(); }
    int PlotTop() const { return m_valueAxis.PlotTop(); }
    int PlotRight() const { return m_timeAxis.PlotRight(); }
    int PlotBottom() const { return m_valueAxis.PlotBottom(); }
    double XPixelsPerPoint() const { return m_timeAxis.XPixelsPerPoint(); }
    double YPixelsPerUnit() const { return m_valueAxis.YPixelsPerUnit(); }
    double FirstXLabelTime() const { return m_timeAxis.FirstXLabelTime(); }

    // Conversions between times, slot indexes, values and screen pixels through the current axis
    // layout; they are only meaningful after a successful CalcRegion.
    double TimeToIndex(double time) const { return m_timeAxis.TimeToIndex(time); }
    double IndexToScreenX(double index) const { return m_timeAxis.IndexToScreenX(index); }
    double TimeToScreenX(double time) const { return m_timeAxis.TimeToScreenX(time); }
    double YToScreen(double value) const { return m_valueAxis.YToScreen(value); }
    double ScreenToIX(double x) const { return m_timeAxis.ScreenToIX(x); }
    double ScreenToTime(double x) const { return m_timeAxis.ScreenToTime(x); }
    // Static forwards to the axis classes' own helpers.
    static double CalcStartNetPoint(double origin, double step);
    static double TranslateVal(double value, double low, double high, double yMin, double yMax);

    // Fits the value axis to the data (the screen paint does this by itself).
    void CheckAutoLimits();
    // Forwards to the value axis; it does not repaint.
    void CheckDeltaY() { m_valueAxis.CheckDeltaY(); }

    // The series pens in the file IniName, section Name: "pw0".."pw15" widths and
    // "pc0".."pc15" colours.
    void SaveToIni() const;
    // Missing keys keep each pen's current width and colour.
    void LoadFromIni();

    // The picture at the given size for printing, with the axis of the last screen
    // paint; white paints the whole area and the plot white. The chart redraws itself
    // at its own size at the next paint. Axis labels and legends are drawn at least
    // minTextPixels high: a picture printed smaller than its pixel size keeps its texts
    // readable.
    QImage ExportImage(int width, int height, bool white, int minTextPixels = 0);

    // Replaces any earlier handler; an empty function turns the right-button hook off.
    void SetOnMouseDown(MouseDownHandler handler) { m_onMouseDown = std::move(handler); }
    // Fires OnChange, as an operator's cursor move does.
    void Change();

signals:
    // The operator moved the cursor (a click or an arrow key).
    void OnChange(TLevelGraph *sender);

protected:
    // Const, yet it records the picture size and strokes through the curve path, both mutable. It
    // draws only what the last paintEvent laid out.
    void DrawPicture(QPainter &painter) const override;
    // A dirty chart is laid out and fitted to its data here, before the base class paints.
    void paintEvent(QPaintEvent *event) override;
    // Any resize asks for a new layout.
    void resizeEvent(QResizeEvent *event) override;
    // A click sets the cursor unless the right-button hook takes the press.
    void mousePressEvent(QMouseEvent *event) override;
    // Left and Right move the cursor by one data step; other keys go to the base class.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Lays out the axes for any size; CalcRegion passes the control's size and ExportImage the
    // image's size.
    bool CalcRegionFor(const QSize &size);
    // Applies a font, raised to the export text minimum when that is larger.
    void SelectFont(ElementCanvas &canvas, const ElementFont &font) const;
    int PenIndex(int series) const;
    void ShowReadOnly(int field);
    void SetOwnedPen(ElementPen *own, ElementPen *pen);
    void SetOwnedFont(ElementFont *own, ElementFont *font);
    void MoveCursorBy(double span);

    void PaintBackGround(ElementCanvas &canvas, const QSize &size, bool skipFill) const;
    void PaintXScale(ElementCanvas &canvas, int limitWidth, int pictureWidth) const;
    void PaintTimeGrid(ElementCanvas &canvas) const;
    void PaintTimeLabel(ElementCanvas &canvas, int gridX, double time) const;
    void PaintLegends(ElementCanvas &canvas, int gridX, double time) const;
    void PaintStartStopLabels(ElementCanvas &canvas, int limitWidth, int pictureWidth) const;
    void PaintYScale(ElementCanvas &canvas) const;
    void PaintGraphs(ElementCanvas &canvas) const;
    void PaintSeries(ElementCanvas &canvas, int series) const;
    void PaintMultiGraph(ElementCanvas &canvas) const;
    void PaintCursor(ElementCanvas &canvas) const;
    void PaintVerticalLine(ElementCanvas &canvas, const ElementPen &pen, double time) const;
    // Draws the scales, the curves and the cursor over a background that has already been painted.
    void PaintContent(ElementCanvas &canvas, int limitWidth, int pictureWidth) const;

    // Per-series, per-slot samples; AddPoint writes them and the paint and limit scan read them.
    LevelTable m_table;
    LevelTimeAxis m_timeAxis;
    LevelValueAxis m_valueAxis;
    // Mutable because the const paint methods stroke through it; one buffer serves every series in
    // turn.
    mutable LevelCurvePath m_curve;
    // The multi-scale ranges, 0..0 until SetSeriesRange sets them.
    std::array<double, kSeriesCount> m_seriesLow{};
    std::array<double, kSeriesCount> m_seriesHigh{};

    // Owned pens: their setters copy settings in, so the pointers never change after construction.
    ElementPen *m_borderPen;
    ElementPen *m_cursorPen;
    ElementPen *m_labelNetPen;
    ElementPen *m_secondNetPen;
    ElementPen *m_winLimitsPen;
    std::array<ElementPen *, kSeriesCount> m_graphPens{};
    ElementFont *m_xScaleFont;
    ElementFont *m_yScaleFont;
    // Created with the chart as parent but not passed through Own, unlike the other fonts and
    // pens.
    ElementFont *m_legendFont;
    ElementStrings *m_legendStrings;

    int m_backColor;
    int m_graphBackColor;
    int m_graphTop = 10;
    int m_graphLeft = 30;
    int m_graphSubWidth = 30;
    int m_graphSubHeight = 15;
    int m_minTextPixels = 0;   // above 0 only while ExportImage draws
    // One series is drawn by default.
    int m_graphCount = 1;
    bool m_showScaleY = true;
    bool m_showScaleX = true;
    QString m_addYScaleStr;
    QString m_addXScaleStr;
    bool m_showCursor = false;
    bool m_showBorder = false;
    bool m_transparent = false;
    // Slots without a sample break the curve by default.
    bool m_enablePresentArray = true;
    int m_currentGraph = 0;
    double m_cursorTime = 0;
    int m_cursorPosition = 0;
    TNordLineCursorType m_cursorType = nl_cursor_VLine;
    double m_cursorY = 0;
    int m_arraySize = 1000;
    QString m_iniName;
    bool m_minYLabel = false;
    bool m_maxYLabel = false;
    // 0 until set, which makes CalcRegion fail, so a new chart draws nothing until an XLabelStep
    // above 100 ms is given.
    double m_xLabelStep = 0;
    bool m_minXLabel = false;
    bool m_maxXLabel = false;
    bool m_showLabelNet = false;
    double m_secondNetStepX = 0;
    double m_secondNetStepY = 0;
    bool m_showSecondNet = false;
    double m_newStartTime = 0;
    double m_newStopTime = 0;
    double m_newCursorTime = 0;
    bool m_newIntervalAccepted = false;
    QString m_scaleXFormat;
    bool m_demoData = false;
    bool m_multiScaleMode = false;
    bool m_autoRecalcScaleK = false;
    bool m_autoXScaleFormat = true;
    double m_winLeftLimit = 0;
    double m_winRightLimit = 0;
    bool m_winLeftLimitOK = false;
    bool m_winRightLimitOK = false;
    int m_alarmColor;
    bool m_showRightScale = false;
    double m_rightYMin = 0;
    double m_rightYMax = 0;
    double m_rightScaleStep = 0;
    bool m_showLegend = false;

    MouseDownHandler m_onMouseDown;
    bool m_regionReady = false;    // the last screen CalcRegion succeeded
    mutable QSize m_pictureSize;   // size of the last picture drawn
};
