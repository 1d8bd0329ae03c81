// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Counts the running processes whose executable is this program: the same full path,
// or the same file name compared in upper case. The count includes the caller.
int CountRunningCopies(const QString &executablePath, const QString &procRoot = QStringLiteral("/proc"));
