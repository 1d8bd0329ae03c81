// SPDX-License-Identifier: MIT
#pragma once

// The chart's time axis: the interval StartTime..StopTime (date-time values, days
// since 1899-12-30) cut into slots of SecondStep seconds, laid out over the plot's
// columns PlotLeft..PlotRight. Holds the interval and slot width, the derived slot
// count and scale, and maps between time, slot index and screen x.
class LevelTimeAxis
{
public:
    static constexpr int kMaxIndex = 3000;
    // A time grid of more lines than this has more lines than any plot has columns: it
    // is not drawn, and no drawing of it runs longer.
    static constexpr int kMaxGridLines = 10000;

    double StartTime() const { return m_startTime; }
    void SetStartTime(double time) { m_startTime = time; }
    double StopTime() const { return m_stopTime; }
    void SetStopTime(double time) { m_stopTime = time; }

    // The slot width in seconds and as a date-time span. They are kept as a pair:
    // each writer derives the other one; both return whether anything changed.
    double SecondStep() const { return m_secondStep; }
    bool SetSecondStep(double seconds);
    double DataStep() const { return m_dataStep; }
    bool SetDataStep(double span);

    // Recomputes the derived state for the plot columns and the time-grid step.
    void Layout(int plotLeft, int plotRight, double labelStep);
    int PlotLeft() const { return m_plotLeft; }
    int PlotRight() const { return m_plotRight; }
    int IntervalSize() const { return m_intervalSize; }
    int IntervalPointCount() const { return m_intervalPointCount; }
    double XPixelsPerPoint() const { return m_xPixelsPerPoint; }
    double FirstXLabelTime() const { return m_firstXLabelTime; }
    // Whether the time grid of the given step, from FirstXLabelTime up to the stop, has
    // at most kMaxGridLines lines.
    bool GridFits(double labelStep) const;

    // The slot index of a moment as a double, 0..3000; before the start 0, after the
    // stop 3000. The slot of a moment is this index truncated.
    double TimeToIndex(double time) const;
    int SlotOf(double time) const;
    double IndexToScreenX(double index) const;
    double TimeToScreenX(double time) const;
    double ScreenToIX(double x) const;
    double ScreenToTime(double x) const;

    // The first grid position after origin for a grid of the given step: origin/step
    // rounded half to even, plus one step for a positive origin; 0 for no step or a
    // zero origin.
    static double CalcStartNetPoint(double origin, double step);

private:
    double m_startTime = 0;
    double m_stopTime = 0;
    double m_secondStep = 60;
    double m_dataStep = 60.0 / 86400.0;

    int m_plotLeft = 0;
    int m_plotRight = 0;
    int m_intervalSize = 0;
    int m_intervalPointCount = 0;
    double m_xPixelsPerPoint = 0;
    double m_firstXLabelTime = 0;
};
