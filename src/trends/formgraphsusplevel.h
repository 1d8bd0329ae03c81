// SPDX-License-Identifier: MIT
#pragma once

#include "formgraphbase.h"

// The collector level trends: the КС and НС levels with the set НС level
// (LevelGraphSuspLevel) and the level-regulating valve (LevelGraphKlapan), on the cream
// band, with its point window "FormSuspLevelPoint".
class TFormGraphSuspLevel : public TFormGraphBase
{
    Q_OBJECT

public:
    explicit TFormGraphSuspLevel(PlantGateway &gateway, QWidget *parent = nullptr);
};
