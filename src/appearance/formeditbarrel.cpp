// SPDX-License-Identifier: MIT
#include "formeditbarrel.h"

#include "elements/plant/barrel.h"

namespace {
// The preview area fixes the barrel at this 121x228 size.
TBarrel *NewTestBarrel()
{
    auto *barrel = new TBarrel;
    barrel->setObjectName(QStringLiteral("TestBarrel"));
    barrel->resize(121, 228);
    return barrel;
}
}

// The public constructor delegates so that the barrel exists before the base is built. The base
// needs the barrel's pen, which the width edit drives.
TFormEditBarrel::TFormEditBarrel(QWidget *parent)
    : TFormEditBarrel(NewTestBarrel(), parent)
{
}

TFormEditBarrel::TFormEditBarrel(TBarrel *testBarrel, QWidget *parent)
    : TFormLookEdit(QStringLiteral("Свойства индикатора уровня"), QStringLiteral("Толщина стенок:"), testBarrel,
                    testBarrel->GetPen(), parent)
    , m_testBarrel(testBarrel)
{
    setObjectName(QStringLiteral("FormEditBarrel"));
    // Each chooser opens on the preview's current colour and writes the pick back to the preview
    // only. The real barrel gets it on "Применить". A cancelled chooser changes nothing.
    AddColorButton(
        QStringLiteral("ButPenColor"), QStringLiteral("Цвет стенок"),
        [this] { return m_testBarrel->GetPen()->GetColor(); },
        [this](int color) { m_testBarrel->GetPen()->SetColor(color); });
    AddColorButton(
        QStringLiteral("ButDownColor"), QStringLiteral("Цвет внизу"), [this] { return m_testBarrel->GetDownColor(); },
        [this](int color) { m_testBarrel->SetDownColor(color); });
    AddColorButton(
        QStringLiteral("ButUpColor"), QStringLiteral("Цвет вверху"), [this] { return m_testBarrel->GetUpColor(); },
        [this](int color) { m_testBarrel->SetUpColor(color); });
}
