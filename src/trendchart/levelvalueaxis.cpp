// SPDX-License-Identifier: MIT
#include "levelvalueaxis.h"

#include "chartmath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The narrowest span SetYMin and SetYMax allow; each moves the opposite end outward to keep at
// least this width.
constexpr double kMinSpan = 0.001;
// The fraction of the span added below and above the data in CheckAutoLimits, and the fraction of
// |YMax| used to widen a flat axis.
constexpr double kMargin = 0.15;
}

bool LevelValueAxis::SetYMin(double value)
{
    // Exact equality means no change: YMax is not checked, and false is returned. Example: YMin 0,
    // YMax 5, SetYMin(5) moves YMax to 5.001.
    if (value == m_yMin)
        return false;
    m_yMin = value;
    if (m_yMax - m_yMin < kMinSpan)
        m_yMax = m_yMin + kMinSpan;
    return true;
}

bool LevelValueAxis::SetYMax(double value)
{
    // Example: YMin 0, YMax 5, SetYMax(-2) moves YMin to -2.001.
    if (value == m_yMax)
        return false;
    m_yMax = value;
    if (m_yMax - m_yMin < kMinSpan)
        m_yMin = m_yMax - kMinSpan;
    return true;
}

void LevelValueAxis::Layout(int plotTop, int plotBottom)
{
    m_plotTop = plotTop;
    m_plotBottom = plotBottom;
    // The span and scale are cached here, so Layout must run again after the limits change or
    // YToScreen keeps using the old ones.
    m_ySpan = m_yMax - m_yMin;
    // Both end rows are counted: top 10 and bottom 209 give 200 pixels.
    const double plotHeight = plotBottom - plotTop + 1;
    // A zero or inverted span gives a scale of 0, so YToScreen puts every value on plotBottom.
    m_yPixelsPerUnit = m_ySpan > 0 ? plotHeight / m_ySpan : 0;
}

double LevelValueAxis::YToScreen(double value) const
{
    // Screen y grows downward, so larger values are drawn higher. With YMin 0, scale 2 and bottom
    // 209, the value 50 lands on row 109.
    const double y = m_plotBottom - (value - m_yMin) * m_yPixelsPerUnit;
    // The lower bound takes the smaller of top and bottom, so the clamp bounds stay ordered.
    // Values outside the axis are pinned to the plot's edge.
    return std::clamp(y, double(std::min(m_plotTop, m_plotBottom)), double(m_plotBottom));
}

void LevelValueAxis::CheckAutoLimits(double lo, double hi)
{
    if (m_fitting.autoYMin)
        m_yMin = lo;
    if (m_fitting.autoYMax)
        m_yMax = hi;
    CheckDeltaY();

    // A flat or empty axis gets a span to work with.
    double span = m_yMax - m_yMin;
    if (span < kMinSpan) {
        // A fraction of |YMax| would add nothing at 0, so the axis gets a span of 1 above YMin
        // instead. Example: no data (0..0) with both ends automatic gives 0..1; the margin then
        // makes it -0.15..1.15, or 0..1.15 with positiveY.
        if (m_yMax == 0) {
            m_yMax = m_yMin + 1;
            hi = m_yMax;
            span = 1;
        } else {
            // Here lo and hi keep the raw data, so the widening only sets the span the margin is
            // computed from. Example: flat data at 20 gives a span of 6 and a margin of 0.9, so
            // the automatic limits become 19.1..20.9.
            const double widen = kMargin * std::fabs(m_yMax);
            if (m_fitting.autoYMin)
                m_yMin -= widen;
            if (m_fitting.autoYMax)
                m_yMax += widen;
            span = m_yMax - m_yMin;
        }
    }

    // Room around the data.
    const double margin = kMargin * span;
    lo -= margin;
    hi += margin;
    if (m_fitting.positiveY && lo < 0)
        lo = 0;
    if (m_fitting.autoYMin)
        m_yMin = lo;
    if (m_fitting.autoYMax)
        m_yMax = hi;
    // Raising lo to 0 can narrow the axis, so the minimum span is applied again to the final
    // limits.
    CheckDeltaY();

    if (m_fitting.autoYScale)
        FitGridStep();
}

