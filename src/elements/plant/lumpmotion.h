// SPDX-License-Identifier: MIT
#pragma once

#include "rockball.h"

struct ColumnVessel;

// How the lumps of the column mixer move: an acceleration per step above and below the
// suspension level, a position step factor, and the damping inside the column. Step()
// advances one lump: it falls, bounces off the sloping hopper wall, is slowed in the
// column and kept between the column walls, and leaves through the cone.
struct LumpMotion
{
    double AirVX = 0;
    double AirVY = -2;
    double WaterVX = 0;
    double WaterVY = -1;
    double SpeedK = 0;
    double WaterSpeedK = 0.7;

    // Advances the lump by one step; false when its bottom has passed the cone top and
    // it has left the vessel.
    bool Step(TRockBall &ball, const ColumnVessel &vessel, double waterLevel) const;
};
