// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

class DbSession;

// The plant's live state as the once-a-second refresh reads it: the control server's
// heartbeat, judged into a link state, and the newest process row, kept for the
// diagram to read on its own timer.
class LiveState
{
public:
    enum class Link { Unknown, Good, Late, Lost };

    explicit LiveState(DbSession &session);

    // Reads the heartbeat, the newest moment and the newest row. Returns false when a
    // statement failed; what was read before the failure stays in force. When the
    // heartbeat cannot be read, the link is judged by the age of the last heartbeat
    // read (or of the first refresh, when none was read), so a dead link cannot stay
    // green.
    bool Refresh(const QDateTime &now);

    Link LinkState() const { return m_link; }
    int LinkColor() const;                      // the indicator colour, 0x00BBGGRR
    static Link LinkForAge(double ageSeconds);

    bool IsLastDataOpen() const { return m_lastDataOpen; }
    bool HasLastRow() const { return !m_lastRow.isEmpty(); }
    // A column of the newest row as a number; 0 when there is no row, or the value is
    // null or not a finite number.
    double Value(const QString &column) const;
    QDateTime LastHeartbeat() const { return m_heartbeat; }

private:
    bool ReadHeartbeat();
    bool ReadNewestRow();
    void JudgeLink(const QDateTime &now);

    DbSession &m_session;
    Link m_link = Link::Unknown;
    QDateTime m_heartbeat;          // last heartbeat read; invalid before the first
    QDateTime m_firstRefresh;
    bool m_heartbeatRead = false;
    bool m_lastDataOpen = false;
    // The newest row's values by upper-case column name, converted once when read,
    // since the diagram asks for them ten times a second.
    QHash<QString, double> m_lastRow;
};
