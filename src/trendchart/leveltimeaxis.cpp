// SPDX-License-Identifier: MIT
#include "leveltimeaxis.h"

#include "chartmath.h"
#include "common/datetimedays.h"
#include "common/messageboxes.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinSecondStep = 0.01;
// The smallest slot width SetDataStep accepts, expressed as a fraction of a day.
constexpr double kMinDataStep = 0.01 / kSecondsPerDay;   // 10 ms
}

bool LevelTimeAxis::SetSecondStep(double seconds)
{
    if (seconds == m_secondStep)
        return false;
    // A width under 10 ms is replaced by one second, and the day span is then derived from the
    // stored width.
    m_secondStep = seconds < kMinSecondStep ? 1.0 : seconds;
    m_dataStep = m_secondStep / kSecondsPerDay;
    return true;
}

bool LevelTimeAxis::SetDataStep(double span)
{
    if (span < kMinDataStep || span == m_dataStep)
        return false;
    // The span is stored as given and only the seconds are rounded: a span of 1.5 s gives
    // SecondStep 2, while 0.4 s stays 0.4.
    m_dataStep = span;
    const double seconds = span * kSecondsPerDay;
    // Slots wider than a second are whole seconds; halves go up.
    m_secondStep = seconds > 1 ? std::floor(seconds + 0.5) : seconds;
    return true;
}

void LevelTimeAxis::Layout(int plotLeft, int plotRight, double labelStep)
{
    m_plotLeft = plotLeft;
    m_plotRight = plotRight;
    const double seconds = SecondsBetween(m_startTime, m_stopTime);
    // The interval is truncated to whole seconds. An empty, inverted or oversized interval gives
    // 0, and then the point count and scale below are 0 as well.
    m_intervalSize = seconds > 0 && seconds < INT_MAX ? int(seconds) : 0;
    m_intervalPointCount = m_intervalSize > 0 && m_secondStep > 0
                               ? int(std::clamp(m_intervalSize / m_secondStep, 0.0, double(INT_MAX)))
                               : 0;
    const double plotWidth = plotRight - plotLeft + 1;
    // Columns are inclusive at both ends. Columns 0..599 with 3600 s at 60 s per slot give 60
    // slots and 10 pixels per slot.
    m_xPixelsPerPoint = m_intervalPointCount >= 1 ? plotWidth / m_intervalPointCount : 0;
    m_firstXLabelTime = CalcStartNetPoint(m_startTime, labelStep);
}

bool LevelTimeAxis::GridFits(double labelStep) const
{
    // Lines are counted from the first label, not from the start, and a zero or negative step
    // never fits.
    return labelStep > 0 && (m_stopTime - m_firstXLabelTime) / labelStep <= kMaxGridLines;
}

double LevelTimeAxis::TimeToIndex(double time) const
{
    if (time > m_stopTime)
        return kMaxIndex;
    if (time < m_startTime)
        return 0;
    double index = SecondsBetween(m_startTime, time);
    // With no positive slot width, the index stays in seconds.
    if (m_secondStep > 0)
        index /= m_secondStep;
    if (!std::isfinite(index)) {
        MessageBoxes::Beep();
        return 0;
    }
    return std::clamp(index, 0.0, double(kMaxIndex));
}

int LevelTimeAxis::SlotOf(double time) const
{
    return int(TimeToIndex(time));
}

double LevelTimeAxis::IndexToScreenX(double index) const
{
    const double x = m_plotLeft + m_xPixelsPerPoint * index;
    // The upper bound is at least plotLeft because std::clamp requires lo not above hi, which an
    // inverted plot would otherwise break.
    return std::clamp(x, double(m_plotLeft), double(std::max(m_plotLeft, m_plotRight)));
}

double LevelTimeAxis::TimeToScreenX(double time) const
{
    return IndexToScreenX(TimeToIndex(time));
}

double LevelTimeAxis::ScreenToIX(double x) const
{
    // Without a scale, every x maps to index 0, the start.
    return m_xPixelsPerPoint > 0 ? (x - m_plotLeft) / m_xPixelsPerPoint : 0;
}

double LevelTimeAxis::ScreenToTime(double x) const
{
    // The index times the slot width in seconds is converted to days and added to the start; a
    // non-finite result beeps and falls back to NowDays().
    const double time = m_startTime + ScreenToIX(x) * m_secondStep / kSecondsPerDay;
    if (!std::isfinite(time)) {
        MessageBoxes::Beep();
        return NowDays();
    }
    return time;
}

double LevelTimeAxis::CalcStartNetPoint(double origin, double step)
{
    if (step <= 0 || origin == 0)
        return 0;
    // With origin 10.3 and step 1, rounding gives 10 and the extra step gives 11. With origin 2.5,
    // rounding half to even gives 2, so the result is 3.
    double n = RoundHalfEven(origin / step);
    if (origin > 0)
        n += 1;
    return n * step;
}
