// SPDX-License-Identifier: MIT
#include "formoutfieldedit.h"

#include "common/colorvalues.h"
#include "elements/plant/outfield.h"

namespace {
// This sample look only lasts until Prepare loads the target's section over it. Sample: value 297
// in "##0 т", grey 3-pixel frame, 116x34.
TOutField *NewTestOutField()
{
    auto *field = new TOutField;
    field->setObjectName(QStringLiteral("TestOutField"));
    field->resize(116, 34);
    field->SetOutFormat(QStringLiteral("##0 т"));
    field->SetOutValue(297);
    field->GetPen()->SetColor(ColorValues::clGray);
    field->GetPen()->SetWidth(3);
    return field;
}
}

TFormOutFieldEdit::TFormOutFieldEdit(QWidget *parent)
    : TFormOutFieldEdit(NewTestOutField(), parent)
{
}

// The frame width edit drives the preview's pen, the same pen the "Цвет границы" button colours.
TFormOutFieldEdit::TFormOutFieldEdit(TOutField *testOutField, QWidget *parent)
    : TFormLookEdit(QStringLiteral("Свойства поля вывода:"), QStringLiteral("Толщина границы:"), testOutField,
                    testOutField->GetPen(), parent)
    , m_testOutField(testOutField)
{
    setObjectName(QStringLiteral("FormOutFieldEdit"));
    // The buttons appear in this order under the width row: background, frame colour, font.
    AddColorButton(
        QStringLiteral("ButBrushColor"), QStringLiteral("Цвет фона"),
        [this] { return m_testOutField->GetBrush()->GetColor(); },
        [this](int color) { m_testOutField->GetBrush()->SetColor(color); });
    AddColorButton(
        QStringLiteral("ButPenColor"), QStringLiteral("Цвет границы"),
        [this] { return m_testOutField->GetPen()->GetColor(); },
        [this](int color) { m_testOutField->GetPen()->SetColor(color); });
    // The font button holds the preview's font object, so font changes reach the target only
    // through "Применить".
    AddFontButton(QStringLiteral("ButFont"), QStringLiteral("Шрифт"), m_testOutField->GetFont());
}
