// SPDX-License-Identifier: MIT
#pragma once

#include "panel.h"

#include <QPointer>

class QAction;

// A plain panel bound to a command: a click triggers Action.
class TActionPanel : public TPanel
{
    Q_OBJECT
    Q_PROPERTY(QAction *Action READ GetAction WRITE SetAction)

public:
    explicit TActionPanel(QWidget *parent = nullptr);

    QAction *GetAction() const { return m_action; }
    void SetAction(QAction *action) { m_action = action; }

private:
    QPointer<QAction> m_action;
};
