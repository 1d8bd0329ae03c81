// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

// One change of the plant constants table: a new row, a row changed or a row deleted.
// `key` is the name the row had when it was read; an update and a delete find the row
// by it.
struct ConstantChange
{
    enum class Kind { Insert, Update, Delete };

    Kind kind = Kind::Update;
    QString key;
    QString name;
    QVariant value;   // a double, or null
    QString comment;
};

// How far a list of constant changes got: the number written, and why it stopped
// before the end.
struct ConstantsOutcome
{
    enum class Stop {
        None,          // every change was written
        Refused,       // the server refused a change (a name already taken, ...)
        Vanished,      // the row to change or delete was not there: another station
                       // renamed or deleted it meanwhile
        NotSent,       // no connection: the change was not sent
        Unconfirmed,   // the connection broke after the change was sent
    };

    int written = 0;
    Stop stop = Stop::None;
    QString error;
};
