// SPDX-License-Identifier: MIT
#pragma once

// The fixed statements of the station on the plant database.
namespace PlantQueries {
inline constexpr const char *kDatabaseName = "zelmar";
inline constexpr const char *kHeartbeat = "select * from last_state";
inline constexpr const char *kNewestMoment = "select max(RecMoment) MaxTime from pu_data";
// :MaxTime is a named placeholder meant to be bound to the moment that kNewestMoment returns under
// the alias MaxTime, so the two run in that order.
inline constexpr const char *kNewestRow = "select * from pu_data\nwhere RecMoment= :MaxTime";
inline constexpr const char *kProcessRows = "select * from pu_data";   // + period condition + order
// Begins with a space so it can follow a period condition directly.
inline constexpr const char *kOrderByMoment = " order by RecMoment";
inline constexpr const char *kNewestLogMoment = "select max(RecMoment) Rez from control_log";
inline constexpr const char *kLogRows = "select * from control_log\n";      // + period condition + order
inline constexpr const char *kConstants = "select * from setup order by ConstName";
// Left open after the user column: the value is appended as text, then kSetPointEnd closes the
// list.
inline constexpr const char *kSetPointDensity =
    "insert into control_vector\r\n( RecMoment, UserName, _PLSZ )\r\nVALUES ( Now(), USER(), ";
inline constexpr const char *kSetPointLevel =
    "insert into control_vector\r\n( RecMoment, UserName, _URNSZ )\r\nVALUES ( Now(), USER(), ";
inline constexpr const char *kSetPointEnd = " ) ";
} // namespace PlantQueries
