// SPDX-License-Identifier: MIT
#include "formlookedit.h"

#include "elements/core/element.h"
#include "elements/core/elementpen.h"

TFormLookEdit::TFormLookEdit(const QString &caption, const QString &widthCaption, TElement *preview,
                             ElementPen *previewPen, QWidget *parent)
    : TFormElementEdit(caption, widthCaption, preview, parent)
    , m_previewPen(previewPen)
{
}

// The target is saved first. That puts its current look in the file as the undo point and gives
// the preview something to load. The preview is then pointed at the same file and reads the
// target's section.
void TFormLookEdit::Prepare()
{
    Target()->SaveConfig();
    Preview()->SetConfigName(Target()->GetConfigName());
    Preview()->LoadConfig(Target()->GetName());
    ShowWidth(m_previewPen->GetWidth());
}

void TFormLookEdit::SetPreviewWidth(int width)
{
    m_previewPen->SetWidth(width);
}

void TFormLookEdit::ApplyPreview()
{
    // The preview writes its own section, and the target loads from it. The target's own section
    // changes only with a later SaveConfig.
    Preview()->SaveConfig();
    Target()->LoadConfig(Preview()->GetName());
}
