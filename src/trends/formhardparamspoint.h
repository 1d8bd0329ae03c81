// SPDX-License-Identifier: MIT
#pragma once

#include "formpointbase.h"

// The point window of the process-parameter trends: coal feed, current and set
// density and dilution valve at the cursor.
class TFormHardParamsPoint : public TFormPointBase
{
    Q_OBJECT

public:
    explicit TFormHardParamsPoint(TFormGraphBase *owner);
};
