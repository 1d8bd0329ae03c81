// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The program-wide random generator, seeded once from the clock at first use.
// RandG draws a normally distributed value by the polar method.
double RandomUniform();     // [0, 1)
int RandomInt(int range);   // 0 .. range-1 (0 for range <= 0)
double RandG(double mean, double stdDev);
void SeedRandom(std::uint64_t seed);   // tests make sequences repeatable
