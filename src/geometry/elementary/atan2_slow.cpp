// SPDX-License-Identifier: MIT
#include "elementary/atan2_slow.h"

#include "elementary/float192.h"
#include "elementary/floating_point_toolkit.h"
#include "elementary/tables/slow_phase_tables.h"

// The slow phase of atan2 in 192-bit arithmetic (float192.h). With t = n / d in (0, 1] and c
// = j/128 the grid point nearest the rounded quotient, atan(t) = atan(c) + atan(u) where
// u = (n - c d) / (d + c n) and |u| <= 2^-8 (1 + 2^-45); n - c d and d + c n are exact (each
// operand has at most 61 bits, and neither sum spreads past 256 bits), and
// atan u = u (1 - w (1/3 - w (1/5 - ... 1/23))), w = u^2, the series in fixed point.
//
// Error bound, relative, each operation's from float192.h (products 2^-190.9, sums 2^-191):
// 1 / (d + c n) by two Newton steps from the double y0 = 1 / den, e = 1 - den y0 with
// |e| <= 2^-51.9, y1 = y0 + y0 e within 2^-103.7 (e^2) plus 2^-189.8, y2 within
// 2^-207 + 2^-189.8; so u within 2^-189.2, w within 2^-190 absolute. The series omits less
// than u^24/25 < 2^-196.6, and its Horner steps, each damped by w < 2^-15.9, are within
// 2^-190 absolute of a value in (1/2, 1]: atan u within 2^-188. For j >= 1, t >= c/2, so atan(c) +
// atan(u) cancels by at most a factor 2, and pi/2 - angle >= pi/4 >= angle where the octant
// subtracts: the result is within 2^-185 of atan2, below 2^-180.
//
// The pairs hardest to round known lie 2^-73 ulp (2^-126 relative) from a midpoint
// (tests/elementary/atan2_test.cpp), so the nearest double to the result is the correctly
// rounded one.

namespace norvex_elementary {
namespace {

namespace tables = slow_phase_tables;

// 1 / den, den in [1, 4], by two Newton steps from a double.
Float192 reciprocal(const Float192& den)
{
    const Float192 one = toFloat192(1.0);
    const Float192 y0 = toFloat192(1.0 / toDouble(den));
    const Float192 y1 = y0 + y0 * (one - den * y0);
    return y1 + y1 * (one - den * y1);
}

} // namespace

double atan2SlowPhase(double n, double d, int octant)
{
    // The integer nearest q 128 from the low bits of q 128 + 2^52, which rounds it.
    const double q = n / d;
    const int j = static_cast<int>(bitsOf(q * tables::kAtanGrid + 0x1p52) & 0xff);
    const Float192 c = toFloat192(static_cast<double>(j) / tables::kAtanGrid);
    const Float192 bigN = toFloat192(n);
    const Float192 bigD = toFloat192(d);
    const Float192 u = (bigN - c * bigD) * reciprocal(bigD + c * bigN);

    const Fraction192 v = toFraction192(u);
    const Float192 angle =
        tables::kAtanOfGrid[j] + u * oneMinusAlternatingSeries(tables::kAtanMagnitudes, v * v);

    switch (octant) {
    case 0:
        return toDouble(angle);
    case 1:
        return toDouble(tables::kHalfPi - angle);
    case 2:
        return toDouble(tables::kPi - angle);
    default:
        return toDouble(tables::kHalfPi + angle);
    }
}

} // namespace norvex_elementary
