// SPDX-License-Identifier: MIT
#pragma once

#include "label.h"

#include <QPointer>

class QAction;

// A plain caption bound to a command: a click triggers Action.
class TActionLabel : public TLabel
{
    Q_OBJECT
    Q_PROPERTY(QAction *Action READ GetAction WRITE SetAction)

public:
    explicit TActionLabel(QWidget *parent = nullptr);

    QAction *GetAction() const { return m_action; }
    void SetAction(QAction *action) { m_action = action; }

private:
    QPointer<QAction> m_action;
};
