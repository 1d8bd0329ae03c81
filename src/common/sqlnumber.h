// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The shortest general decimal form of a finite number (up to 15 significant digits,
// exponent form only for very large or small values), always with "." as separator:
// valid SQL whatever the locale. Not-finite values have no SQL form: empty text.
QString SqlNumber(double value);
