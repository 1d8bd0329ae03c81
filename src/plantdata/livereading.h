// SPDX-License-Identifier: MIT
#pragma once

#include "processcolumns.h"

#include <QDateTime>
#include <QString>

#include <array>

class DbConnection;

// What one live refresh read: the control server's heartbeat, then the newest process
// row. A failed step ends the refresh; the steps before it stand.
struct LiveReading
{
    bool heartbeatRead = false;
    QDateTime heartbeat;   // the zero moment when the table is empty or holds null
    bool newestRead = false;
    bool hasRow = false;
    // The newest row's values: 0 for a null, a missing column or a value that is no
    // finite number.
    std::array<double, kProcessValueCount> values{};
    QString error;

    bool Ok() const { return heartbeatRead && newestRead; }

    // Reads the heartbeat, the newest moment and the row stamped with it.
    static LiveReading Read(DbConnection &connection);
};
