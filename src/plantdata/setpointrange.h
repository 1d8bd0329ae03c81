// SPDX-License-Identifier: MIT
#pragma once

#include "plantstatements.h"

#include <optional>

class RowTable;

// The values the control system accepts for a set point, as the plant's constants
// table bounds them: PLSZ_MIN and PLSZ_MAX for the density, URNSZ_MIN and URNSZ_MAX
// for the НС level (names matched as the control server matches them: blanks around
// them ignored, any case). A bound that is missing, or null, does not bound.
struct SetPointRange
{
    std::optional<double> min;
    std::optional<double> max;

    bool Bounded() const { return min.has_value() || max.has_value(); }
    // Both bounds count as allowed.
    bool Allows(double value) const;

    static QString MinName(SetPoint kind);
    static QString MaxName(SetPoint kind);
    // Picks the bounds of a set point from the rows of SetPointLimits() (name, value).
    static SetPointRange From(SetPoint kind, const RowTable &rows);
};
