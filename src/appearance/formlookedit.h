// SPDX-License-Identifier: MIT
#pragma once

#include "formelementedit.h"

class ElementPen;

// An editor whose look travels through the appearance file: on showing, the target is
// saved (the undo point) and the preview, pointed at the target's file, loads the
// target's section; "Применить" saves the preview into its own section of that file
// (named after the preview, "TestOutField" and the like) and the target loads it. The
// width edit sets the width of the preview's pen.
class TFormLookEdit : public TFormElementEdit
{
    Q_OBJECT

protected:
    TFormLookEdit(const QString &caption, const QString &widthCaption, TElement *preview, ElementPen *previewPen,
                  QWidget *parent);

    void Prepare() override;
    void SetPreviewWidth(int width) override;
    void ApplyPreview() override;

private:
    ElementPen *m_previewPen;
};
