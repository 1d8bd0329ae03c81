// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

struct MessageRequest
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    QWidget *parent = nullptr;   // the window the box belongs to, set by Show
};

// Every modal message box, modal dialog and beep of the program goes through here so
// that tests can answer them instead of a person.
class MessageBoxes
{
public:
    using Handler = std::function<QMessageBox::StandardButton(const MessageRequest &)>;
    using DialogHandler = std::function<int(QDialog *)>;

    static QMessageBox::StandardButton Show(QWidget *parent, const MessageRequest &request);
    // "Ошибка", error icon, one OK button.
    static void ShowError(QWidget *parent, const QString &text);
    // Question icon, Yes and No with No the default; true on Yes.
    static bool AskYesNo(QWidget *parent, const QString &caption, const QString &text);
    // Runs a dialog modally (QDialog::exec), or through the test hook.
    static int ExecModal(QDialog *dialog);

    static void Beep();
    static int BeepCount();

    static void SetHandler(Handler handler);
    static void SetDialogHandler(DialogHandler handler);
};
