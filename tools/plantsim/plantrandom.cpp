// SPDX-License-Identifier: MIT
#include "plantrandom.h"

#include <cmath>

PlantRandom::PlantRandom(quint64 seed)
    : m_engine(seed)
{
}

double PlantRandom::Uniform()
{
    // The top 53 bits make a double in [0, 1) with every value equally likely.
    return double(m_engine() >> 11) * 0x1.0p-53;
}

double PlantRandom::Uniform(double low, double high)
{
    return low + (high - low) * Uniform();
}

int PlantRandom::Between(int low, int high)
{
    if (high <= low)
        return low;
    // Between maps Uniform() in [0, 1) onto high - low + 1 equal slots and truncates. For example,
    // low 3 and high 5 give three slots, and a draw of 0.7 makes 2.1, which truncates to 2 and
    // returns 5.
    return low + int(Uniform() * double(high - low + 1));
}

double PlantRandom::Normal(double mean, double deviation)
{
    // Each accepted pair gives two independent normals. The second is kept here and returned on
    // the next call, so calls alternate between drawing a pair and using the spare.
    if (m_hasSpare) {
        m_hasSpare = false;
        return mean + deviation * m_spare;
    }
    double u = 0;
    double v = 0;
    double s = 0;
    do {
        u = 2 * Uniform() - 1;
        v = 2 * Uniform() - 1;
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    const double factor = std::sqrt(-2 * std::log(s) / s);
    m_spare = v * factor;
    m_hasSpare = true;
    return mean + deviation * u * factor;
}

bool PlantRandom::Chance(double probability)
{
    return Uniform() < probability;
}