void LevelValueAxis::FitGridStep()
{
    const bool both = m_fitting.autoYMin && m_fitting.autoYMax;
    double span = m_yMax - m_yMin;
    if (span < kMinSpan)
        span = 0.01;
    // trunc rounds toward zero, so a span of 0.5 (log -0.30) gets exponent 0 and a unit of 0.05.
    // Example: a span of 1.15 with 4 lines gives raw 0.2875, 5 units of 0.05, and a step of 0.25.
    const double exponent = std::trunc(std::log10(span));
    const int lines = m_fitting.bestNetLineCount < 3 ? 5 : m_fitting.bestNetLineCount;
    const double raw = span / lines;
    const double unit = 0.5 * std::pow(10.0, exponent - 1);
    const double units = std::trunc(raw / unit);
    if (units != 0) {
        m_labelStep = units * unit;
    } else {
        // Example: a span of 0.0012 has exponent -2, unit 0.0005 and ratio 2.4. With 4 lines, raw
        // 0.0003 gives 0 units and grow 0.5, so both automatic ends move out by 0.000125.
        if (span / unit < 3) {
            const double grow = 1.1 - raw / unit;
            if (both) {
                m_yMin -= grow * unit / 2;
                m_yMax += grow * unit / 2;
                if (m_fitting.positiveY && m_yMin < 0) {
                    // Shifts the whole axis up so YMin is 0, keeping the widened span.
                    m_yMax -= m_yMin;
                    m_yMin = 0;
                }
            } else {
                if (m_fitting.autoYMax)
                    m_yMax += grow * unit;
                if (m_fitting.autoYMin)
                    m_yMin -= grow * unit;
            }
        }
        m_labelStep = unit;
    }

    CheckDeltaY();
    span = m_yMax - m_yMin;
    // When not even one step fits in the axis, each automatic end moves out by one step.
    if (span / m_labelStep < 1) {
        if (both) {
            m_yMin -= m_labelStep;
            m_yMax += m_labelStep;
        } else {
            if (m_fitting.autoYMax)
                m_yMax += m_labelStep;
            if (m_fitting.autoYMin)
                m_yMin -= m_labelStep;
        }
    }
    // The picture is chosen from the span measured before that last widening.
    if (m_fitting.autoYScaleFormat)
        SetFormatForSpan(span);
}

void LevelValueAxis::SetFormatForSpan(double span)
{
    if (span >= 10.1)
        m_labelFormat = QStringLiteral("###0");
    else if (span >= 2.1)
        m_labelFormat = QStringLiteral("#0.0");
    else if (span >= 0.5)
        m_labelFormat = QStringLiteral("#0.00");
    else
        m_labelFormat = QStringLiteral("#0.000");
}

void LevelValueAxis::CheckDeltaY()
{
    const double minSpan = m_fitting.minDeltaY;
    // A minDeltaY of 0 or below turns the rule off.
    if (minSpan <= 0 || m_yMax - m_yMin >= minSpan)
        return;
    // Keeps the centre: 10..10.2 with minDeltaY 1 becomes 9.6..10.6.
    const double centre = m_yMin + (m_yMax - m_yMin) / 2;
    m_yMin = centre - minSpan / 2;
    m_yMax = centre + minSpan / 2;
}

double LevelValueAxis::FirstGridValue() const
{
    const double step = m_labelStep;
    // The negated comparisons also reject a NaN step and a NaN or infinite line count.
    if (!(step > 0) || !((m_yMax - m_yMin) / step <= kMaxGridLines))
        return std::numeric_limits<double>::quiet_NaN();
    // Starts at the multiple of the step nearest the middle. Example: 0..1.15 with step 0.25
    // starts at 0.5 and walks down to 0.25.
    double value = step * RoundHalfEven((m_yMin + m_yMax) * 0.5 / step);
    // The guard caps the walk at kMaxGridLines + 1 steps.
    for (int guard = 0; value - step > m_yMin && guard <= kMaxGridLines; ++guard)
        value -= step;
    return value;
}

double LevelValueAxis::TranslateVal(double value, double low, double high, double a, double b)
{
    if (value <= low)
        return a;
    if (value >= high)
        return b;
    if (high - low == 0)
        return a;
    // Example: 25 within 0..100 mapped onto 0..200 gives 50.
    return a + (value - low) * (b - a) / (high - low);
}
