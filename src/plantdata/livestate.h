// SPDX-License-Identifier: MIT
#pragma once

#include "common/linkbanner.h"
#include "livereading.h"

#include <QDateTime>

// The plant's live state as the station shows it: the newest process row of the last
// refresh and the link to the control server judged from its heartbeat.
//
// While heartbeats are read, the link follows the heartbeat's age against the
// station's clock. Beside that it counts the time since the last heartbeat was read,
// on a monotonic clock that no setting of either computer's time moves: when reads
// fail or hang, that count turns the link late and then lost, whatever the two clocks
// say. Both clocks are passed in, so tests choose the moments.
class LiveState
{
public:
    enum class Link { Unknown, Good, Late, Lost };

    static Link LinkForAge(double ageSeconds);

    // A refresh was asked for at the monotonic moment `askedAtMs` and read `reading`.
    void Apply(const LiveReading &reading, qint64 askedAtMs);
    // Judges the link at these moments.
    void Judge(const QDateTime &now, qint64 monotonicMs);

    Link LinkState() const { return m_link; }
    int LinkColor() const;   // the indicator colour, 0x00BBGGRR

    bool IsLastDataOpen() const { return m_lastDataOpen; }
    bool HasLastRow() const { return m_reading.hasRow; }
    // A value of the newest row; 0 before the first row was read.
    double Value(ProcessValue value) const { return m_reading.values[size_t(value)]; }
    QDateTime LastHeartbeat() const { return m_heartbeat; }
    // A heartbeat with a real moment has been read (not the zero moment of an empty
    // table).
    bool HasHeartbeat() const;

    // What a window showing live values says now: nothing while the link is good or
    // unknown, that the data is late, or that the link is lost, with the moment of the
    // last heartbeat. The station clock is read only when there is something to say,
    // since the diagram asks ten times a second and reading local time is not free.
    LinkNotice Notice() const;
    // The link indicator's tooltip: the link, the server and the last heartbeat with
    // its age.
    QString ToolTip(const QString &server, const QDateTime &now) const;
    // "14:03:27 (8 с назад)" (with the date when it is not today's), or that none has
    // been received.
    QString HeartbeatText(const QDateTime &now) const;

private:
    Link m_link = Link::Unknown;
    QDateTime m_heartbeat;             // invalid until the first heartbeat was read
    qint64 m_heartbeatAskedAtMs = 0;   // when the refresh that read it was asked for
    qint64 m_firstJudgedAtMs = -1;
    bool m_lastDataOpen = false;
    LiveReading m_reading;   // the newest row read
};
