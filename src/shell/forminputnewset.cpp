// SPDX-License-Identifier: MIT
#include "forminputnewset.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormInputNewSet::TFormInputNewSet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInputNewSet"));
    setWindowTitle(QStringLiteral("Новое задание"));
    setFixedSize(485, 127);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    setStyleSheet(QStringLiteral("QLabel { color: navy; }"));

    m_labelParName = new QLabel(QStringLiteral("Наименование параметра:"), this);
    m_labelParName->move(16, 16);
    m_labelParName->setFixedWidth(433);
    m_editInput = new QLineEdit(this);
    m_editInput->setGeometry(16, 42, 433, 24);

    auto *buttons = new QDialogButtonBox(this);
    buttons->setGeometry(0, 127 - 41, 485, 41);
    buttons->setContentsMargins(8, 0, 16, 0);
    QPushButton *accept = buttons->addButton(QStringLiteral("Задать"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    accept->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFormInputNewSet::Prepare(const QString &prompt)
{
    m_labelParName->setText(prompt);
    m_editInput->clear();
    m_editInput->setFocus();
}

QString TFormInputNewSet::Text() const
{
    return m_editInput->text();
}
