// SPDX-License-Identifier: MIT
#include "formeditpump.h"

#include "elements/plant/pump.h"

namespace {
TPump *NewTestPump()
{
    // The preview area fixes the pump at this 110x231 size.
    auto *pump = new TPump;
    pump->setObjectName(QStringLiteral("TestPump"));
    pump->resize(110, 231);
    return pump;
}
}

// Delegates so that the pump exists before the base receives its pen.
TFormEditPump::TFormEditPump(QWidget *parent)
    : TFormEditPump(NewTestPump(), parent)
{
}

TFormEditPump::TFormEditPump(TPump *testPump, QWidget *parent)
    : TFormLookEdit(QStringLiteral("Свойства насоса:"), QStringLiteral("Толщина стенок:"), testPump, testPump->GetPen(),
                    parent)
    , m_testPump(testPump)
{
    setObjectName(QStringLiteral("FormEditPump"));
    // The wall colour goes to the preview's pen and the fill to its brush. Both reach the real
    // pump only when the look is applied.
    AddColorButton(
        QStringLiteral("ButPenColor"), QStringLiteral("Цвет стенок"),
        [this] { return m_testPump->GetPen()->GetColor(); },
        [this](int color) { m_testPump->GetPen()->SetColor(color); });
    AddColorButton(
        QStringLiteral("ButBrushColor"), QStringLiteral("Цвет заливки"),
        [this] { return m_testPump->GetBrush()->GetColor(); },
        [this](int color) { m_testPump->GetBrush()->SetColor(color); });
}
