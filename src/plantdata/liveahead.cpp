// SPDX-License-Identifier: MIT
#include "liveahead.h"

bool LiveAhead::Begin(qint64 askedAtMs)
{
    std::lock_guard lock(m_mutex);
    // Take already withdrew this reading before its read began, so the job skips the read.
    if (m_state == State::Withdrawn)
        return false;
    m_state = State::Reading;
    m_askedAtMs = askedAtMs;
    return true;
}

std::function<void()> LiveAhead::End(const LiveReading &reading)
{
    std::lock_guard lock(m_mutex);
    // No taker yet: the reading is held for Take. Otherwise the waiting handler is moved out and
    // returned bound to the reading, to be called outside the lock.
    if (!m_taker) {
        m_reading = reading;
        m_state = State::Held;
        return {};
    }
    return [taker = std::move(m_taker), reading, askedAtMs = m_askedAtMs] { taker(reading, askedAtMs); };
}

LiveAhead::Taken LiveAhead::Take(const Handler &handler, qint64 oldestAskedAtMs)
{
    std::unique_lock lock(m_mutex);
    switch (m_state) {
    case State::Scheduled:
    case State::Withdrawn:
        m_state = State::Withdrawn;
        return Taken::Withdrawn;
    case State::Reading:
        m_taker = handler;
        return Taken::Later;
    case State::Held:
        // Asked at 1000 ms while the taker accepts nothing older than 1500 ms: dropped and counted
        // as withdrawn.
        if (m_askedAtMs < oldestAskedAtMs) {
            m_state = State::Withdrawn;
            return Taken::Withdrawn;
        }
        break;
    }
    const LiveReading reading = std::move(m_reading);
    const qint64 askedAtMs = m_askedAtMs;
    // The handler runs unlocked, so Begin and End on the database thread never wait for it.
    lock.unlock();
    handler(reading, askedAtMs);
    return Taken::Now;
}
