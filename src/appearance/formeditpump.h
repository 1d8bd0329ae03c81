// SPDX-License-Identifier: MIT
#pragma once

#include "formlookedit.h"

class TPump;

// "Свойства насоса:": wall width and colour and the fill of a pump, tried on `TestPump`.
class TFormEditPump : public TFormLookEdit
{
    Q_OBJECT

public:
    explicit TFormEditPump(QWidget *parent = nullptr);

    TPump *TestPump() const { return m_testPump; }

private:
    TFormEditPump(TPump *testPump, QWidget *parent);

    TPump *m_testPump;
};
