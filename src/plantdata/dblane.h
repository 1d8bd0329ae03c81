// SPDX-License-Identifier: MIT
#pragma once

#include "dbconnection.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A thread of its own with one database connection that runs the jobs posted to it,
// one after another in the order they came. A job that waits on a silent server holds
// only this lane; its waits are bounded by the connection's timeouts.
class DbLane
{
public:
    using Job = std::function<void(DbConnection &connection)>;

    DbLane(const QString &name, const DbTimeouts &timeouts);
    // Lets the job under way finish, drops the waiting ones and closes the connection.
    ~DbLane();
    DbLane(const DbLane &) = delete;
    DbLane &operator=(const DbLane &) = delete;

    void Post(Job job);

private:
    void Run(const QString &name, const DbTimeouts &timeouts);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};
