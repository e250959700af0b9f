// SPDX-License-Identifier: MIT
#pragma once

// sin and cos of small arguments, 2^-27 <= |x| < 2^-4, without any reduction: a Taylor
// polynomial in x in plain double arithmetic, with an error bound proportional to its own
// tail, so that the rounding test decides all but a few calls in a thousand (the others go on
// to the table phase of sin_cos.cpp).
//
// sin x = x + t, t = x^3 (s3 + x^2 (s5 + x^2 (s7 + x^2 (s9 + x^2 s11)))), the coefficients the
// nearest doubles to the Taylor ones. With x^2 <= 2^-8: the series dropped after x^11 is
// below 2^-69.9 of t; s3 and the last sum of the polynomial each round within 2^-53.4 of it,
// the inner terms (below 2^-14.9 of it) within 2^-64; x^2, x^3 and the product round once
// each. |t - (sin x - x)| <= (3 + 1.52) 2^-53 |t| = 2^-50.8 |t|; the bound used, 2^-50 |t|,
// leaves room for the roundings of t -+ bound in the test.
//
// cos x = 1 + h + m + u, h = -xh^2 / 2 with xh the leading 26 bits of x (exact), m = -xl (x +
// xh) / 2 the rest of -x^2 / 2 (xl = x - xh, |m| <= 2^-25 x^2, within 2^-77 x^2), u = x^4 (c4 +
// x^2 (c6 + x^2 (c8 + x^2 c10))) within 2^-55 x^4 (five roundings of 2^-53 and two of 2^-53.4
// relative to |u| <= x^4 / 24, the series dropped after x^10 below 2^-60.8 x^4). 1 + h is an
// exact two-sum; the last two sums round within 2^-57.6 x^4 + 2^-78 x^2 each, and 2^-107 for
// the low part of 1 + h. In all within 2^-54.4 x^4 + 2^-76 x^2 + 2^-107 < 2^-54 x^4 + 2^-83
// (x^2 < 2^-8), the bound used.
//
// Private to the library.

#include "elementary/floating_point_toolkit.h"
#include "elementary/phases.h"

namespace norvex_elementary::small_arguments {

// The arguments this file takes: |x| < 2^kBelowExponent.
constexpr int kBelowExponent = -4;

constexpr double kSin3 = -0x1.5555555555555p-3;
constexpr double kSin5 = 0x1.1111111111111p-7;
constexpr double kSin7 = -0x1.a01a01a01a01ap-13;
constexpr double kSin9 = 0x1.71de3a556c734p-19;
constexpr double kSin11 = -0x1.ae64567f544e4p-26;
constexpr double kCos4 = 0x1.5555555555555p-5;
constexpr double kCos6 = -0x1.6c16c16c16c17p-10;
constexpr double kCos8 = 0x1.a01a01a01a01ap-16;
constexpr double kCos10 = -0x1.27e4fb7789f5cp-22;

// For 2^-26 <= |x| < 2^-4, x2 = x * x.
inline phases::Estimate sinOfSmall(double x, double x2)
{
    const double p = kSin3 + x2 * (kSin5 + x2 * (kSin7 + x2 * (kSin9 + x2 * kSin11)));
    const double t = (x * x2) * p;
    return {x, t, 0x1p-50 * (t < 0 ? -t : t)};
}

// For 2^-27 <= |x| < 2^-4, x2 = x * x.
inline phases::Estimate cosOfSmall(double x, double x2)
{
    const DoubleDouble parts = truncatedSplit(x);
    const DoubleDouble s = fastTwoSum(1.0, -0.5 * (parts.hi * parts.hi));
    const double m = -0.5 * (parts.lo * (x + parts.hi));
    const double x4 = x2 * x2;
    const double u = x4 * (kCos4 + x2 * (kCos6 + x2 * (kCos8 + x2 * kCos10)));
    return {s.hi, s.lo + (m + u), 0x1p-54 * x4 + 0x1p-83};
}

} // namespace norvex_elementary::small_arguments
