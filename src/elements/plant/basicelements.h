// SPDX-License-Identifier: MIT
#pragma once

// Registers the plain controls, the pipes, valves, actuators and value fields with
// their group-colour targets.
void RegisterBasicElements();
