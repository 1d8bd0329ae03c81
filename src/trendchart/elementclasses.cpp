// SPDX-License-Identifier: MIT
#include "elementclasses.h"

#include "arraychartelements.h"
#include "chartelements.h"
#include "elements/plant/basicelements.h"
#include "elements/plant/machineelements.h"
#include "elements/plant/plantelements.h"
#include "elements/plant/vesselelements.h"

// The flag is set before any registration runs, so every later call returns at once, including one
// made during registration. The classes are registered once, in the order listed.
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
