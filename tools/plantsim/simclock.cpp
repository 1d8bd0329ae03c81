// SPDX-License-Identifier: MIT
#include "simclock.h"

#include <cmath>

SimClock::SimClock(const QDateTime &start, double speed)
    : m_start(start)
    , m_speed(speed)
{
    m_elapsed.start();
}

QDateTime SimClock::Now() const
{
    return At(m_elapsed.elapsed());
}

QDateTime SimClock::At(qint64 elapsedMilliseconds) const
{
    // Wall time is scaled by speed and rounded to a millisecond: 1500 ms at speed 40 gives 60000
    // ms, one simulated minute.
    return m_start.addMSecs(qint64(std::llround(double(elapsedMilliseconds) * m_speed)));
}

QDateTime SimClock::FloorToMinute(const QDateTime &moment)
{
    const QTime time = moment.time();
    return QDateTime(moment.date(), QTime(time.hour(), time.minute()), moment.timeSpec());
}

QDateTime SimClock::CeilToMinute(const QDateTime &moment)
{
    const QDateTime floor = FloorToMinute(moment);
    // Only seconds and milliseconds decide: 10:15:00 stays as it is, and 10:15:20 becomes
    // 10:16:00.
    return floor == moment ? floor : floor.addSecs(60);
}
