// SPDX-License-Identifier: MIT
#pragma once

#include "elements/plant/rockball.h"

#include <QtGlobal>

class TColumnMixer;

// Feeds the column mixer with lumps while coal comes in: counts the loaded ticks and
// drops one new lump of coal or rock at the hopper's inlet on every sixth of them,
// starting with the fourth, so the lumps follow each other 0.6 s apart at ten ticks a
// second.
class RockBallFeeder
{
public:
    static constexpr int kPeriod = 6;
    static constexpr int kPhase = 3;

    // Counts one loaded tick and adds a lump to the mixer when one is due; true then.
    bool LoadedTick(TColumnMixer &mixer);
    // Loaded ticks counted so far.
    qint64 Count() const { return m_count; }

    // A lump entering at the top right of the mixer (its own 0..100 units), thrown to
    // the left, coal or rock with even odds.
    static TRockBall NewBall();

private:
    qint64 m_count = 0;   // 64 bits: years of ticks without wrapping
};
