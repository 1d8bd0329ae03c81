// SPDX-License-Identifier: MIT
#include "choosefont.h"

#include "common/messageboxes.h"
#include "elements/elementfont.h"

#include <QFontDialog>

bool ChooseElementFont(QWidget *parent, ElementFont &font)
{
    QFont initial(font.GetName());
    // setPointSize ignores sizes below 1, so a zero or negative stored size opens the dialog at 1
    // point.
    initial.setPointSize(std::max(font.GetSize(), 1));
    const ElementFont::Styles style = font.GetStyle();
    initial.setBold(style.testFlag(ElementFont::fsBold));
    initial.setItalic(style.testFlag(ElementFont::fsItalic));
    initial.setUnderline(style.testFlag(ElementFont::fsUnderline));
    initial.setStrikeOut(style.testFlag(ElementFont::fsStrikeOut));
    QFontDialog dialog(initial, parent);
    // On cancel the font is left as it was.
    if (MessageBoxes::ExecModal(&dialog) != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.currentFont();
    ElementFont::Styles styles;
    styles.setFlag(ElementFont::fsBold, chosen.bold());
    styles.setFlag(ElementFont::fsItalic, chosen.italic());
    styles.setFlag(ElementFont::fsUnderline, chosen.underline());
    styles.setFlag(ElementFont::fsStrikeOut, chosen.strikeOut());
    // A font sized in pixels reports pointSize -1, and then the old size stays. The dialog has no
    // colour, so the element's colour is carried over.
    ElementFont result(chosen.family(), chosen.pointSize() > 0 ? chosen.pointSize() : font.GetSize(),
                       font.GetColor());
    result.SetStyle(styles);
    // The font is changed only here, after acceptance, so a cancelled dialog changes nothing.
    font.Assign(result);
    return true;
}
