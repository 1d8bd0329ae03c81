// SPDX-License-Identifier: MIT
#include "livestate.h"

#include "common/colorvalues.h"
#include "common/datetimedays.h"
#include "common/formatdatetime.h"
#include "dbsession.h"
#include "plantqueries.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>

namespace {
QDateTime MomentOrZero(const QVariant &value)
{
    const QDateTime moment = value.toDateTime();
    return (value.isNull() || !moment.isValid()) ? ZeroDateTime() : moment;
}
}

LiveState::LiveState(DbSession &session)
    : m_session(session)
{
}

LiveState::Link LiveState::LinkForAge(double ageSeconds)
{
    if (ageSeconds <= 5.0)
        return Link::Good;
    if (ageSeconds <= 10.0)
        return Link::Late;
    return Link::Lost;
}

int LiveState::LinkColor() const
{
    switch (m_link) {
    case Link::Good: return ColorValues::clGreen;
    case Link::Late: return ColorValues::clYellow;
    case Link::Lost: return ColorValues::clRed;
    case Link::Unknown: break;
    }
    return ColorValues::clSilver;
}

bool LiveState::Refresh(const QDateTime &now)
{
    if (!m_firstRefresh.isValid())
        m_firstRefresh = now;
    const bool heartbeatOk = ReadHeartbeat();
    JudgeLink(now);
    return heartbeatOk && ReadNewestRow();
}

bool LiveState::ReadHeartbeat()
{
    QSqlQuery query(m_session.Database());
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String(PlantQueries::kHeartbeat)))
        return false;
    m_heartbeat = query.next() ? MomentOrZero(query.value(QStringLiteral("RecMoment")))
                               : ZeroDateTime();
    m_heartbeatRead = true;
    return true;
}

void LiveState::JudgeLink(const QDateTime &now)
{
    if (m_heartbeatRead) {
        m_link = LinkForAge(double(m_heartbeat.msecsTo(now)) / 1000.0);
        return;
    }
    // No heartbeat yet: stay unknown for the first seconds, then count from the start.
    const double sinceStart = double(m_firstRefresh.msecsTo(now)) / 1000.0;
    if (sinceStart > 5.0)
        m_link = LinkForAge(sinceStart);
}

bool LiveState::ReadNewestRow()
{
    const QSqlDatabase db = m_session.Database();
    QSqlQuery maxTime(db);
    maxTime.setForwardOnly(true);
    if (!maxTime.exec(QLatin1String(PlantQueries::kNewestMoment)))
        return false;
    const QDateTime newest = maxTime.next() ? MomentOrZero(maxTime.value(0)) : ZeroDateTime();

    QSqlQuery row(db);
    row.setForwardOnly(true);
    if (!row.prepare(QLatin1String(PlantQueries::kNewestRow)))
        return false;
    row.bindValue(QStringLiteral(":MaxTime"), FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), newest));
    if (!row.exec())
        return false;
    m_lastDataOpen = true;
    m_lastRow.clear();
    if (row.next()) {
        const QSqlRecord record = row.record();
        for (int i = 0; i < record.count(); ++i) {
            // A text column may hold "NaN" or "inf", which convert but are no measurement.
            const double value = record.value(i).toDouble();
            m_lastRow.insert(record.fieldName(i).toUpper(), std::isfinite(value) ? value : 0.0);
        }
    }
    return true;
}

double LiveState::Value(const QString &column) const
{
    return m_lastRow.value(column.toUpper(), 0.0);
}
