// SPDX-License-Identifier: MIT
#include "formhardparamspoint.h"

namespace {
// The four values are series of the process-parameter trend's charts: TNK1 of LevelGraphTNK, PLS
// and PLSZ of LevelGraphPLS, VODA1 of LevelGraphKlapan.
TFormPointBase::Spec HardParamsPointSpec()
{
    TFormPointBase::Spec spec;
    spec.name = QStringLiteral("FormHardParamsPoint");
    spec.layoutFile = QStringLiteral(":/layouts/FormHardParamsPoint.json");
    spec.clientSize = QSize(373, 163);
    spec.fields = {
        {QStringLiteral("OutFieldVAL00"), ProcessValue::TNK1},
        {QStringLiteral("OutFieldVAL10"), ProcessValue::PLS},
        {QStringLiteral("OutFieldVAL11"), ProcessValue::PLSZ},
        {QStringLiteral("OutFieldVAL20"), ProcessValue::VODA1},
    };
    // In client coordinates of the 373 by 163 window; the right button ends at x = 364.
    spec.butGoLeft = QRect(302, 128, 30, 25);
    spec.butGoRight = QRect(337, 128, 27, 25);
    return spec;
}
}

// The owner is the trend window whose charts the fields are read from.
TFormHardParamsPoint::TFormHardParamsPoint(TFormGraphBase *owner)
    : TFormPointBase(owner, HardParamsPointSpec())
{
}
