// SPDX-License-Identifier: MIT
#pragma once

#include "common/shiftcalendar.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The set points the operator can ask the control server for.
enum class SetPoint { Density, Level };

// The statements of the station on the plant database. Nothing outside this folder
// holds SQL text.
namespace PlantStatements {
inline constexpr const char *kDatabaseName = "zelmar";

// " where RecMoment >= '<start>' and RecMoment <= '<end>'" with both bounds written
// "yyyy-mm-dd hh:nn:ss" (or with the given pictures).
QString PeriodCondition(const QDateTime &start, const QDateTime &end,
                        const QString &startPicture = QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                        const QString &endPicture = QStringLiteral("yyyy-mm-dd hh:nn:ss"));

// The once-a-second live refresh: the heartbeat, the newest moment and the newest row,
// the row stamped with that moment, written "yyyy-mm-dd hh:nn:ss" into the statement.
QString Heartbeat();
QString NewestMoment();
QString NewestRow(const QDateTime &moment);

// The process rows of a period, oldest first (trend windows).
QString ProcessRows(const Period &period);
// The process rows between two moments, both inclusive, oldest first (database browser).
QString BrowserRows(const QDateTime &from, const QDateTime &to);

// The newest event moment and the events of a period, oldest first; events of one
// moment in the order the server numbered them.
QString NewestLogMoment();
QString LogRows(const Period &period);

// One set-point request, stamped with the server's time and account.
QString SetPointInsert(SetPoint kind, double value);
// Whether the control server has taken the requests with these keys (Id, Handled).
QString SetPointsHandled(const QList<qint64> &ids);
// The constants that bound the set points (name, value); SetPointLimits picks them.
QString SetPointLimits();

// The plant constants, ordered by name, and their changes with bound values (name,
// value, description; an update and a delete find the row by its name as read).
QString Constants();
QString ConstantInsert();
QString ConstantUpdate();
QString ConstantDelete();

// An answer to make sure the connection is alive before a write is sent.
QString Ping();
}   // namespace PlantStatements
