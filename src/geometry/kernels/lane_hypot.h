// SPDX-License-Identifier: MIT
#pragma once

// hypot in vector lanes, for the bulk distances: the direct path of elementary/hypot.cpp, the
// same operations in the same order lane by lane, so every lane it decides has the single
// call's bits (a correctly rounded result is unique besides). A lane is decided only where
// the larger magnitude lies in [2^-50, 2^50), so that x^2 + y^2 lies in [2^-100, 2^101), inside
// the direct path's range, and where the rounding test decides; any other lane (a NaN, an
// infinity, a zero, a magnitude to scale, a result next to a midpoint) goes to the single
// call. Written with the compilers' vector extensions over any width; each unit passes its
// own square root.

#include "elementary/floating_point_toolkit.h"

#include <cstdint>

namespace norvex_kernels::lanes {

template <class Doubles, class Bits>
struct Hypot {
    Doubles value;
    // All ones in the lanes whose value is the correctly rounded hypot.
    Bits decided;
};

template <class Bits, class Doubles>
Doubles leadingBits(Doubles a)
{
    return reinterpret_cast<Doubles>(
        reinterpret_cast<Bits>(a) & static_cast<std::int64_t>(norvex_elementary::kLeadingBitsMask));
}

// (a^2 - a2), as hypot.cpp's squareError.
template <class Bits, class Doubles>
Doubles squareError(Doubles a, Doubles a2)
{
    const Doubles hi = leadingBits<Bits>(a);
    const Doubles lo = a - hi;
    return ((hi * hi - a2) + (hi + hi) * lo) + lo * lo;
}

template <class Doubles, class Bits, class Root>
Hypot<Doubles, Bits> hypot(Doubles x, Doubles y, Root root)
{
    constexpr std::int64_t kAbsMask = 0x7fffffffffffffff;
    const Doubles ax = reinterpret_cast<Doubles>(reinterpret_cast<Bits>(x) & kAbsMask);
    const Doubles ay = reinterpret_cast<Doubles>(reinterpret_cast<Bits>(y) & kAbsMask);
    // False for a NaN.
    const Bits typical = ((ax >= 0x1p-50) | (ay >= 0x1p-50)) & (ax < 0x1p50) & (ay < 0x1p50);

    const Doubles x2 = x * x;
    const Doubles y2 = y * y;
    // twoSum(x2, y2).
    const Doubles sum = x2 + y2;
    const Doubles yVirtual = sum - x2;
    const Doubles xVirtual = sum - yVirtual;
    const Doubles sumError = (x2 - xVirtual) + (y2 - yVirtual);

    const Doubles s = root(sum);
    const Doubles inverse = 0.5 / s;
    const Doubles hi = leadingBits<Bits>(s);
    const Doubles lo = s - hi;
    const Doubles inputErrors = (squareError<Bits>(x, x2) + squareError<Bits>(y, y2)) + sumError;
    const Doubles residual = ((sum - hi * hi) - (hi + hi) * lo) + (inputErrors - lo * lo);
    const Doubles correction = residual * inverse;
    // hypot.cpp's margin, 2^-97 * s.
    const Doubles margin = s * 0x1p-97;
    const Doubles below = s + (correction - margin);
    const Doubles above = s + (correction + margin);
    return {below, typical & (below == above)};
}

} // namespace norvex_kernels::lanes
