// SPDX-License-Identifier: MIT
#pragma once

// Registers the vessel drawings that the diagram of this plant does not place: the
// level barrel, the slurry box and the pull-out cone. None has a group-colour target.
void RegisterVesselElements();
