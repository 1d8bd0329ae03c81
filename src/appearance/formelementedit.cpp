// SPDX-License-Identifier: MIT
#include "formelementedit.h"

#include "choosefont.h"
#include "common/choosecolor.h"
#include "common/colorvalues.h"
#include "common/messageboxes.h"
#include "elements/core/element.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The black border left around the preview on every side.
constexpr int kPreviewMargin = 16;

// Keeps the black area at least 120x120 even for a small preview such as the 50x23 arrow.
constexpr int kPreviewMinSide = 120;

// The preview in the middle of a black area at least as high as the buttons beside it.
QWidget *PreviewArea(TElement *preview)
{
    auto *area = new QWidget;
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, ToQColor(ColorValues::clBlack));
    area->setPalette(palette);
    area->setMinimumSize(kPreviewMinSide, kPreviewMinSide);
    // Fixes the preview at the size its factory gave it, so the layout neither stretches nor
    // squeezes it.
    preview->setFixedSize(preview->size());
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(kPreviewMargin, kPreviewMargin, kPreviewMargin, kPreviewMargin);
    // Adding the preview to the area's layout makes the area its parent.
    layout->addWidget(preview, 0, Qt::AlignCenter);
    return area;
}
}

TFormElementEdit::TFormElementEdit(const QString &caption, const QString &widthCaption, TElement *preview,
                                   QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_preview(preview)
    , m_widthEdit(new QLineEdit)
    , m_controls(new QVBoxLayout)
    , m_commonButtons(new QVBoxLayout)
{
    setWindowTitle(caption);
    m_widthEdit->setObjectName(QStringLiteral("Edit1"));
    m_widthEdit->setMaximumWidth(60);
    // Enter in the width edit puts the width on the preview only. ReadWidth's result is not used
    // here.
    connect(m_widthEdit, &QLineEdit::returnPressed, this, &TFormElementEdit::ReadWidth);
    auto *width = new QFormLayout;
    width->addRow(widthCaption, m_widthEdit);
    // The width row comes first in the controls column. AddColorButton and AddFontButton append
    // their buttons below it in call order.
    m_controls->addLayout(width);

    connect(AddButton(QStringLiteral("ButApply"), QStringLiteral("Применить")), &QPushButton::clicked, this,
            &TFormElementEdit::Apply);
    connect(AddButton(QStringLiteral("ButUndo"), QStringLiteral("Отменить")), &QPushButton::clicked, this,
            &TFormElementEdit::Undo);
    connect(AddButton(QStringLiteral("ButSaveGroup"), QStringLiteral("Сохранить для всей группы")),
            &QPushButton::clicked, this, &TFormElementEdit::SaveForGroup);

    // A stretch separates the editor's own controls from the common buttons, pushing the latter to
    // the bottom of the column.
    auto *column = new QVBoxLayout;
    column->addLayout(m_controls);
    column->addStretch();
    column->addLayout(m_commonButtons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(PreviewArea(preview));
    layout->addLayout(column);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TFormElementEdit::Execute(TElement *target)
{
    // The target must be set before Prepare, because every Prepare reads Target().
    m_target = target;
    Prepare();
    // Repaints the preview with the look Prepare just gave it.
    m_preview->update();
    return MessageBoxes::ExecModal(this);
}

void TFormElementEdit::AddColorButton(const QString &objectName, const QString &text, std::function<int()> get,
                                      std::function<void(int)> set)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    // With no auto-default buttons, Enter in the width edit does not also press one of the
    // dialog's buttons.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, get = std::move(get), set = std::move(set)] {
        int color = get();
        // The start value comes from `get` each time. `set` is called only when the chooser was
        // confirmed.
        if (ChooseColor(this, &color))
            set(color);
    });
    m_controls->addWidget(button);
}

void TFormElementEdit::AddFontButton(const QString &objectName, const QString &text, ElementFont *font)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    // The chooser works on the preview's font object, so the target gets the font only when the
    // look is applied.
    connect(button, &QPushButton::clicked, this, [this, font] { ChooseElementFont(this, *font); });
    m_controls->addWidget(button);
}

void TFormElementEdit::AddCloseButton()
{
    // Rejects without calling Undo, so whatever was already applied stays on the target.
    connect(AddButton(QStringLiteral("ButClose"), QStringLiteral("Закрыть")), &QPushButton::clicked, this,
            &QDialog::reject);
}

void TFormElementEdit::ShowWidth(int width)
{
    m_widthEdit->setText(QString::number(width));
}

QPushButton *TFormElementEdit::AddButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    m_commonButtons->addWidget(button);
    return button;
}

bool TFormElementEdit::ReadWidth()
{
    bool ok = false;
    // Trimmed text must be a whole number of at least zero. For example, " 12 " gives 12, while
    // "-3", "1.5" and "" are refused. The message quotes the text as typed.
    const int width = m_widthEdit->text().trimmed().toInt(&ok);
    if (!ok || width < 0) {
        MessageBoxes::ShowError(this, QStringLiteral("Толщина задаётся целым неотрицательным числом пикселей, "
                                                     "а введено «%1».")
                                          .arg(m_widthEdit->text()));
        m_widthEdit->setFocus();
        return false;
    }
    SetPreviewWidth(width);
    return true;
}

// The width is read first, so the preview already carries it when its look is copied. A bad width
// leaves the target untouched.
bool TFormElementEdit::Apply()
{
    if (!ReadWidth())
        return false;
    ApplyPreview();
    return true;
}

void TFormElementEdit::Undo()
{
    // Reloads the look Prepare saved as the undo point, then rejects so Execute does not report
    // Accepted.
    m_target->LoadConfig(QString());
    reject();
}

void TFormElementEdit::SaveForGroup()
{
    // What the preview shows is what the group gets, applied or not.
    if (!Apply())
        return;
    m_target->SaveConfig();
    accept();
}
