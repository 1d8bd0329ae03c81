// SPDX-License-Identifier: MIT
#include "plantelements.h"

#include "bladewheel.h"
#include "conusbox.h"
#include "densmeter.h"
#include "elements/core/elementregistry.h"
#include "elements/core/groupcolortargets.h"
#include "fan.h"
#include "mixer.h"
#include "separator.h"
#include "termoscale.h"
#include "transporter.h"
#include "waterbox.h"

// Five classes register with no colour target. The separator, mixer and cone box take
// WaterColorTarget, and the blade wheel takes a lambda of its own.
void RegisterPlantElements()
{
    ElementRegistry::Register<TDensMeter>();
    ElementRegistry::Register<TTermoScale>();
    ElementRegistry::Register<TSeparator>(WaterColorTarget<TSeparator>());
    ElementRegistry::Register<TMixer>(WaterColorTarget<TMixer>());
    ElementRegistry::Register<TConusBox>(WaterColorTarget<TConusBox>());
    ElementRegistry::Register<TFan>();
    ElementRegistry::Register<TBladeWheel>([](QWidget *element, int color) {
        // The element arrives as a QWidget and is cast straight to TBladeWheel; the group colour
        // goes to both its blade pen and its outline pen.
        auto *wheel = static_cast<TBladeWheel *>(element);
        wheel->GetBladePen()->SetColor(color);
        wheel->GetPen()->SetColor(color);
    });
    ElementRegistry::Register<TWaterBox>();
    ElementRegistry::Register<TTransporter>();
}
