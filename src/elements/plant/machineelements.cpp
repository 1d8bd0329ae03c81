// SPDX-License-Identifier: MIT
#include "machineelements.h"

#include "anitrans.h"
#include "columnmixer.h"
#include "ebm.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementregistry.h"
#include "elements/core/groupcolortargets.h"
#include "flake.h"
#include "gflake.h"
#include "pandus.h"
#include "poligon.h"
#include "pump.h"
#include "skat.h"
#include "watercircle.h"

void RegisterMachineElements()
{
    // The argument given with a type says how a group colour reaches it: here through its brush,
    // for TEBM through its stator brush, for TWaterCircle through its water colour.
    ElementRegistry::Register<TPump>(BrushColorTarget<TPump>());
    ElementRegistry::Register<TPoligon>(BrushColorTarget<TPoligon>());
    ElementRegistry::Register<TSkat>(BrushColorTarget<TSkat>());
    // The callback casts without a check, so it must only ever receive TEBM elements.
    ElementRegistry::Register<TEBM>(
        [](QWidget *element, int color) { static_cast<TEBM *>(element)->GetStatorBrush()->SetColor(color); });
    ElementRegistry::Register<TWaterCircle>(WaterColorTarget<TWaterCircle>());
    // These types are registered with no colour target.
    ElementRegistry::Register<TColumnMixer>();
    ElementRegistry::Register<TAniTrans>();
    ElementRegistry::Register<TFlake>();
    ElementRegistry::Register<TGFlake>();
    ElementRegistry::Register<TPandus>();
}
