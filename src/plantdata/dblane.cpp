// SPDX-License-Identifier: MIT
#include "dblane.h"

#include <algorithm>

// The thread starts here and runs Run at once; m_thread is declared last, so the mutex, condition
// variable and deque it uses are already built.
DbLane::DbLane(const QString &name, const DbTimeouts &timeouts)
    : m_thread([this, name, timeouts] { Run(name, timeouts); })
{
}

DbLane::~DbLane()
{
    {
        // Under the lock the lane is marked stopping and the waiting jobs are dropped; NextJob
        // checks m_stopping before anything else, so only the job under way finishes.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_one();
    // Waits for the running job; the connection made in Run is destroyed as the thread ends.
    m_thread.join();
}

void DbLane::Post(Job job)
{
    // time_point::min() is never later than now, so the job is due at once and keeps its place in
    // posting order.
    PostAt(Clock::time_point::min(), std::move(job));
}

void DbLane::PostAt(Clock::time_point due, Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({due, std::move(job)});
    }
    m_wake.notify_one();
}

DbLane::Job DbLane::NextJob()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_stopping)
            return {};
        const auto due = std::ranges::find_if(m_jobs, [now = Clock::now()](const Entry &entry) {
            return entry.due <= now;
        });
        if (due != m_jobs.end()) {
            Job job = std::move(due->job);
            m_jobs.erase(due);
            return job;
        }
        if (m_jobs.empty()) {
            m_wake.wait(lock);
        } else {
            const auto earliest = std::ranges::min_element(m_jobs, {}, &Entry::due);
            // Wakes at the earliest due moment, or sooner when a Post notifies; the loop then
            // searches again from the front.
            m_wake.wait_until(lock, earliest->due);
        }
    }
}

void DbLane::Run(const QString &name, const DbTimeouts &timeouts)
{
    DbConnection connection(name, timeouts);
    // An empty Job, returned only when stopping, ends the loop.
    while (Job job = NextJob())
        job(connection);
}
