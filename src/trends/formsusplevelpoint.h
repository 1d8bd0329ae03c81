// SPDX-License-Identifier: MIT
#pragma once

#include "formpointbase.h"

// The point window of the collector level trends: КС, НС and set НС levels and the
// level-regulating valve at the cursor.
class TFormSuspLevelPoint : public TFormPointBase
{
    Q_OBJECT

public:
    explicit TFormSuspLevelPoint(TFormGraphBase *owner);
};
