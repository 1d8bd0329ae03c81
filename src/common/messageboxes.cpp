// SPDX-License-Identifier: MIT
#include "messageboxes.h"

#include <QApplication>
#include <QDialog>

namespace {
MessageBoxes::Handler &MessageHandler()
{
    static MessageBoxes::Handler handler;
    return handler;
}

MessageBoxes::DialogHandler &DialogHook()
{
    static MessageBoxes::DialogHandler handler;
    return handler;
}

int &Beeps()
{
    static int count = 0;
    return count;
}
}

QMessageBox::StandardButton MessageBoxes::Show(QWidget *parent, const MessageRequest &request)
{
    if (MessageHandler()) {
        MessageRequest owned = request;
        owned.parent = parent;
        return MessageHandler()(owned);
    }
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, parent);
    box.setDefaultButton(request.defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

void MessageBoxes::ShowError(QWidget *parent, const QString &text)
{
    Show(parent, {QStringLiteral("Ошибка"), text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
}

bool MessageBoxes::AskYesNo(QWidget *parent, const QString &caption, const QString &text)
{
    return Show(parent, {caption, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
           == QMessageBox::Yes;
}

int MessageBoxes::ExecModal(QDialog *dialog)
{
    if (DialogHook())
        return DialogHook()(dialog);
    return dialog->exec();
}

void MessageBoxes::Beep()
{
    ++Beeps();
    QApplication::beep();
}

int MessageBoxes::BeepCount()
{
    return Beeps();
}

void MessageBoxes::SetHandler(Handler handler)
{
    MessageHandler() = std::move(handler);
}

void MessageBoxes::SetDialogHandler(DialogHandler handler)
{
    DialogHook() = std::move(handler);
}
