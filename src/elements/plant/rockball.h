// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// One lump of the particle elements (column mixer, separator bath): a small disc with
// its place, size, kind and velocity. Positions and radius are in percent of the
// element, y measured upward from the bottom edge; velocities in percent per step.
struct TRockBall
{
    enum Kinds : std::int32_t { Coal = 0, Rock = 1, Bubble = 2 };

    double X = 0;
    double Y = 0;
    double Layer = 0;   // collision layer (separator bath only)
    double R = 0;
    std::int32_t Kind = Coal;
    double VX = 0;
    double VY = 0;
    double OwnVX = 0;   // own drift velocity (separator bath only)
    double OwnVY = 0;
};
