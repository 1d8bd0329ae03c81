// SPDX-License-Identifier: MIT
#pragma once

#include "formlookedit.h"

class TBarrel;

// "Свойства индикатора уровня": wall width and colour and the bottom and top colours of
// a level barrel, tried on `TestBarrel`. The barrel's look is not given to a group.
class TFormEditBarrel : public TFormLookEdit
{
    Q_OBJECT

public:
    explicit TFormEditBarrel(QWidget *parent = nullptr);

    TBarrel *TestBarrel() const { return m_testBarrel; }

private:
    TFormEditBarrel(TBarrel *testBarrel, QWidget *parent);

    TBarrel *m_testBarrel;
};
