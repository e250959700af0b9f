// SPDX-License-Identifier: MIT
#pragma once

// A binary floating-point number with a 192-bit mantissa in three 64-bit words, for the slow
// phases of sin, cos and atan2. Integer arithmetic only: the 64 x 64-bit products of
// wide_multiply.h (unsigned __int128 where the compiler has it, four 32 x 32-bit products on
// i686 and armhf) give the same 128 bits everywhere, and so every result is the same.
//
// |value| = mantissa * 2^(exponent - 192), the mantissa a 192-bit integer with its top bit set
// (|value| in [2^(exponent-1), 2^exponent)), or zero (all words 0, not negative). A product is
// truncated toward zero, within 2^-190.9 of the exact one; a sum is within 2^-191 + 2^(c - 255),
// relative, where 2^c bounds the cancellation |a| / |a + b| (and exact when both operands fit
// in 256 bits aligned to the larger and the result in 192). No infinities or NaN: the
// exponent is an int, and callers keep to finite values.
//
// Private to the library.

#include "elementary/floating_point_toolkit.h"
#include "elementary/wide_multiply.h"

#include <cstddef>
#include <cstdint>

namespace norvex_elementary {

struct Float192 {
    std::uint64_t word[3]; // most significant first
    int exponent;
    bool negative;
};

namespace float192_detail {

// a * b = hi 2^64 + lo, exactly (wide_multiply.h).
inline void multiplyWords(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo)
{
    const Product128 p = multiply(a, b);
    hi = p.hi;
    lo = p.lo;
}

// The number of zero bits above the highest one of v, which is not 0.
inline int leadingZeros(std::uint64_t v)
{
#if defined(__GNUC__)
    return __builtin_clzll(v);
#else
    int n = 0;
    for (int width = 32; width > 0; width /= 2) {
        if ((v >> (64 - width)) == 0) {
            n += width;
            v <<= width;
        }
    }
    return n;
#endif
}

// sum += v, counting the carry out in carries.
inline void accumulate(std::uint64_t& sum, std::uint64_t v, std::uint64_t& carries)
{
    sum += v;
    carries += sum < v ? 1u : 0u;
}

// The 256-bit integer w, shifted left so that its top bit is set, as the three top words of
// a Float192 whose exponent is exponentBeforeShift less the shift. w must not be zero.
inline Float192 normalised(const std::uint64_t (&w)[4], int exponentBeforeShift, bool negative)
{
    int wordShift = 0;
    while (w[wordShift] == 0) {
        ++wordShift;
    }
    const int bitShift = leadingZeros(w[wordShift]);
    std::uint64_t moved[4] = {};
    for (int i = 0; i + wordShift < 4; ++i) {
        moved[i] = w[i + wordShift];
    }
    Float192 r{
        {moved[0], moved[1], moved[2]}, exponentBeforeShift - 64 * wordShift - bitShift, negative};
    if (bitShift != 0) {
        for (int i = 0; i < 3; ++i) {
            r.word[i] = (moved[i] << bitShift) | (moved[i + 1] >> (64 - bitShift));
        }
    }
    return r;
}

// |a| < |b|, for non-zero a and b.
inline bool smallerMagnitude(const Float192& a, const Float192& b)
{
    if (a.exponent != b.exponent) {
        return a.exponent < b.exponent;
    }
    for (int i = 0; i < 3; ++i) {
        if (a.word[i] != b.word[i]) {
            return a.word[i] < b.word[i];
        }
    }
    return false;
}

} // namespace float192_detail

inline bool isZero(const Float192& a)
{
    return a.word[0] == 0;
}

inline Float192 negated(Float192 a)
{
    a.negative = !a.negative && !isZero(a);
    return a;
}

// Exact for every finite double.
inline Float192 toFloat192(double d)
{
    const std::uint64_t bits = bitsOf(d);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
    } else if (m == 0) {
        return Float192{{0, 0, 0}, 0, false};
    }
    // d = m 2^(biased - 1075), or m 2^-1074 for a subnormal.
    const int shift = float192_detail::leadingZeros(m);
    const int lsbExponent = biased == 0 ? -1074 : biased - 1075;
    return Float192{{m << shift, 0, 0}, lsbExponent + 64 - shift, negative};
}

