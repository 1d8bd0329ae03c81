// SPDX-License-Identifier: MIT
#pragma once

// Pixel coordinates of the elements are computed in doubles. These turn them into
// integers the way the drawings expect, and keep any double (huge, infinite, NaN) from
// overflowing the integer: such values land on a far but harmless coordinate.
int TruncPixel(double value);   // toward zero
int RoundPixel(double value);   // to the nearest, halves to even
// Toward zero after dropping the last bits of trigonometric noise, so that a point on
// an axis lands where the exact figure puts it (25 + 16 * cos 270 deg is 25, not 24).
int TruncExact(double value);
// An int property used as a pixel count or offset (a margin, a height), held within the
// same range, so that sums and differences of a few of them stay valid ints.
int BoundedPixels(int value);
