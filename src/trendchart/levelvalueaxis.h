// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The chart's value axis: YMin..YMax laid out over the plot's rows PlotTop..PlotBottom,
// the distance between value-grid lines and the float picture of its labels, and the
// automatic fitting of all four to the data (CheckAutoLimits) with the minimum span
// rule (CheckDeltaY).
class LevelValueAxis
{
public:
    // More value-grid lines than this cannot be told apart on any screen; such an
    // axis gets no grid (the walk along it could also stall when the step is below
    // the resolution of the values).
    static constexpr int kMaxGridLines = 10000;

    // What the automatic fitting may change and how.
    struct Fitting
    {
        bool autoYMin = false;
        bool autoYMax = false;
        bool autoYScale = false;        // choose the grid step (and widen the axis)
        bool autoYScaleFormat = true;   // with autoYScale, choose the label picture
        bool positiveY = false;         // never take YMin below 0
        int bestNetLineCount = 4;       // wished grid intervals; below 3 counts as 5
        double minDeltaY = 0;           // smallest span; 0 = none
    };

    double YMin() const { return m_yMin; }
    double YMax() const { return m_yMax; }
    // Each writer keeps the axis at least 0.001 wide by moving the other end; both
    // return whether the value changed.
    bool SetYMin(double value);
    bool SetYMax(double value);
    double LabelStep() const { return m_labelStep; }
    void SetLabelStep(double step) { m_labelStep = step; }
    const QString &LabelFormat() const { return m_labelFormat; }
    void SetLabelFormat(const QString &picture) { m_labelFormat = picture; }
    Fitting &Fit() { return m_fitting; }
    const Fitting &Fit() const { return m_fitting; }

    // Recomputes the span and the scale for the plot rows and the current limits.
    void Layout(int plotTop, int plotBottom);
    int PlotTop() const { return m_plotTop; }
    int PlotBottom() const { return m_plotBottom; }
    double YSpan() const { return m_ySpan; }
    double YPixelsPerUnit() const { return m_yPixelsPerUnit; }
    double YToScreen(double value) const;

    // Fits the axis to the data extent lo..hi (0..0 when there are no data), writing
    // the limits, the grid step and the label picture directly.
    void CheckAutoLimits(double lo, double hi);
    // Re-centres the axis to the minimum span when it is narrower.
    void CheckDeltaY();

    // The lowest value-grid line: a multiple of the step strictly above YMin, found
    // by walking down from the middle of the axis. NaN when the step is not positive
    // or the axis holds more lines than can be drawn.
    double FirstGridValue() const;

    // The multi-scale mapping: low..high of a series onto a..b, clamped.
    static double TranslateVal(double value, double low, double high, double a, double b);

private:
    void FitGridStep();
    void SetFormatForSpan(double span);

    double m_yMin = 0;
    double m_yMax = 0;
    double m_labelStep = 0;
    QString m_labelFormat = QStringLiteral("###%");
    Fitting m_fitting;

    int m_plotTop = 0;
    int m_plotBottom = 0;
    double m_ySpan = 0;
    double m_yPixelsPerUnit = 0;
};
