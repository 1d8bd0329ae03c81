// SPDX-License-Identifier: MIT
#include "plantstatements.h"

#include "common/formatdatetime.h"
#include "common/sqlnumber.h"

#include <QStringList>

namespace PlantStatements {

QString PeriodCondition(const QDateTime &start, const QDateTime &end, const QString &startPicture,
                        const QString &endPicture)
{
    return QStringLiteral(" where RecMoment >= '") + FormatDateTime(startPicture, start)
           + QStringLiteral("' and RecMoment <= '") + FormatDateTime(endPicture, end) + QStringLiteral("'");
}

QString Heartbeat()
{
    return QStringLiteral("select * from last_state");
}

QString NewestMoment()
{
    return QStringLiteral("select max(RecMoment) MaxTime from pu_data");
}

// Written out like the bounds of a period rather than bound to a prepared statement:
// Qt's MySQL driver runs a prepared statement in two round trips (it resets it before
// each run), a statement sent as text in one, and the refresh runs every second. The
// moment is the station's own formatting of a date-time: digits and separators only.
QString NewestRow(const QDateTime &moment)
{
    return QStringLiteral("select * from pu_data\nwhere RecMoment= '")
           + FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), moment) + QStringLiteral("'");
}

QString ProcessRows(const Period &period)
{
    return QStringLiteral("select * from pu_data") + PeriodCondition(period.start, period.end)
           + QStringLiteral(" order by RecMoment");
}

QString BrowserRows(const QDateTime &from, const QDateTime &to)
{
    return QStringLiteral("select * from pu_data ") + PeriodCondition(from, to) + QStringLiteral(" ORDER BY RecMoment");
}

QString NewestLogMoment()
{
    return QStringLiteral("select max(RecMoment) Rez from control_log");
}

QString LogRows(const Period &period)
{
    return QStringLiteral("select * from control_log\n") + PeriodCondition(period.start, period.end)
           + QStringLiteral(" order by RecMoment, NPP");
}

QString SetPointInsert(SetPoint kind, double value)
{
    const QString column = kind == SetPoint::Density ? QStringLiteral("_PLSZ") : QStringLiteral("_URNSZ");
    return QStringLiteral("insert into control_vector\r\n( RecMoment, UserName, ") + column
           + QStringLiteral(" )\r\nVALUES ( Now(), USER(), ") + SqlNumber(value) + QStringLiteral(" ) ");
}

QString SetPointsHandled(const QList<qint64> &ids)
{
    QStringList keys;
    for (const qint64 id : ids)
        keys.append(QString::number(id));
    return QStringLiteral("select Id, Handled from control_vector where Id in (") + keys.join(QLatin1Char(','))
           + QStringLiteral(")");
}

QString SetPointLimits()
{
    return QStringLiteral("select ConstName, ConstVal from setup");
}

QString Constants()
{
    return QStringLiteral("select * from setup order by ConstName");
}

QString ConstantInsert()
{
    return QStringLiteral("insert into setup (ConstName, ConstVal, Comment) values (?, ?, ?)");
}

QString ConstantUpdate()
{
    return QStringLiteral("update setup set ConstName = ?, ConstVal = ?, Comment = ? where ConstName = ?");
}

QString ConstantDelete()
{
    return QStringLiteral("delete from setup where ConstName = ?");
}

QString Ping()
{
    return QStringLiteral("select 1");
}

}   // namespace PlantStatements
