// SPDX-License-Identifier: MIT
#include "formsusplevelpoint.h"

namespace {
// The four values are series of the collector level trend's charts: URKS, URNS and URNSZ of
// LevelGraphSuspLevel, VODA2 of LevelGraphKlapan.
TFormPointBase::Spec SuspLevelPointSpec()
{
    TFormPointBase::Spec spec;
    spec.name = QStringLiteral("FormSuspLevelPoint");
    spec.layoutFile = QStringLiteral(":/layouts/FormSuspLevelPoint.json");
    spec.clientSize = QSize(306, 163);
    spec.fields = {
        {QStringLiteral("OutFieldVAL10"), ProcessValue::URKS},
        {QStringLiteral("OutFieldVAL11"), ProcessValue::URNS},
        {QStringLiteral("OutFieldVAL12"), ProcessValue::URNSZ},
        {QStringLiteral("OutFieldVAL20"), ProcessValue::VODA2},
    };
    // In client coordinates of the 306 by 163 window; the right button ends at x = 297.
    spec.butGoLeft = QRect(235, 130, 30, 25);
    spec.butGoRight = QRect(270, 130, 27, 25);
    return spec;
}
}

// The owner is the trend window whose charts the fields are read from.
TFormSuspLevelPoint::TFormSuspLevelPoint(TFormGraphBase *owner)
    : TFormPointBase(owner, SuspLevelPointSpec())
{
}