namespace float192_detail {

// The top 256 bits of the 384-bit product of a and b, most significant first: of the nine
// word products, the lowest and the low halves of the next two are left out, so the result
// lies below the exact one by less than 3 units of 2^128 (plus any carry that they would have
// made, at most 1 unit of its lowest word).
inline void productTop256(const std::uint64_t (&a)[3], const std::uint64_t (&b)[3],
                          std::uint64_t (&w)[4])
{
    std::uint64_t h00, l00, h01, l01, h10, l10, h02, l02, h11, l11, h20, l20, h12, l12, h21, l21;
    multiplyWords(a[0], b[0], h00, l00);
    multiplyWords(a[0], b[1], h01, l01);
    multiplyWords(a[1], b[0], h10, l10);
    multiplyWords(a[0], b[2], h02, l02);
    multiplyWords(a[1], b[1], h11, l11);
    multiplyWords(a[2], b[0], h20, l20);
    multiplyWords(a[1], b[2], h12, l12);
    multiplyWords(a[2], b[1], h21, l21);

    // Column by column from the lowest kept (weight 2^128) up; each column's carries go into
    // the next.
    std::uint64_t c2 = 0;
    w[3] = 0;
    accumulate(w[3], h12, c2);
    accumulate(w[3], h21, c2);
    accumulate(w[3], l02, c2);
    accumulate(w[3], l11, c2);
    accumulate(w[3], l20, c2);
    std::uint64_t c1 = 0;
    w[2] = c2;
    accumulate(w[2], h02, c1);
    accumulate(w[2], h11, c1);
    accumulate(w[2], h20, c1);
    accumulate(w[2], l01, c1);
    accumulate(w[2], l10, c1);
    std::uint64_t c0 = 0;
    w[1] = c1;
    accumulate(w[1], h01, c0);
    accumulate(w[1], h10, c0);
    accumulate(w[1], l00, c0);
    w[0] = h00 + c0; // the product is below 2^384: no carry out
}

} // namespace float192_detail

// a * b, truncated to 192 bits: within 2^-190.9 below the exact product.
inline Float192 operator*(const Float192& a, const Float192& b)
{
    if (isZero(a) || isZero(b)) {
        return Float192{{0, 0, 0}, 0, false};
    }
    std::uint64_t w[4];
    float192_detail::productTop256(a.word, b.word, w);
    const bool negative = a.negative != b.negative;
    const int exponent = a.exponent + b.exponent;
    if ((w[0] >> 63) != 0) {
        return Float192{{w[0], w[1], w[2]}, exponent, negative};
    }
    return Float192{
        {(w[0] << 1) | (w[1] >> 63), (w[1] << 1) | (w[2] >> 63), (w[2] << 1) | (w[3] >> 63)},
        exponent - 1,
        negative};
}

// a + b, in a 256-bit buffer aligned to the larger operand, then cut to 192 bits.
inline Float192 operator+(const Float192& a, const Float192& b)
{
    if (isZero(b)) {
        return a;
    }
    if (isZero(a)) {
        return b;
    }
    const bool aSmaller = float192_detail::smallerMagnitude(a, b);
    const Float192& big = aSmaller ? b : a;
    const Float192& small = aSmaller ? a : b;
    const int distance = big.exponent - small.exponent;
    if (distance >= 256) {
        return big;
    }
    // small, shifted right by distance bits into four words; bits below the fourth drop.
    std::uint64_t s[4] = {};
    const int wordShift = distance / 64;
    const int bitShift = distance % 64;
    for (int i = 0; i < 3 && i + wordShift < 4; ++i) {
        const int to = i + wordShift;
        s[to] |= bitShift == 0 ? small.word[i] : small.word[i] >> bitShift;
        if (bitShift != 0 && to + 1 < 4) {
            s[to + 1] |= small.word[i] << (64 - bitShift);
        }
    }
    std::uint64_t w[4] = {big.word[0], big.word[1], big.word[2], 0};
    if (big.negative == small.negative) {
        std::uint64_t carry = 0;
        for (int i = 3; i >= 0; --i) {
            const std::uint64_t t = w[i] + carry;
            const std::uint64_t u = t + s[i];
            carry = (t < carry ? 1u : 0u) + (u < t ? 1u : 0u);
            w[i] = u;
        }
        if (carry != 0) {
            return Float192{{(w[0] >> 1) | (std::uint64_t{1} << 63), (w[1] >> 1) | (w[0] << 63),
                             (w[2] >> 1) | (w[1] << 63)},
                            big.exponent + 1,
                            big.negative};
        }
        return Float192{{w[0], w[1], w[2]}, big.exponent, big.negative};
    }
    std::uint64_t borrow = 0;
    for (int i = 3; i >= 0; --i) {
        const std::uint64_t t = w[i] - borrow;
        const std::uint64_t u = t - s[i];
        borrow = (w[i] < borrow ? 1u : 0u) + (t < s[i] ? 1u : 0u);
        w[i] = u;
    }
    if ((w[0] | w[1] | w[2] | w[3]) == 0) {
        return Float192{{0, 0, 0}, 0, false};
    }
    if ((w[0] >> 63) != 0) {
        return Float192{{w[0], w[1], w[2]}, big.exponent, big.negative};
    }
    return float192_detail::normalised(w, big.exponent, big.negative);
}

inline Float192 operator-(const Float192& a, const Float192& b)
{
    return a + negated(b);
}

// --- fixed-point fractions, for the series of the slow phases ---------------------------
//
// A number in [0, 1) as 192 bits after the binary point. Where every quantity of a series is
// known to lie below 1, these need neither alignment nor normalisation: a product is the top
// 192 bits of the exact one (below it by less than 2^-191), a difference exact.
struct Fraction192 {
    std::uint64_t word[3]; // most significant first
};

