// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// A folder of the settings with a path separator at its end, added only when it has
// none, ready to take a file name.
QString FolderWithSeparator(const QString &folder);
