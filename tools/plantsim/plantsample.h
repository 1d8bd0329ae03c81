// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>

#include <optional>

// One process row of pu_data as the control server writes it once a minute.
// The requested set points are filled only in the row of the minute in which an
// operator's request was taken over; otherwise they stay empty (NULL in the table).
struct PlantSample
{
    QDateTime recMoment;
    double pls = 0;     // suspension density, kg/m3
    double plsz = 0;    // density set value in force, kg/m3
    double urns = 0;    // level in the НС collector, %
    double urnsz = 0;   // НС level set value in force, %
    double urks = 0;    // level in the КС collector, %
    double voda1 = 0;   // dilution valve, % open
    double voda2 = 0;   // НС level valve, % open
    double dsus = 0;    // flow divider position, %
    int rab = 0;        // hydrocyclone running: 1, stopped: 0
    int rn = 0;         // 1 under load, -1 running empty, 0 stopped
    std::optional<double> requestedPlsz;
    std::optional<double> requestedUrnsz;
    double tnk1 = 0;   // raw coal feed, t/h
    double g1t1 = 0;   // belt scale, tenths of a tonne received in this minute
    int bkk1 = 0;      // feed conveyor running
};
