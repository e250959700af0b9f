// SPDX-License-Identifier: MIT
#pragma once

// A binary floating-point number with a 192-bit mantissa in three 64-bit words, for the slow
// phases of sin, cos and atan2. Integer arithmetic only: the 64 x 64-bit products come from
// unsigned __int128 where the compiler has it and from four 32 x 32-bit products elsewhere
// (i686, armhf), and both give the same 128 bits, so every result is the same everywhere.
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

#include <cstdint>

namespace norvex_elementary {

struct Float192 {
    std::uint64_t word[3]; // most significant first
    int exponent;
    bool negative;
};

namespace float192_detail {

// a * b = hi 2^64 + lo, exactly, from four 32 x 32-bit products: what 32-bit targets use.
inline void multiplyWordsPortable(std::uint64_t a, std::uint64_t b, std::uint64_t& hi,
                                  std::uint64_t& lo)
{
    const std::uint64_t aLo = a & 0xffffffffu;
    const std::uint64_t aHi = a >> 32;
    const std::uint64_t bLo = b & 0xffffffffu;
    const std::uint64_t bHi = b >> 32;
    const std::uint64_t low = aLo * bLo;
    const std::uint64_t cross1 = aHi * bLo + (low >> 32);
    const std::uint64_t cross2 = aLo * bHi + (cross1 & 0xffffffffu);
    hi = aHi * bHi + (cross1 >> 32) + (cross2 >> 32);
    lo = (cross2 << 32) | (low & 0xffffffffu);
}

// a * b = hi 2^64 + lo, exactly.
inline void multiplyWords(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo)
{
#if defined(__SIZEOF_INT128__)
    __extension__ using Unsigned128 = unsigned __int128;
    const Unsigned128 p = static_cast<Unsigned128>(a) * b;
    hi = static_cast<std::uint64_t>(p >> 64);
    lo = static_cast<std::uint64_t>(p);
#else
    multiplyWordsPortable(a, b, hi, lo);
#endif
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
    Float192 r{{moved[0], moved[1], moved[2]}, exponentBeforeShift - 64 * wordShift - bitShift,
               negative};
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

// a * b, truncated: of the nine word products, the lowest and the low halves of the next two
// are left out (below 2^-253.9 of the product), and the 256 bits kept are cut to 192.
inline Float192 operator*(const Float192& a, const Float192& b)
{
    using float192_detail::accumulate;
    using float192_detail::multiplyWords;
    if (isZero(a) || isZero(b)) {
        return Float192{{0, 0, 0}, 0, false};
    }
    std::uint64_t h00, l00, h01, l01, h10, l10, h02, l02, h11, l11, h20, l20, h12, l12, h21, l21;
    multiplyWords(a.word[0], b.word[0], h00, l00);
    multiplyWords(a.word[0], b.word[1], h01, l01);
    multiplyWords(a.word[1], b.word[0], h10, l10);
    multiplyWords(a.word[0], b.word[2], h02, l02);
    multiplyWords(a.word[1], b.word[1], h11, l11);
    multiplyWords(a.word[2], b.word[0], h20, l20);
    multiplyWords(a.word[1], b.word[2], h12, l12);
    multiplyWords(a.word[2], b.word[1], h21, l21);

    // Column by column from the lowest kept (weight 2^128) up; each column's carries go into
    // the next.
    std::uint64_t c2 = 0;
    std::uint64_t w3 = 0;
    accumulate(w3, h12, c2);
    accumulate(w3, h21, c2);
    accumulate(w3, l02, c2);
    accumulate(w3, l11, c2);
    accumulate(w3, l20, c2);
    std::uint64_t c1 = 0;
    std::uint64_t w2 = c2;
    accumulate(w2, h02, c1);
    accumulate(w2, h11, c1);
    accumulate(w2, h20, c1);
    accumulate(w2, l01, c1);
    accumulate(w2, l10, c1);
    std::uint64_t c0 = 0;
    std::uint64_t w1 = c1;
    accumulate(w1, h01, c0);
    accumulate(w1, h10, c0);
    accumulate(w1, l00, c0);
    const std::uint64_t w0 = h00 + c0; // the product is below 2^384: no carry out

    const bool negative = a.negative != b.negative;
    const int exponent = a.exponent + b.exponent;
    if ((w0 >> 63) != 0) {
        return Float192{{w0, w1, w2}, exponent, negative};
    }
    return Float192{{(w0 << 1) | (w1 >> 63), (w1 << 1) | (w2 >> 63), (w2 << 1) | (w3 >> 63)},
                    exponent - 1, negative};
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
                            big.exponent + 1, big.negative};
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
