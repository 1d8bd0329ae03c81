// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Formats a number by a picture: "0" a digit always shown, "#" a digit shown when
// significant, the first "." the decimal separator (written as the locale's), ","
// thousands grouping, ";" up to three sections (positive; negative; zero), text in
// quotes and every other character copied. Rounds half away from zero on the decimal
// digits. An empty picture gives the general form with up to 15 significant digits.
QString FormatFloat(const QString &picture, double value);
