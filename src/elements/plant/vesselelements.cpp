// SPDX-License-Identifier: MIT
#include "vesselelements.h"

#include "barrel.h"
#include "elements/core/elementregistry.h"
#include "pullout.h"
#include "shlambox.h"

// Each call makes one more element type known to the registry by its class.
void RegisterVesselElements()
{
    ElementRegistry::Register<TBarrel>();
    ElementRegistry::Register<TShlamBox>();
    ElementRegistry::Register<TPullOut>();
}
