// SPDX-License-Identifier: MIT
#include "formeditpoligon.h"

#include "elements/core/elementstrings.h"
#include "elements/plant/poligon.h"

#include <QtMath>

namespace {
// Sixteen corners around the centre, every other one drawn in, in percent of the size.
QStringList StarPoints()
{
    // Even corners lie on radius 49 and odd ones on radius 22, at 22.5° steps starting from
    // straight up. Corner 0 gives "50; 1" and corner 1 gives "58; 30". The eight outer corners are
    // the star's tips.
    QStringList points;
    for (int corner = 0; corner < 16; ++corner) {
        const double radius = corner % 2 == 0 ? 49.0 : 22.0;
        const double angle = qDegreesToRadians(corner * 22.5 - 90);
        // Each point is a "x; y" line in percent of the element's size, rounded to whole numbers.
        points.append(QStringLiteral("%1; %2")
                          .arg(qRound(50 + radius * std::cos(angle)))
                          .arg(qRound(50 + radius * std::sin(angle))));
    }
    return points;
}

TPoligon *NewTestPoligon()
{
    auto *poligon = new TPoligon;
    poligon->setObjectName(QStringLiteral("TestPoligon"));
    // The preview area fixes the polygon at this 113x155 size.
    poligon->resize(113, 155);
    // The star's sixteen lines are handed to the polygon as its point list.
    ElementStrings star;
    star.SetLines(StarPoints());
    poligon->SetPointList(&star);
    return poligon;
}
}

// Delegates so that the polygon exists before the base takes its pen for the width edit.
TFormEditPoligon::TFormEditPoligon(QWidget *parent)
    : TFormEditPoligon(NewTestPoligon(), parent)
{
}

TFormEditPoligon::TFormEditPoligon(TPoligon *testPoligon, QWidget *parent)
    : TFormLookEdit(QStringLiteral("Свойства многоугольника:"), QStringLiteral("Толщина стенок:"), testPoligon,
                    testPoligon->GetPen(), parent)
    , m_testPoligon(testPoligon)
{
    setObjectName(QStringLiteral("FormEditPoligon"));
    // The wall colour is the pen's colour and the fill is the brush's. Both are changed on the
    // preview only until "Применить".
    AddColorButton(
        QStringLiteral("ButPenColor"), QStringLiteral("Цвет стенок"),
        [this] { return m_testPoligon->GetPen()->GetColor(); },
        [this](int color) { m_testPoligon->GetPen()->SetColor(color); });
    AddColorButton(
        QStringLiteral("ButBrushColor"), QStringLiteral("Цвет заливки"),
        [this] { return m_testPoligon->GetBrush()->GetColor(); },
        [this](int color) { m_testPoligon->GetBrush()->SetColor(color); });
}
