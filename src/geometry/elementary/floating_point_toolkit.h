// SPDX-License-Identifier: MIT
#pragma once

// What every elementary function is built from: the bits of a double, the splits of a double
// into leading and trailing bits, error-free transformations and double-double arithmetic,
// and the rounding test that ends each fast phase. Plain double arithmetic, no fused
// multiply-add: the exact product comes from Veltkamp's split and Dekker's product, so the
// bits are the same on every IEEE 754 platform. These rely on -ffp-contract=off and on no
// reassociation, both of which the library's flags guarantee.
//
// Private to the library.

#include <cstdint>
#include <cstring>

namespace norvex_elementary {

inline std::uint64_t bitsOf(double d)
{
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

inline double fromBits(std::uint64_t u)
{
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

inline int biasedExponent(double x)
{
    return static_cast<int>((bitsOf(x) >> 52) & 0x7ff);
}

// Clears the low 27 bits of the significand: the leading 26 bits stay.
constexpr std::uint64_t kLeadingBitsMask = ~((std::uint64_t{1} << 27) - 1);

// The leading 26 bits of a, by truncation: a - leadingBits(a) is exact, has at most 27 bits,
// and has the sign of a (or is zero).
inline double leadingBits(double a)
{
    return fromBits(bitsOf(a) & kLeadingBitsMask);
}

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

// a = hi + lo exactly: hi the leading 26 bits, lo the other 27. Truncation, not rounding, so
// that |hi| never exceeds |a| (atan2's exactness arguments depend on it).
inline DoubleDouble truncatedSplit(double a)
{
    const double hi = leadingBits(a);
    return {hi, a - hi};
}

// a = hi + lo with hi and lo of at most 26 significant bits each; exact for |a| < 2^996.
inline DoubleDouble split(double a)
{
    constexpr double kSplitter = 134217729.0; // 2^27 + 1
    const double t = kSplitter * a;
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

// Both ends of the interval hi + lo +- error, each rounded to a double.
struct RoundedEnds {
    double below;
    double above;
};

inline RoundedEnds roundedEnds(double hi, double lo, double error)
{
    return {hi + (lo - error), hi + (lo + error)};
}

// The rounding test of the fast phases. When the exact value lies within error of hi + lo and
// both ends of that interval round to the same double, the exact value rounds to it as well,
// since rounding is monotonic: true, with that double in result. False, with result untouched,
// when the slow phase has to decide.
inline bool roundingDecided(double hi, double lo, double error, double& result)
{
    const RoundedEnds ends = roundedEnds(hi, lo, error);
    if (ends.below != ends.above) {
        return false;
    }
    result = ends.below;
    return true;
}

} // namespace norvex_elementary
