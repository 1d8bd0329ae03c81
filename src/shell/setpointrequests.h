// SPDX-License-Identifier: MIT
#pragma once

#include "plantdata/plantstatements.h"
#include "plantdata/setpointrange.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

class LiveState;
class PlantGateway;
class QMainWindow;
class TFormInputNewSet;
struct RangeResult;
struct ReadResult;
struct WriteOutcome;

// The operator's set-point requests from the click to the control server's answer:
// reads the range the plant's constants allow, asks for the value in the set-point
// dialog (with the unit, the present set value and the range), refuses a value that is
// no number or lies outside the range, sends the request, and then watches it: when the
// control server marks it handled the main window's status line says it was taken;
// when it is not handled within the deadline a warning box says so.
class TSetPointRequests : public QObject
{
    Q_OBJECT

public:
    static constexpr int kHandledDeadlineMs = 60000;
    static constexpr int kWatchIntervalMs = 1000;

    TSetPointRequests(PlantGateway &gateway, const LiveState &live, TFormInputNewSet *dialog, QMainWindow *window);

    void Request(SetPoint kind);
    // The requests sent and not yet taken by the control server.
    int Watched() const { return int(m_watched.size()); }
    void SetHandledDeadlineMs(int milliseconds) { m_deadlineMs = milliseconds; }

    static QString Unit(SetPoint kind);
    // A number as the operator reads and types it: the locale's decimal separator, no
    // grouping, the shortest exact form.
    static QString NumberText(double value);
    // "от 1350 до 1700 кг/м3", "не менее 20 %", "не более 80 %"; empty when unbounded.
    static QString RangeText(const SetPointRange &range, const QString &unit);
    // "Задание плотности суспензии 1500 кг/м3".
    static QString Describe(SetPoint kind, double value);

signals:
    // The control server has taken a request.
    void Taken(SetPoint kind, double value);

private:
    struct Watch
    {
        qint64 id;
        SetPoint kind;
        double value;
        QElapsedTimer since;
        qint64 askedAtMs = -1;   // since `since`, when the last look at it was asked for
    };

    void AskValue(SetPoint kind, const RangeResult &range);
    void Sent(SetPoint kind, double value, const WriteOutcome &outcome);
    void WatchTick();
    void HandledRead(const ReadResult &result);
    void NotTaken(const Watch &watch);
    QString PresentText(SetPoint kind) const;
    void Status(const QString &text);

    PlantGateway &m_gateway;
    const LiveState &m_live;
    TFormInputNewSet *m_dialog;
    QMainWindow *m_window;
    bool m_asking = false;
    int m_deadlineMs = kHandledDeadlineMs;
    QList<Watch> m_watched;
    bool m_readPending = false;
    QTimer m_watchTimer;
};
