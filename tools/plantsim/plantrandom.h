// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <random>

// The simulator's own random numbers: a 64-bit Mersenne twister with a uniform mapping
// and polar-method normal values written out here, so that one seed gives the same plant
// on every platform and library.
class PlantRandom
{
public:
    explicit PlantRandom(quint64 seed);

    double Uniform();                          // [0, 1)
    double Uniform(double low, double high);   // [low, high)
    int Between(int low, int high);            // low .. high inclusive
    double Normal(double mean, double deviation);
    bool Chance(double probability);

private:
    std::mt19937_64 m_engine;
    bool m_hasSpare = false;
    double m_spare = 0;
};
