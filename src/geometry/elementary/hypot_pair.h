// SPDX-License-Identifier: MIT
#pragma once

// hypot's split of x and y into leading bits and remainders, both at once. GCC and clang keep
// a pair of doubles in one vector register where the target has them (SSE2, NEON), which
// does the masking without leaving the floating-point registers and treats x and y with the
// same instructions: about 5 % of hypot's time. Lane by lane the operations are those of the
// scalar form in hypot.cpp, so the bits do not depend on which one is compiled.
//
// Private to the library; compiled in wherever the speed code is on (kernels/gate.h), on
// every CPU.

#include "elementary/floating_point_toolkit.h"

#include <cstdint>
#include <cstring>

namespace norvex_elementary::hypot_pair {

using Pair = double __attribute__((vector_size(16)));
using PairBits = std::uint64_t __attribute__((vector_size(16)));

inline double leadingBits(double a)
{
    const Pair v = {a, 0.0};
    PairBits bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits &= kLeadingBitsMask;
    Pair hi;
    std::memcpy(&hi, &bits, sizeof hi);
    return hi[0];
}

// (x^2 - x2) + (y^2 - y2), where x2 and y2 are the rounded squares.
inline double squareErrors(double x, double y, double x2, double y2)
{
    const Pair v = {x, y};
    const Pair squares = {x2, y2};
    PairBits bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits &= kLeadingBitsMask;
    Pair hi;
    std::memcpy(&hi, &bits, sizeof hi);
    const Pair lo = v - hi;
    const Pair errors = ((hi * hi - squares) + (hi + hi) * lo) + lo * lo;
    return errors[0] + errors[1];
}

} // namespace norvex_elementary::hypot_pair
