// SPDX-License-Identifier: MIT
#pragma once

// The segment-circle test's end-point comparison hypot(dx, dy) <= r decided on the squares,
// without hypot, wherever they clear a margin. Private to the library; in force wherever the
// speed code is on (kernels/gate.h), on every CPU.

#include "kernels/gate.h"
#include "kernels/squares_margin.h"

namespace norvex_kernels {

#if NORVEX_MATH_KERNELS_ACTIVE

// Squares of doubles in [2^-450, 2^450] neither overflow nor leave the normal range, so a sum
// of two squares is within a few units of 2^-53 of its exact value, well inside the margin of
// squares_margin.h.
constexpr double kSquaredLow = 0x1p-900;
constexpr double kSquaredHigh = 0x1p900;

inline bool inSquaredRange(double v)
{
    return (v >= kSquaredLow) & (v <= kSquaredHigh);
}

// Sets `within` to hypot(dx, dy) <= r and returns true where the squares decide it; returns
// false near the boundary or out of range (NaN, infinities, zero, huge or tiny values), where
// hypot must.
inline bool withinBySquares(double dx, double dy, double r, bool& within)
{
    const double squared = dx * dx + dy * dy;
    const double radiusSquared = r * r;
    const bool inRange = inSquaredRange(squared) && r > 0 && inSquaredRange(radiusSquared);
    const bool inside = squared < radiusSquared * kSquaredBelow;
    const bool outside = squared > radiusSquared * kSquaredAbove;
    within = inside;
    return inRange & (inside | outside);
}

#else

inline bool withinBySquares(double, double, double, bool&)
{
    return false;
}

#endif

} // namespace norvex_kernels
