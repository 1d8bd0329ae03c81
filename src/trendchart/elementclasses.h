// SPDX-License-Identifier: MIT
#pragma once

// Registers every element class a window layout may name: the plain controls, pipes
// and value fields, the machines, the vessels, the plant equipment and the charts.
// The windows call it before loading their layouts; calling it again does nothing.
void RegisterAllElementClasses();
