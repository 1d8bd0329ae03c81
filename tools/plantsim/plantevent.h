// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

// One entry of the control server's event log (control_log); the writer numbers them.
struct PlantEvent
{
    QDateTime moment;
    QString text;
};
