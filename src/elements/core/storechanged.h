// SPDX-License-Identifier: MIT
#pragma once

// The first half of every property writer: stores the value when it differs from the
// stored one and tells whether it did, so that the writer repaints only on a change.
template <class Value>
bool StoreChanged(Value &stored, const Value &value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}
