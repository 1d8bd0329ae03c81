// SPDX-License-Identifier: MIT
#include "singleinstance.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The kernel marks a replaced executable " (deleted)"; it is still the same program.
QString ExecutableOf(const QString &procEntry)
{
    // symLinkTarget is empty when the entry cannot be read as a link. The chop of 10 removes
    // exactly the " (deleted)" suffix.
    QString target = QFileInfo(procEntry + QStringLiteral("/exe")).symLinkTarget();
    if (target.endsWith(QLatin1String(" (deleted)")))
        target.chop(10);
    return target;
}
}

int CountRunningCopies(const QString &executablePath, const QString &procRoot)
{
    // Upper-casing both sides makes the file-name comparison ignore case.
    const QString ownName = QFileInfo(executablePath).fileName().toUpper();
    int count = 0;
    const QDir proc(procRoot);
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        // Only numeric entries are process directories; entries such as "self" are skipped.
        entry.toInt(&numeric);
        if (!numeric)
            continue;
        const QString exe = ExecutableOf(proc.filePath(entry));
        // Processes whose executable link could not be read are not counted.
        if (exe.isEmpty())
            continue;
        if (exe == executablePath || QFileInfo(exe).fileName().toUpper() == ownName)
            ++count;
    }
    return count;
}
