// SPDX-License-Identifier: MIT
#pragma once

// Registers the array chart (TArGraph) so that layouts can create it by class name.
void RegisterArrayChartElements();
