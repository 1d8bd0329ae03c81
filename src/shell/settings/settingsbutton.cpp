// SPDX-License-Identifier: MIT
#include "settingsbutton.h"

#include <QPushButton>

// Created without a parent; whichever layout or widget receives it becomes its owner.
QPushButton *SettingsButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}
