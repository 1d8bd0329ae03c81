// SPDX-License-Identifier: MIT
#include "choosefont.h"

#include "common/messageboxes.h"
#include "elements/core/elementfont.h"
#include "fontchooser.h"

#include <QFontInfo>

bool ChooseElementFont(QWidget *parent, ElementFont &font)
{
    QFont initial(font.GetName());
    initial.setPointSize(std::max(font.GetSize(), 1));
    const ElementFont::Styles style = font.GetStyle();
    initial.setBold(style.testFlag(ElementFont::fsBold));
    initial.setItalic(style.testFlag(ElementFont::fsItalic));
    initial.setUnderline(style.testFlag(ElementFont::fsUnderline));
    initial.setStrikeOut(style.testFlag(ElementFont::fsStrikeOut));
    // The chooser lists real families only: start it on the one the name resolves to
    // ("Times New Roman" drawn as a metric twin), and keep the name when it stays.
    const QString resolved = QFontInfo(initial).family();
    initial.setFamily(resolved);
    TFontChooser dialog(initial, font.GetColor(), parent);
    if (MessageBoxes::ExecModal(&dialog) != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.currentFont();
    ElementFont::Styles styles;
    styles.setFlag(ElementFont::fsBold, chosen.bold());
    styles.setFlag(ElementFont::fsItalic, chosen.italic());
    styles.setFlag(ElementFont::fsUnderline, chosen.underline());
    styles.setFlag(ElementFont::fsStrikeOut, chosen.strikeOut());
    const QString family = chosen.family() == resolved ? font.GetName() : chosen.family();
    ElementFont result(family, chosen.pointSize() > 0 ? chosen.pointSize() : font.GetSize(), dialog.Color());
    result.SetStyle(styles);
    font.Assign(result);
    return true;
}
