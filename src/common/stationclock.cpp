// SPDX-License-Identifier: MIT
#include "stationclock.h"

namespace {
std::function<QDateTime()> &Source()
{
    static std::function<QDateTime()> source;
    return source;
}
}

QDateTime StationClock::Now()
{
    return Source() ? Source()() : QDateTime::currentDateTime();
}

void StationClock::Set(std::function<QDateTime()> now)
{
    Source() = std::move(now);
}

void StationClock::Reset()
{
    Source() = nullptr;
}
