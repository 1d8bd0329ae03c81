// SPDX-License-Identifier: MIT
#include "formabout.h"

#include "actionicons.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

TFormAbout::TFormAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    // The dialog cannot be resized; the text label's stretch factor of 1 gives it whatever height
    // the picture and the buttons leave.
    setFixedSize(420, 260);
    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    // The picture is twice the 64 x 32 design size, so it is drawn at scale 2 with no offset.
    picture->setPixmap(ActionIcons::Picture(ActionIcons::Mnemo, QSize(128, 64)));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto *text = new QLabel(this);
    text->setAlignment(Qt::AlignCenter);
    // The format is set explicitly so the inline styles and paragraphs are always rendered as HTML
    // rather than detected from the text.
    text->setTextFormat(Qt::RichText);
    text->setText(
        QStringLiteral("<p style='font-size:16px; color:navy'><b>АРМ оператора тяжелосредной установки</b></p>"
                       "<p>Мнемосхема, графики, журнал событий, учёт работы гидроциклона</p>"
                       "<p>Версия 1.0</p>"
                       "<p>По вопросам работы программы обращайтесь в службу АСУ ТП обогатительной фабрики.</p>"));
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void TFormAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A new animation is made each time the box is shown, owned by the dialog and deleted when it
    // stops, so every showing fades in again without animations piling up.
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(400);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
