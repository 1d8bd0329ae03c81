// SPDX-License-Identifier: MIT
#include "application.h"

#include "common/messageboxes.h"

#include <exception>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

// While TZ is unset the C library looks at the system's zone file again at every
// conversion of a local time, and the station converts several a second (the clock, the
// heartbeat's age, every moment read from the server). Naming that same file in TZ has it
// read once; a change of the system's zone then shows after a restart. A zone given by
// whoever started the program is kept. Called before the application object exists, so
// that no other thread reads the environment while it changes.
void TApplication::ReadLocalZoneOnce()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

void TApplication::SetIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("heavymedia"));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        MessageBoxes::ShowError(nullptr, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        MessageBoxes::ShowError(nullptr, QStringLiteral("Непредвиденная ошибка."));
    }
    return false;
}
