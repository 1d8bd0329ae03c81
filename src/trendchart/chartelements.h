// SPDX-License-Identifier: MIT
#pragma once

// Registers the chart elements (TLevelGraph) so that layouts can create them by class
// name.
void RegisterChartElements();
