// SPDX-License-Identifier: MIT
#pragma once

// The mark a benchmark line ends with once its figure has been held against its
// target; bench/run counts these marks in its summary.
inline const char *Verdict(bool holds)
{
    return holds ? "[holds]" : "[MISSED]";
}
