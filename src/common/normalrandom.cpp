// SPDX-License-Identifier: MIT
#include "normalrandom.h"

#include <chrono>
#include <cmath>
#include <random>

namespace {
std::mt19937_64 &Generator()
{
    static std::mt19937_64 generator(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}
}

double RandomUniform()
{
    return std::generate_canonical<double, 53>(Generator());
}

int RandomInt(int range)
{
    if (range <= 0)
        return 0;
    return int(RandomUniform() * range) % range;
}

double RandG(double mean, double stdDev)
{
    double u1 = 0, u2 = 0, s = 0;
    do {
        u1 = 2.0 * RandomUniform() - 1.0;
        u2 = 2.0 * RandomUniform() - 1.0;
        s = u1 * u1 + u2 * u2;
    } while (s >= 1.0 || s == 0.0);
    return mean + stdDev * u1 * std::sqrt(-2.0 * std::log(s) / s);
}

void SeedRandom(std::uint64_t seed)
{
    Generator().seed(seed);
}
