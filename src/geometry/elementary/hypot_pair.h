// SPDX-License-Identifier: MIT
#pragma once

// hypot's scaling of x and y, and their split into leading bits and remainders, both at once. GCC
// and clang keep a pair of doubles in one vector register where the target has them (SSE2, NEON),
// which does the masking without leaving the floating-point registers and treats x and y with the
// same instructions: about 5 % of hypot's time. Lane by lane the operations are those of the
// scalar form in hypot.cpp, so the bits do not depend on which one is compiled.
//
// Private to the library; compiled in wherever the speed code is on (kernels/gate.h), on
// every CPU.

#include "elementary/floating_point_toolkit.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// x86's own instructions where a lane need not be cleared first (not emscripten's SSE2).
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define NORVEX_HYPOT_PAIR_X86 1
#else
#define NORVEX_HYPOT_PAIR_X86 0
#endif

namespace norvex_elementary::hypot_pair {

using Pair = double __attribute__((vector_size(16)));
using PairBits = std::uint64_t __attribute__((vector_size(16)));

inline PairBits bitsOf(Pair v)
{
    PairBits bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline Pair fromBits(PairBits bits)
{
    Pair v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// hypot.cpp's scaling by the larger magnitude: the larger of the two exponent fields, each read
// as a double (a power of two, 0 or infinity), is the field of the larger magnitude, and stays
// in the vector registers on its way to the scaling, as the scalar form's integer maximum
// would not.
struct Scaling {
    Pair xy;
    double scale, power;
};

inline Scaling scaledByLarger(double x, double y, std::uint64_t inversePowers)
{
    const Pair xy = {x, y};
    const Pair fields = fromBits(bitsOf(xy) & (std::uint64_t{0x7ff} << 52));
    const Pair swapped = __builtin_shufflevector(fields, fields, 1, 0);
    // Both lanes hold the larger field; neither is a NaN.
    const Pair powers = fields > swapped ? fields : swapped;
    const Pair scale = fromBits(inversePowers - bitsOf(powers));
    return {xy * scale, scale[0], powers[0]};
}

// The correctly rounded square root, as std::sqrt, without the test of a negative argument
// through which std::sqrt would set errno: on SSE2 the instruction alone.
inline double root(double a)
{
#if NORVEX_HYPOT_PAIR_X86
    // In place, so that nothing clears the upper lane first.
    double r = a;
    asm("sqrtsd %0, %0" : "+x"(r));
    return r;
#elif defined(__SSE2__)
    const __m128d v = _mm_set_sd(a);
    return _mm_cvtsd_f64(_mm_sqrt_sd(v, v));
#else
    return std::sqrt(a);
#endif
}

inline double leadingBits(double a)
{
#if NORVEX_HYPOT_PAIR_X86
    // The upper lane is left as it is, rather than cleared, and the mask read from memory.
    static constexpr PairBits kMask = {kLeadingBitsMask, kLeadingBitsMask};
    double r = a;
    asm("andpd %1, %0" : "+x"(r) : "m"(kMask));
    return r;
#else
    const Pair v = {a, 0.0};
    PairBits bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits &= kLeadingBitsMask;
    Pair hi;
    std::memcpy(&hi, &bits, sizeof hi);
    return hi[0];
#endif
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