inline Fraction192 operator*(const Fraction192& a, const Fraction192& b)
{
    std::uint64_t w[4];
    float192_detail::productTop256(a.word, b.word, w);
    return Fraction192{{w[0], w[1], w[2]}};
}

// a - b modulo 2^192: exact for a >= b.
inline Fraction192 operator-(const Fraction192& a, const Fraction192& b)
{
    Fraction192 r;
    std::uint64_t borrow = 0;
    for (int i = 2; i >= 0; --i) {
        const std::uint64_t t = a.word[i] - borrow;
        borrow = (a.word[i] < borrow ? 1u : 0u) + (t < b.word[i] ? 1u : 0u);
        r.word[i] = t - b.word[i];
    }
    return r;
}

// |a| for |a| < 1, truncated to 192 bits after the point (below it by less than 2^-192).
inline Fraction192 toFraction192(const Float192& a)
{
    const int shift = -a.exponent;
    if (isZero(a) || shift >= 192) {
        return Fraction192{{0, 0, 0}};
    }
    const int wordShift = shift / 64;
    const int bitShift = shift % 64;
    Fraction192 r{{0, 0, 0}};
    for (int i = 0; i + wordShift < 3; ++i) {
        const int to = i + wordShift;
        r.word[to] |= bitShift == 0 ? a.word[i] : a.word[i] >> bitShift;
        if (bitShift != 0 && to + 1 < 3) {
            r.word[to + 1] |= a.word[i] << (64 - bitShift);
        }
    }
    return r;
}

namespace float192_detail {

// 1 - t as a Float192, for a fraction t below 1/2: (2^192 - t 2^192) 2^-192, whose top bit is
// set.
inline Float192 oneMinus(const Fraction192& t)
{
    if ((t.word[0] | t.word[1] | t.word[2]) == 0) {
        return toFloat192(1.0);
    }
    const Fraction192 zero = {{0, 0, 0}};
    const Fraction192 rest = zero - t;
    return Float192{{rest.word[0], rest.word[1], rest.word[2]}, 0, false};
}

} // namespace float192_detail

// 1 - w (m[0] - w (m[1] - w (m[2] - ...))), for the decreasing magnitudes m[i] of the terms
// of an alternating series, 0 <= w < 1 and w m[0] < 1/2: every partial sum lies in [0, m[i]],
// and the result, computed exactly from the last product, in (1/2, 1]. Each step's error,
// below 2^-191, is damped by w in the steps after it: the result is within 2^-190.
template <std::size_t Count>
Float192 oneMinusAlternatingSeries(const Fraction192 (&m)[Count], const Fraction192& w)
{
    Fraction192 sum = m[Count - 1];
    for (std::size_t i = Count - 1; i-- > 0;) {
        sum = m[i] - w * sum;
    }
    return float192_detail::oneMinus(w * sum);
}

// Two such series of one w at once, step by step, so that their products overlap.
template <std::size_t Count>
void twoAlternatingSeries(const Fraction192 (&m)[Count], const Fraction192 (&n)[Count],
                          const Fraction192& w, Float192& first, Float192& second)
{
    Fraction192 sumM = m[Count - 1];
    Fraction192 sumN = n[Count - 1];
    for (std::size_t i = Count - 1; i-- > 0;) {
        sumM = m[i] - w * sumM;
        sumN = n[i] - w * sumN;
    }
    first = float192_detail::oneMinus(w * sumM);
    second = float192_detail::oneMinus(w * sumN);
}

// Round to nearest, ties to even, subnormal results included; |a| below 2^1024.
inline double toDouble(const Float192& a)
{
    if (isZero(a)) {
        return 0.0;
    }
    // a = word[0] 2^(exponent - 64) + lower words: the double keeps the bits of word[0]
    // from `shift` up, 11 for a normal result and more below 2^-1022.
    const int binade = a.exponent - 1; // |a| in [2^binade, 2^(binade+1))
    const int shift = binade >= -1022 ? 11 : 11 + (-1022 - binade);
    std::uint64_t bits = 0;
    if (shift <= 64) {
        const std::uint64_t top = a.word[0];
        const std::uint64_t kept = shift == 64 ? 0 : top >> shift;
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        const std::uint64_t rest = top & ((half << 1) - 1);
        const bool restBelowExact = (a.word[1] | a.word[2]) == 0;
        const bool roundUp = rest > half || (rest == half && (!restBelowExact || (kept & 1) != 0));
        const std::uint64_t exponentField =
            binade >= -1022 ? static_cast<std::uint64_t>(binade + 1022) << 52 : 0;
        // The implicit bit of kept adds one to the field; a carry out of the mantissa, one more.
        bits = exponentField + kept + (roundUp ? 1u : 0u);
    }
    bits |= a.negative ? std::uint64_t{1} << 63 : 0;
    return fromBits(bits);
}

} // namespace norvex_elementary
