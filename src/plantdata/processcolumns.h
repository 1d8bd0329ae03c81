// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

// The values of a process row (one row of pu_data a minute), in the order the database
// browser shows them.
enum class ProcessValue {
    PLS,        // current suspension density
    PLSZ,       // set density in force
    URNS,       // level in the НС collector
    URNSZ,      // set level of the НС collector in force
    URKS,       // level in the КС collector
    VODA1,      // dilution valve position
    VODA2,      // НС level valve position
    DSUS,       // flow divider position
    TNK1,       // plant feed of raw coal
    BKK1,       // running signal of the machines
    RAB,        // hydrocyclone running
    RN,         // hydrocyclone under load (> 0) or without load (< 0)
    G_1T1,      // belt-scale quantity of the row's minute
    SetPLSZ,    // density requested by the operator
    SetURNSZ,   // НС level requested by the operator
};
inline constexpr int kProcessValueCount = int(ProcessValue::SetURNSZ) + 1;

// One column of the process rows: its name in the table, what it measures, its unit,
// and how the database browser shows it (a "Group|Title" title, the column width and
// the float picture).
struct ProcessColumn
{
    ProcessValue value;
    QString name;
    QString caption;
    QString unit;
    QString gridTitle;
    int gridWidth;
    QString gridPicture;
};

namespace ProcessColumns {
// The moment column of every process row.
inline const QString kMoment = QStringLiteral("RecMoment");

const QList<ProcessColumn> &All();
const ProcessColumn &Of(ProcessValue value);
inline QString Name(ProcessValue value)
{
    return Of(value).name;
}
}   // namespace ProcessColumns
