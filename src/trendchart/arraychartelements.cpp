// SPDX-License-Identifier: MIT
#include "arraychartelements.h"

#include "argraph.h"
#include "elements/core/elementregistry.h"

void RegisterArrayChartElements()
{
    // The array chart takes no group colour.
    ElementRegistry::Register<TArGraph>();
}
