// SPDX-License-Identifier: MIT
#include "dblane.h"

DbLane::DbLane(const QString &name, const DbTimeouts &timeouts)
    : m_thread([this, name, timeouts] { Run(name, timeouts); })
{
}

DbLane::~DbLane()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_one();
    m_thread.join();
}

void DbLane::Post(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DbLane::Run(const QString &name, const DbTimeouts &timeouts)
{
    DbConnection connection(name, timeouts);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job(connection);
    }
}
