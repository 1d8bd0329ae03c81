// SPDX-License-Identifier: MIT
#include "elementclasses.h"

#include "arraychartelements.h"
#include "chartelements.h"
#include "elements/basicelements.h"
#include "elements/machineelements.h"
#include "elements/plantelements.h"
#include "elements/vesselelements.h"

void RegisterAllElementClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterBasicElements();
    RegisterMachineElements();
    RegisterPlantElements();
    RegisterVesselElements();
    RegisterChartElements();
    RegisterArrayChartElements();
}
