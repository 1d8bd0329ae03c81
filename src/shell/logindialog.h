// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLineEdit;

// "Database Login": asks for the user name and password when the password is not
// remembered in the configuration file.
class TLoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TLoginDialog(const QString &login, QWidget *parent = nullptr);

    QString Login() const;
    QString Password() const;
    QLineEdit *UserNameEdit() const { return m_userName; }
    QLineEdit *PasswordEdit() const { return m_password; }

    // Runs the dialog (through the test hook of MessageBoxes); true on OK.
    static bool Ask(QString *login, QString *password);

private:
    QLineEdit *m_userName;
    QLineEdit *m_password;
};
