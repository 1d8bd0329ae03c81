// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The save dialog of the exports: proposes `proposedName` in the folder last saved to
// (at first the documents folder), adds `suffix` when the operator types none and asks
// before replacing a file. Runs through MessageBoxes::ExecModal, so a test answers it
// by choosing a file (QFileDialog::selectFile) and accepting. The chosen path, or an
// empty text when the operator cancelled.
QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &proposedName, const QString &filter,
                       const QString &suffix);
