// SPDX-License-Identifier: MIT
#pragma once

#include "programstate.h"

#include <QString>

// The nine colour groups of the diagram's elements, in the order of the colour sets:
// the key each one has in the configuration file and the caption the operator sees.
namespace ColorGroups {
QString Key(int index);
QString Caption(int index);
}   // namespace ColorGroups
