// SPDX-License-Identifier: MIT
#include "livestate.h"

#include "common/colorvalues.h"
#include "common/datetimedays.h"
#include "common/formatdatetime.h"
#include "common/stationclock.h"

#include <algorithm>

namespace {
// Before any heartbeat was read, the link stays unknown this long, then counts as
// silent since the first judgement.
constexpr double kGraceSeconds = 5.0;

// An age as the operator reads it: "8 с", "3 мин 12 с", "2 ч 5 мин", "3 сут 4 ч".
QString AgeText(qint64 seconds)
{
    // 192 s gives "3 мин 12 с"; 7500 s gives "2 ч 5 мин" (7500 / 3600 = 2, 7500 % 3600 / 60 = 5);
    // 90000 s gives "1 сут 1 ч".
    if (seconds < 60)
        return QStringLiteral("%1 с").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1 мин %2 с").arg(seconds / 60).arg(seconds % 60);
    if (seconds < 86400)
        return QStringLiteral("%1 ч %2 мин").arg(seconds / 3600).arg(seconds % 3600 / 60);
    return QStringLiteral("%1 сут %2 ч").arg(seconds / 86400).arg(seconds % 86400 / 3600);
}
}

// Up to 5 s is good, above 5 and up to 10 s late, beyond that lost; 7.5 s is late.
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
    // Unknown shows silver.
    return ColorValues::clSilver;
}

void LiveState::Apply(const LiveReading &reading, qint64 askedAtMs)
{
    // A refresh that read no heartbeat changes nothing, so the time since the last heartbeat was
    // asked for keeps growing in Judge.
    if (!reading.heartbeatRead)
        return;
    m_heartbeat = reading.heartbeat;
    m_heartbeatAskedAtMs = askedAtMs;
    if (!reading.newestRead)
        return;
    // The row is replaced only when the newest step was read too; a refresh that failed after the
    // heartbeat keeps the previous row but its heartbeat counts.
    m_lastDataOpen = true;
    m_reading = reading;
}

void LiveState::Judge(const QDateTime &now, qint64 monotonicMs)
{
    // The first Judge marks the start of the grace period.
    if (m_firstJudgedAtMs < 0)
        m_firstJudgedAtMs = monotonicMs;
    // The zero moment of an empty table is a valid moment, so it goes to the age branch; only no
    // heartbeat at all waits here: Unknown for 5 s, then late at 8 s silent and lost at 12 s.
    if (!m_heartbeat.isValid()) {
        const double silent = double(monotonicMs - m_firstJudgedAtMs) / 1000.0;
        if (silent > kGraceSeconds)
            m_link = LinkForAge(silent);
        return;
    }
    const double age = double(m_heartbeat.msecsTo(now)) / 1000.0;
    const double sinceRead = double(monotonicMs - m_heartbeatAskedAtMs) / 1000.0;
    // The enum's order makes the maximum the worse of the two: a heartbeat 3 s old whose refresh
    // was asked 12 s ago gives Lost.
    m_link = std::max(LinkForAge(age), LinkForAge(sinceRead));
}

bool LiveState::HasHeartbeat() const
{
    return m_heartbeat.isValid() && m_heartbeat > ZeroDateTime();
}

QString LiveState::HeartbeatText(const QDateTime &now) const
{
    if (!HasHeartbeat())
        return QStringLiteral("не получен");
    // The date is shown only when the heartbeat is from another day than now.
    const bool today = m_heartbeat.date() == now.date();
    QString text = FormatDateTime(today ? QStringLiteral("hh:nn:ss") : QStringLiteral("dd.mm.yyyy hh:nn:ss"),
                                  m_heartbeat);
    const qint64 age = m_heartbeat.secsTo(now);
    // A heartbeat ahead of the station clock gets no age part.
    if (age >= 0)
        text += QStringLiteral(" (%1 назад)").arg(AgeText(age));
    return text;
}

LinkNotice LiveState::Notice() const
{
    switch (m_link) {
    case Link::Lost:
        return {LinkNotice::Level::Lost, QStringLiteral("НЕТ СВЯЗИ С СЕРВЕРОМ УПРАВЛЕНИЯ. Последний сигнал сервера: ")
                                             + HeartbeatText(StationClock::Now())};
    case Link::Late:
        return {LinkNotice::Level::Late, QStringLiteral("ДАННЫЕ ЗАПАЗДЫВАЮТ. Последний сигнал сервера управления: ")
                                             + HeartbeatText(StationClock::Now())};
    case Link::Good:
    case Link::Unknown: break;
    }
    // Good and Unknown give the empty notice.
    return {};
}

QString LiveState::ToolTip(const QString &server, const QDateTime &now) const
{
    QString link;
    switch (m_link) {
    case Link::Good: link = QStringLiteral("есть"); break;
    case Link::Late: link = QStringLiteral("данные запаздывают"); break;
    case Link::Lost: link = QStringLiteral("нет"); break;
    case Link::Unknown: link = QStringLiteral("ещё не проверена"); break;
    }
    return QStringLiteral("Связь с сервером управления: ") + link + QStringLiteral("\nСервер: ") + server
           + QStringLiteral("\nПоследний сигнал сервера: ") + HeartbeatText(now);
}
