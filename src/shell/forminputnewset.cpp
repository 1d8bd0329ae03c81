// SPDX-License-Identifier: MIT
#include "forminputnewset.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The dialog has a fixed size, and kButtonStrip is the height of the button row along its bottom
// edge.
constexpr int kWidth = 485;
constexpr int kHeight = 183;
constexpr int kButtonStrip = 41;
}

TFormInputNewSet::TFormInputNewSet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInputNewSet"));
    setWindowTitle(QStringLiteral("Новое задание"));
    setFixedSize(kWidth, kHeight);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    setStyleSheet(QStringLiteral("QLabel { color: navy; }"));

    m_labelParName = new QLabel(QStringLiteral("Наименование параметра:"), this);
    m_labelParName->setObjectName(QStringLiteral("LabelParName"));
    m_labelParName->move(16, 16);
    m_labelParName->setFixedWidth(433);
    m_editInput = new QLineEdit(this);
    m_editInput->setObjectName(QStringLiteral("EditInput"));
    m_editInput->setGeometry(16, 42, 333, 24);
    m_labelUnit = new QLabel(this);
    m_labelUnit->setObjectName(QStringLiteral("LabelUnit"));
    m_labelUnit->setGeometry(357, 42, 92, 24);
    m_labelPresent = new QLabel(this);
    m_labelPresent->setObjectName(QStringLiteral("LabelPresent"));
    m_labelPresent->setGeometry(16, 78, 453, 20);
    m_labelRange = new QLabel(this);
    m_labelRange->setObjectName(QStringLiteral("LabelRange"));
    m_labelRange->setGeometry(16, 102, 453, 20);

    auto *buttons = new QDialogButtonBox(this);
    // The button box spans the full width at the bottom. With 183 and 41 it starts at y 142, below
    // the range label, which ends at y 122.
    buttons->setGeometry(0, kHeight - kButtonStrip, kWidth, kButtonStrip);
    buttons->setContentsMargins(8, 0, 16, 0);
    QPushButton *accept = buttons->addButton(QStringLiteral("Задать"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    // As the default button, "Задать" accepts the dialog when Enter is pressed in the entry.
    accept->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFormInputNewSet::Prepare(const QString &prompt, const QString &unit, const QString &present,
                               const QString &range)
{
    m_labelParName->setText(prompt);
    m_labelUnit->setText(unit);
    m_labelPresent->setText(present);
    m_labelRange->setText(range);
    // The range line is shown again whenever a non-empty range is passed, so each call sets its
    // visibility afresh.
    m_labelRange->setVisible(!range.isEmpty());
    // The entry is emptied so that text from the previous request does not carry over, and focus
    // goes to it so the operator can type at once.
    m_editInput->clear();
    m_editInput->setFocus();
}

QString TFormInputNewSet::Text() const
{
    // The raw text is returned untrimmed and unparsed, so the caller must check and convert it.
    return m_editInput->text();
}
