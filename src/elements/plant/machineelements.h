// SPDX-License-Identifier: MIT
#pragma once

// Registers the machines and vessels of the diagram (pump, polygon, magnetic
// separator, column mixer, conveyor, collectors, chute, ramp, spray) with their
// group-colour targets.
void RegisterMachineElements();
