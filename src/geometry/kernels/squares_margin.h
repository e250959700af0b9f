// SPDX-License-Identifier: MIT
#pragma once

// The margin of the comparisons decided on squares instead of on hypot, roots and quotients:
// x^2 against y^2 is taken as decided only where x^2 < y^2 * kSquaredBelow or
// x^2 > y^2 * kSquaredAbove. A relative 2^-40 is far wider than the rounding of the squares
// and their sums in the normal range (a few units of 2^-53), than that of a root or a
// division and than the error of hypot (within an ulp), so every answer outside it is the
// exact comparison's; the callers hand the rest to the single call. The end-point test
// (squared_distance.h) and the segment lanes (units.h) both use it.

namespace norvex_kernels {

constexpr double kSquaredBelow = 1 - 0x1p-40;
constexpr double kSquaredAbove = 1 + 0x1p-40;

} // namespace norvex_kernels
