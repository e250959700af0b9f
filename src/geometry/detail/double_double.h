// SPDX-License-Identifier: MIT
#pragma once

// Error-free transformations in plain double arithmetic. No fused multiply-add: the exact
// product comes from Veltkamp's split and Dekker's product, so the bits are the same on
// every IEEE 754 platform. These rely on -ffp-contract=off and on no reassociation, both of
// which the library's flags guarantee.
//
// Private to the library.

namespace norvex_detail {

// hi + lo, with |lo| <= ulp(hi) / 2 after normalisation.
struct DoubleDouble {
    double hi;
    double lo;
};

// a + b = s.hi + s.lo exactly, for any a and b (Knuth).
inline DoubleDouble twoSum(double a, double b)
{
    const double s = a + b;
    const double bVirtual = s - a;
    const double aVirtual = s - bVirtual;
    return {s, (a - aVirtual) + (b - bVirtual)};
}

// a + b = s.hi + s.lo exactly, provided a == 0 or |a| >= |b| (Dekker).
inline DoubleDouble fastTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// a = hi + lo with hi and lo of at most 26 significant bits each; exact for |a| < 2^996.
inline DoubleDouble split(double a)
{
    constexpr double splitter = 134217729.0; // 2^27 + 1
    const double t = splitter * a;
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// a * b = p.hi + p.lo exactly, provided neither the product nor the partial products
// overflow or fall below the normal range (Dekker).
inline DoubleDouble twoProduct(double a, double b)
{
    const double p = a * b;
    const DoubleDouble as = split(a);
    const DoubleDouble bs = split(b);
    const double err = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, err};
}

// Sum of two double-doubles, relative error about 2^-103 unless they nearly cancel.
inline DoubleDouble add(const DoubleDouble& a, const DoubleDouble& b)
{
    const DoubleDouble s = twoSum(a.hi, b.hi);
    return fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

inline DoubleDouble add(const DoubleDouble& a, double b)
{
    const DoubleDouble s = twoSum(a.hi, b);
    return fastTwoSum(s.hi, s.lo + a.lo);
}

// Product of two double-doubles, relative error about 2^-102.
inline DoubleDouble mul(const DoubleDouble& a, const DoubleDouble& b)
{
    const DoubleDouble p = twoProduct(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DoubleDouble mul(const DoubleDouble& a, double b)
{
    const DoubleDouble p = twoProduct(a.hi, b);
    return fastTwoSum(p.hi, p.lo + a.lo * b);
}

} // namespace norvex_detail
