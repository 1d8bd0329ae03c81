// SPDX-License-Identifier: MIT
#include "leveltable.h"

#include <algorithm>
#include <cmath>

namespace {
// At returns a reference to this for any series or slot out of range, so callers get a point whose
// fields are all zero instead of an index error.
const TLevelPoint kEmptyPoint;

// The first value found sets both ends; later values only push lo down or hi up.
void Widen(LevelTable::Range &range, double value)
{
    if (!range.found) {
        range.lo = range.hi = value;
        range.found = true;
        return;
    }
    range.lo = std::min(range.lo, value);
    range.hi = std::max(range.hi, value);
}
}

// The 16 × 3000 points live in one heap block created here, which keeps the object itself small;
// every point starts empty.
LevelTable::LevelTable()
    : m_series(std::make_unique<std::array<Series, kSeriesCount>>())
{
}

LevelTable::~LevelTable() = default;

void LevelTable::Merge(int series, int slot, double value, bool alarm)
{
    // A value that is not a finite number ("NaN" or "inf" read from text) is no sample.
    if (!ValidSeries(series) || !ValidSlot(slot) || !std::isfinite(value))
        return;
    TLevelPoint &point = (*m_series)[series][slot];
    // The alarm flag is sticky: once any sample in the slot was an alarm, it stays set until a
    // reset.
    point.Alarm = point.Alarm || alarm;
    if (!point.Present) {
        point.Present = true;
        point.Lo = value;
        return;
    }
    // Once the slot is a range, a value inside Lo..Hi changes nothing.
    if (point.HasRange) {
        if (value < point.Lo)
            point.Lo = value;
        if (value > point.Hi)
            point.Hi = value;
        return;
    }
    // A second distinct value turns the slot into a range. For example, 5 then 3 gives Lo 3 and Hi
    // 5, and 5 then 8 gives Lo 5 and Hi 8. A repeated 5 leaves the slot a single value.
    if (value < point.Lo) {
        point.Hi = point.Lo;
        point.Lo = value;
        point.HasRange = true;
    } else if (value != point.Lo) {
        point.Hi = value;
        point.HasRange = true;
    }
}

const TLevelPoint &LevelTable::At(int series, int slot) const
{
    if (!ValidSeries(series) || !ValidSlot(slot))
        return kEmptyPoint;
    return (*m_series)[series][slot];
}

double LevelTable::ShownValue(int series, int slot) const
{
    const TLevelPoint &point = At(series, slot);
    if (point.Present)
        return point.Lo;
    if (point.HasRange)
        return point.Hi;
    // -1 marks an empty slot.
    return -1;
}

void LevelTable::ResetSeries(int series)
{
    if (ValidSeries(series))
        (*m_series)[series].fill(TLevelPoint());
}

void LevelTable::Reset()
{
    for (Series &series : *m_series)
        series.fill(TLevelPoint());
}

LevelTable::Range LevelTable::Scan(int seriesCount, int slotCount, bool presentOnly) const
{
    Range range;
    // The counts are clamped, so a negative count scans nothing and an oversized one stops at the
    // table's size.
    const int seriesEnd = std::clamp(seriesCount, 0, kSeriesCount);
    const int slotEnd = std::clamp(slotCount, 0, kSlotCount);
    for (int series = 0; series < seriesEnd; ++series) {
        for (int slot = 0; slot < slotEnd; ++slot) {
            const TLevelPoint &point = (*m_series)[series][slot];
            // Without presentOnly an empty slot adds its zero Lo, so a series of values 5..7 with
            // one empty slot scans as 0..7.
            if (presentOnly && !point.Present)
                continue;
            Widen(range, point.Lo);
            if (point.HasRange)
                Widen(range, point.Hi);
        }
    }
    return range;
}
