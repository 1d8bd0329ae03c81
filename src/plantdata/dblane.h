// SPDX-License-Identifier: MIT
#pragma once

#include "dbconnection.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A thread of its own with one database connection that runs the jobs posted to it,
// one after another in the order they came; a job posted for a later moment waits for
// it without holding up the jobs that come meanwhile. A job that waits on a silent
// server holds only this lane; its waits are bounded by the connection's timeouts.
class DbLane
{
public:
    using Job = std::function<void(DbConnection &connection)>;
    using Clock = std::chrono::steady_clock;

    DbLane(const QString &name, const DbTimeouts &timeouts);
    // Lets the job under way finish, drops the waiting ones and closes the connection.
    ~DbLane();
    DbLane(const DbLane &) = delete;
    DbLane &operator=(const DbLane &) = delete;

    void Post(Job job);
    // Runs the job once `due` has come (and the jobs before it are done).
    void PostAt(Clock::time_point due, Job job);

private:
    struct Entry
    {
        Clock::time_point due;
        Job job;
    };

    void Run(const QString &name, const DbTimeouts &timeouts);
    // The next job that is due, waiting for it; none when the lane stops.
    Job NextJob();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Entry> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};
