// SPDX-License-Identifier: MIT
#include "actionpanel.h"

#include <QAction>

TActionPanel::TActionPanel(QWidget *parent)
    : TPanel(parent)
{
    // The QPointer reads as null once the action is deleted, so a click then does nothing.
    connect(this, &TElement::Click, this, [this] {
        if (m_action)
            m_action->trigger();
    });
}
