// SPDX-License-Identifier: MIT
#pragma once

#include "formelementedit.h"

class TArrow;

// "Свойства стрелок:": width and colour of a pipe, tried on the preview arrow `Arrow1`
// and copied onto the pipe by "Применить". Opening it saves the pipe's look as the
// undo point; "Закрыть" leaves what was applied without saving it.
class TFormArrowEdit : public TFormElementEdit
{
    Q_OBJECT

public:
    explicit TFormArrowEdit(QWidget *parent = nullptr);

    TArrow *PreviewArrow() const { return m_preview; }

protected:
    void Prepare() override;
    void SetPreviewWidth(int width) override;
    void ApplyPreview() override;

private:
    TArrow *m_preview;
};
