// SPDX-License-Identifier: MIT
#pragma once

#include "common/messageboxes.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <functional>

// Answers the program's save dialogs in place of the operator: records the file name
// each proposed and chooses the given path (or cancels when it is empty). Other modal
// dialogs go to `others` (rejected when there is none).
class SaveDialogAnswer
{
public:
    explicit SaveDialogAnswer(const QString &path, std::function<int(QDialog *)> others = {})
        : m_path(path)
        , m_others(std::move(others))
    {
        MessageBoxes::SetDialogHandler([this](QDialog *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                proposed.append(QFileInfo(files->selectedFiles().value(0)).fileName());
                if (m_path.isEmpty())
                    return int(QDialog::Rejected);
                files->selectFile(m_path);
                return int(QDialog::Accepted);
            }
            return m_others ? m_others(dialog) : int(QDialog::Rejected);
        });
    }
    ~SaveDialogAnswer() { MessageBoxes::SetDialogHandler({}); }
    SaveDialogAnswer(const SaveDialogAnswer &) = delete;
    SaveDialogAnswer &operator=(const SaveDialogAnswer &) = delete;

    void SetPath(const QString &path) { m_path = path; }

    QStringList proposed;

private:
    QString m_path;
    std::function<int(QDialog *)> m_others;
};
