// SPDX-License-Identifier: MIT
#pragma once

#include "common/stationclock.h"

#include <QDateTime>

// The station's clock standing at a moment a test chooses, until the test moves it;
// the computer's clock again when it goes.
class TestClock
{
public:
    explicit TestClock(const QDateTime &now)
        : m_now(now)
    {
        StationClock::Set([this] { return m_now; });
    }
    ~TestClock() { StationClock::Reset(); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    void Set(const QDateTime &now) { m_now = now; }
    void Advance(int seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};
