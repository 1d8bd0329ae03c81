// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// The simulated time of the live mode: it starts at a given moment and runs speed times
// faster than the wall clock, measured on the monotonic clock so that a change of the
// system time does not make it jump.
class SimClock
{
public:
    SimClock(const QDateTime &start, double speed);

    QDateTime Now() const;                            // simulated moment now
    QDateTime At(qint64 elapsedMilliseconds) const;   // simulated moment after that much wall time
    double Speed() const { return m_speed; }

    // Whole minutes: the start of the minute holding moment, and the first whole minute
    // at or after it.
    static QDateTime FloorToMinute(const QDateTime &moment);
    static QDateTime CeilToMinute(const QDateTime &moment);

private:
    QDateTime m_start;
    double m_speed;
    QElapsedTimer m_elapsed;
};
