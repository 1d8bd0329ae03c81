// SPDX-License-Identifier: MIT
#include "application.h"

#include "common/messageboxes.h"

#include <exception>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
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
