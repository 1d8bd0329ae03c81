// SPDX-License-Identifier: MIT
#pragma once

// Small numeric helpers shared by the chart axes.

// Rounds to the nearest integer, a tie going to the even neighbour. Quotients of
// date-time values carry rounding noise, so a value within a millionth of a half
// counts as the tie.
double RoundHalfEven(double value);

// Seconds between two moments held as days, rounded to the millisecond: the moments
// are kept to the millisecond, and the rounding keeps 07:01:00 - 07:00:00 from coming
// out as 59.999999 s.
double SecondsBetween(double fromDays, double toDays);
