// SPDX-License-Identifier: MIT
#pragma once

#include "formlookedit.h"

class TPoligon;

// "Свойства многоугольника:": outline width and colour and the fill of a polygon, tried
// on `TestPoligon`, an eight-pointed star.
class TFormEditPoligon : public TFormLookEdit
{
    Q_OBJECT

public:
    explicit TFormEditPoligon(QWidget *parent = nullptr);

    TPoligon *TestPoligon() const { return m_testPoligon; }

private:
    TFormEditPoligon(TPoligon *testPoligon, QWidget *parent);

    TPoligon *m_testPoligon;
};
