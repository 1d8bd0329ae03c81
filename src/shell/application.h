// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

// The application object: an error that escapes an event handler is shown in the
// standard error box and the event loop goes on.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Names the program ("heavymedia"). No display name is set: the window system would
    // append it to every window's and box's title, and each must show exactly its own
    // (the main window the configured Caption).
    static void SetIdentity();
    // Has the local time zone read once, at the start, instead of checked for a change at
    // every conversion; a TZ already set is kept. Called before the application object.
    static void ReadLocalZoneOnce();
};
