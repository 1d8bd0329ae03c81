// SPDX-License-Identifier: MIT
#include "chartelements.h"

#include "elements/core/elementregistry.h"
#include "levelgraph.h"

void RegisterChartElements()
{
    // Charts take no group colour.
    ElementRegistry::Register<TLevelGraph>();
}
