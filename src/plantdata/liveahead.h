// SPDX-License-Identifier: MIT
#pragma once

#include "livereading.h"

#include <functional>
#include <mutex>

// A live refresh read on the database thread a moment before the tick that takes it in,
// so that the tick finds the reading waiting and the window thread is not woken a second
// time, for the answer. Shared by the job that reads and the window thread that takes.
class LiveAhead
{
public:
    using Handler = std::function<void(const LiveReading &reading, qint64 askedAtMs)>;
    enum class Taken {
        Now,         // the reading was waiting; the handler has run
        Later,       // it is being read; the handler runs when it has been
        Withdrawn,   // none for the taker: its read had not begun (and never will), or
                     // the reading was held too long
    };

    // On the database thread as the read is due: false when the reading has been
    // withdrawn, which is then not read. `askedAtMs` is the moment the read begins.
    bool Begin(qint64 askedAtMs);
    // On the database thread as the read has ended: holds the reading for the taker, or,
    // when the taker already waits, gives back the call that hands it over.
    std::function<void()> End(const LiveReading &reading);
    // On the window thread, once. A reading held that was asked for before
    // `oldestAskedAtMs` is too old for the taker (the window stood still, or the machine
    // slept): it is dropped and counts as withdrawn.
    Taken Take(const Handler &handler, qint64 oldestAskedAtMs);

private:
    enum class State { Scheduled, Reading, Held, Withdrawn };

    std::mutex m_mutex;
    State m_state = State::Scheduled;
    qint64 m_askedAtMs = 0;
    LiveReading m_reading;
    Handler m_taker;
};
