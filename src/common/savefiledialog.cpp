// SPDX-License-Identifier: MIT
#include "savefiledialog.h"

#include "messageboxes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &LastFolder()
{
    static QString folder;
    return folder;
}

QString StartFolder()
{
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir())
        return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
}

QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &proposedName, const QString &filter,
                       const QString &suffix)
{
    QFileDialog dialog(parent, caption, StartFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The same dialog everywhere, and one a test can answer without a desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposedName);
    if (MessageBoxes::ExecModal(&dialog) != QDialog::Accepted)
        return QString();
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return QString();
    QString path = QFileInfo(chosen).isAbsolute() ? chosen : QDir(dialog.directory()).absoluteFilePath(chosen);
    if (!suffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    LastFolder() = QFileInfo(path).absolutePath();
    return path;
}
