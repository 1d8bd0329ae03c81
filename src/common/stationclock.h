// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>

#include <functional>

// The station's wall clock: the local time every window reads. Tests and the picture
// taker set it to the moment they need (a night shift, the change of shifts); the
// program runs on the computer's clock.
class StationClock
{
public:
    static QDateTime Now();
    // Replaces the clock until Reset().
    static void Set(std::function<QDateTime()> now);
    static void Reset();
};
