// SPDX-License-Identifier: MIT
#pragma once

// Registers the plant equipment elements (density meter, thermometer scale, separator
// bath, mixer, cone box, fan, blade wheel, water box, belt conveyor) by class name,
// with their group-colour targets.
void RegisterPlantElements();
