// SPDX-License-Identifier: MIT
#include "logindialog.h"

#include "common/messageboxes.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Cap on the number of characters in both the user name and the password field.
constexpr int kMaxLength = 31;
}

TLoginDialog::TLoginDialog(const QString &login, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Database Login"));
    auto *form = new QFormLayout(this);
    // A fixed label naming the database; the user cannot edit it.
    form->addRow(QStringLiteral("Database:"), new QLabel(QStringLiteral("ВОРТИС"), this));
    // Pre-filled with the remembered login, which can be empty.
    m_userName = new QLineEdit(login, this);
    m_userName->setMaxLength(kMaxLength);
    m_password = new QLineEdit(this);
    m_password->setMaxLength(kMaxLength);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&User Name:"), m_userName);
    form->addRow(QStringLiteral("&Password:"), m_password);
    auto *buttons = new QDialogButtonBox(this);
    // OK is the default button, so Enter in either field accepts the dialog.
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    (login.isEmpty() ? m_userName : m_password)->setFocus();
}

QString TLoginDialog::Login() const
{
    return m_userName->text();
}

QString TLoginDialog::Password() const
{
    return m_password->text();
}

// Both pointers must be valid, because `*login` is read to pre-fill the field. On Cancel or close,
// neither output is written. On OK, both are overwritten with the field contents, even when those
// are empty.
bool TLoginDialog::Ask(QString *login, QString *password)
{
    // A parentless dialog on the stack; it lives only for this call.
    TLoginDialog dialog(*login);
    if (MessageBoxes::ExecModal(&dialog) != QDialog::Accepted)
        return false;
    *login = dialog.Login();
    *password = dialog.Password();
    return true;
}
