// SPDX-License-Identifier: MIT
#pragma once

#include "formgraphbase.h"

// The process-parameter trends: feed of raw coal (LevelGraphTNK), current and set
// suspension density (LevelGraphPLS) and the dilution valve (LevelGraphKlapan), on the
// money-green band, with its point window "FormHardParamsPoint".
class TFormGraphHardParams : public TFormGraphBase
{
    Q_OBJECT

public:
    explicit TFormGraphHardParams(PlantGateway &gateway, QWidget *parent = nullptr);
};
