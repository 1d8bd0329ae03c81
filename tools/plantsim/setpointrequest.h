// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// One operator request read from control_vector: a new density or НС level set value.
struct SetPointRequest
{
    qint64 id = 0;
    QString userName;              // the database account that inserted the row
    std::optional<double> plsz;    // requested density, kg/m3
    std::optional<double> urnsz;   // requested НС level, %
};
