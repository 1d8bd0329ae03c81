// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QPushButton;

// A button of the configuration dialog: named, and not the dialog's default button, so
// that Enter in an edit box does not press it.
QPushButton *SettingsButton(const QString &objectName, const QString &text);
