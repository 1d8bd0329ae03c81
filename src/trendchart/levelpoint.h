// SPDX-License-Identifier: MIT
#pragma once

// One time slot of one chart series: the single value that fell into it, or the
// lowest and highest of several different values, and whether any sample was an
// alarm. An empty slot has every field zero.
struct TLevelPoint
{
    double Lo = 0;           // the only value, or the lowest when HasRange
    double Hi = 0;           // the highest value; meaningful only when HasRange
    bool Present = false;    // at least one sample fell into the slot
    bool HasRange = false;   // two or more different values; Lo < Hi
    bool Alarm = false;      // at least one sample was flagged as alarm
};
