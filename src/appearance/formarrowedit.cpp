// SPDX-License-Identifier: MIT
#include "formarrowedit.h"

#include "elements/plant/arrow.h"

namespace {
TArrow *NewPreviewArrow()
{
    auto *arrow = new TArrow;
    arrow->setObjectName(QStringLiteral("Arrow1"));
    arrow->resize(50, 23);
    return arrow;
}
}

// NewPreviewArrow runs before the base constructor. The base puts the arrow in its preview area
// and fixes the arrow at the 50x23 size set here.
TFormArrowEdit::TFormArrowEdit(QWidget *parent)
    : TFormElementEdit(QStringLiteral("Свойства стрелок:"), QStringLiteral("Толщина:"), NewPreviewArrow(), parent)
    , m_preview(static_cast<TArrow *>(Preview()))
{
    setObjectName(QStringLiteral("FormArrowEdit"));
    AddColorButton(
        QStringLiteral("ButColor"), QStringLiteral("Цвет"), [this] { return m_preview->GetColor(); },
        [this](int color) { m_preview->SetColor(color); });
    AddCloseButton();
}

// The preview takes the pipe's width and colour directly, with no configuration file involved.
// SaveConfig comes last and keeps the pipe's current look as the point that "Отменить" reloads.
void TFormArrowEdit::Prepare()
{
    auto *target = static_cast<TArrow *>(Target());
    m_preview->SetArrowWidth(target->GetArrowWidth());
    m_preview->SetColor(target->GetColor());
    ShowWidth(target->GetArrowWidth());
    target->SaveConfig();
}

void TFormArrowEdit::SetPreviewWidth(int width)
{
    m_preview->SetArrowWidth(width);
}

// Copies the tried width and colour straight onto the pipe. The other editors instead pass the
// look through the appearance file.
void TFormArrowEdit::ApplyPreview()
{
    auto *target = static_cast<TArrow *>(Target());
    target->SetArrowWidth(m_preview->GetArrowWidth());
    target->SetColor(m_preview->GetColor());
}
