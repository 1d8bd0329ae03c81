// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a Qt signal delivered by the event loop: the handler only
// writes the signal's number into a socket pair, whose other end a notifier reads.
// One watcher per process; the default handling returns when it is destroyed.
class SignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit SignalWatcher(QObject *parent = nullptr);
    ~SignalWatcher() override;

signals:
    void Received(int signalNumber);

private:
    void ReadSignal();

    QSocketNotifier *m_notifier = nullptr;
};
