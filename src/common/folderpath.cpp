// SPDX-License-Identifier: MIT
#include "folderpath.h"

#include <QDir>

QString FolderWithSeparator(const QString &folder)
{
    // Either "/" or the native separator counts as an ending; an empty folder gives "/".
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QLatin1Char('/');
}
