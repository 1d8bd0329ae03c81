// SPDX-License-Identifier: MIT
#include "choosecolor.h"

#include "colorvalues.h"
#include "messageboxes.h"

#include <QColorDialog>

bool ChooseColor(QWidget *parent, int *color)
{
    // A system colour code opens the chooser on the palette's current colour for it. FromQColor
    // then stores plain RGB, so confirming a system colour turns it into a fixed value.
    QColorDialog dialog(ToQColor(*color), parent);
    if (MessageBoxes::ExecModal(&dialog) != QDialog::Accepted)
        return false;
    *color = FromQColor(dialog.currentColor());
    return true;
}
