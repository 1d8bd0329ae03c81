// SPDX-License-Identifier: MIT
#include "livestate.h"

#include "common/colorvalues.h"

#include <algorithm>

namespace {
// Before any heartbeat was read, the link stays unknown this long, then counts as
// silent since the first judgement.
constexpr double kGraceSeconds = 5.0;
}

LiveState::Link LiveState::LinkForAge(double ageSeconds)
{
    if (ageSeconds <= 5.0)
        return Link::Good;
    if (ageSeconds <= 10.0)
        return Link::Late;
    return Link::Lost;
}

int LiveState::LinkColor() const
{
    switch (m_link) {
    case Link::Good: return ColorValues::clGreen;
    case Link::Late: return ColorValues::clYellow;
    case Link::Lost: return ColorValues::clRed;
    case Link::Unknown: break;
    }
    return ColorValues::clSilver;
}

void LiveState::Apply(const LiveReading &reading, qint64 askedAtMs)
{
    if (!reading.heartbeatRead)
        return;
    m_heartbeat = reading.heartbeat;
    m_heartbeatAskedAtMs = askedAtMs;
    if (!reading.newestRead)
        return;
    m_lastDataOpen = true;
    m_reading = reading;
}

void LiveState::Judge(const QDateTime &now, qint64 monotonicMs)
{
    if (m_firstJudgedAtMs < 0)
        m_firstJudgedAtMs = monotonicMs;
    if (!m_heartbeat.isValid()) {
        const double silent = double(monotonicMs - m_firstJudgedAtMs) / 1000.0;
        if (silent > kGraceSeconds)
            m_link = LinkForAge(silent);
        return;
    }
    const double age = double(m_heartbeat.msecsTo(now)) / 1000.0;
    const double sinceRead = double(monotonicMs - m_heartbeatAskedAtMs) / 1000.0;
    m_link = std::max(LinkForAge(age), LinkForAge(sinceRead));
}
