// SPDX-License-Identifier: MIT
#pragma once

#include "levelpoint.h"

#include <array>
#include <memory>

// The chart's sample table: 16 series of 3000 time slots, allocated once with the
// chart and never resized, so merging a sample is a constant-time update without
// allocation. Every access checks its series and slot; out-of-range ones are ignored.
class LevelTable
{
public:
    static constexpr int kSeriesCount = 16;
    static constexpr int kSlotCount = 3000;

    // The lowest and highest value found by Scan (both 0 when nothing was found).
    struct Range
    {
        double lo = 0;
        double hi = 0;
        bool found = false;
    };

    LevelTable();
    ~LevelTable();
    LevelTable(const LevelTable &) = delete;
    LevelTable &operator=(const LevelTable &) = delete;

    static bool ValidSeries(int series) { return series >= 0 && series < kSeriesCount; }
    static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

    // Merges one sample: the first value of a slot is kept alone; a different one
    // turns the slot into a range that then widens to every further value. A value
    // that is not a finite number is skipped.
    void Merge(int series, int slot, double value, bool alarm);
    // The slot itself; an empty slot for a series or slot out of range.
    const TLevelPoint &At(int series, int slot) const;
    // The value shown for a slot: Lo when present, else Hi when it holds a range,
    // else -1 (also for a series or slot out of range), which the windows print as
    // a missing value.
    double ShownValue(int series, int slot) const;

    void ResetSeries(int series);
    void Reset();

    // The extent of the first seriesCount series over their first slotCount slots,
    // taking Lo and, for ranges, Hi. With presentOnly empty slots are skipped;
    // otherwise they count with their zero Lo.
    Range Scan(int seriesCount, int slotCount, bool presentOnly) const;

private:
    using Series = std::array<TLevelPoint, kSlotCount>;
    std::unique_ptr<std::array<Series, kSeriesCount>> m_series;
};
