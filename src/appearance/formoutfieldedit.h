// SPDX-License-Identifier: MIT
#pragma once

#include "formlookedit.h"

class TOutField;

// "Свойства поля вывода:": fill, frame colour, font and frame width of a value field,
// tried on `TestOutField` (297 in "##0 т" in a grey 3-pixel frame).
class TFormOutFieldEdit : public TFormLookEdit
{
    Q_OBJECT

public:
    explicit TFormOutFieldEdit(QWidget *parent = nullptr);

    TOutField *TestOutField() const { return m_testOutField; }

private:
    TFormOutFieldEdit(TOutField *testOutField, QWidget *parent);

    TOutField *m_testOutField;
};
