// SPDX-License-Identifier: MIT
#pragma once

#include "elementbrush.h"
#include "elementregistry.h"

// How a group colour reaches the elements of a kind. The diagram applies its groups on
// every tick while the plant stands, so a colour is written only when it differs: some
// value writers repaint even when given the value they hold.

// The group colour goes to the brush the element is filled with.
template <class T>
ElementRegistry::GroupColorTarget BrushColorTarget()
{
    return [](QWidget *element, int color) { static_cast<T *>(element)->GetBrush()->SetColor(color); };
}

// The group colour is the colour of the medium the element holds.
template <class T>
ElementRegistry::GroupColorTarget WaterColorTarget()
{
    return [](QWidget *element, int color) {
        auto *vessel = static_cast<T *>(element);
        if (vessel->GetWaterColor() != color)
            vessel->SetWaterColor(color);
    };
}
