// SPDX-License-Identifier: MIT
#pragma once

// A binary floating-point number with a 256-bit mantissa, for the rare arguments where the
// double-double evaluations of the library's elementary functions cannot decide the rounding.
// Plain integer arithmetic on 32-bit limbs with 64-bit products, so it behaves the same on
// 32-bit targets and with every compiler.
//
// |value| = mantissa * 2^(exponent - 256), the mantissa a 256-bit integer with its top bit set
// (so |value| lies in [2^(exponent-1), 2^exponent)), or zero. Every arithmetic operation
// truncates its exact result to 256 bits: relative error below 2^-255. Zero is unsigned.
// No infinities or NaN: the exponent is an int and callers keep to finite values.
//
// Private to the library.

#include <cstdint>

namespace norvex_elementary {

// Unsigned integers of any length held as 32-bit limbs, most significant first, as BigFloat
// keeps its mantissa and the exact argument reduction its products.
namespace limbs {

// The number of zero bits above the highest one of v, which is not 0: in five halving steps
// rather than one bit at a time.
inline int leadingZeros(std::uint32_t v)
{
    int n = 0;
    for (int width = 16; width > 0; width /= 2) {
        if ((v >> (32 - width)) == 0) {
            n += width;
            v <<= width;
        }
    }
    return n;
}

// Bits [first, first + 32) of the integer held by count limbs, counting from the top; bits
// past the end read as zero.
inline std::uint32_t bitsAt(const std::uint32_t* limbs, int count, int first)
{
    const int index = first / 32;
    const int shift = first % 32;
    const std::uint32_t hi = index < count ? limbs[index] : 0u;
    if (shift == 0) {
        return hi;
    }
    const std::uint32_t lo = index + 1 < count ? limbs[index + 1] : 0u;
    return (hi << shift) | (lo >> (32 - shift));
}

} // namespace limbs

class BigFloat {
public:
    static constexpr int kLimbs = 8;

    constexpr BigFloat() = default;

    // Already normalised limbs, most significant first (limbs[0] has its top bit set), for
    // constants written out at compile time.
    constexpr BigFloat(int sign, int exponent, const std::uint32_t (&limbs)[kLimbs])
        : sign_(sign), exponent_(exponent)
    {
        for (int i = 0; i < kLimbs; ++i) {
            limb_[i] = limbs[i];
        }
    }

    // Exact for every finite double; infinity and NaN are outside the type.
    [[nodiscard]] static BigFloat fromDouble(double d);
    // sign * integer * 2^lsbExponent, the integer given by count limbs, most significant
    // first, any length; truncated to 256 bits.
    [[nodiscard]] static BigFloat fromLimbs(int sign, int lsbExponent, const std::uint32_t* limbs,
                                            int count);
    // C hex-float syntax: [+-]0x<hex digits>[.<hex digits>][p[+-]<decimal exponent>], so that
    // constants can be written exactly. Digits beyond the 96th are dropped (truncation).
    [[nodiscard]] static BigFloat fromHexString(const char* text);

    // Round to nearest, ties to even, with IEEE subnormal results and overflow to infinity.
    [[nodiscard]] double toDouble() const;

    [[nodiscard]] BigFloat operator+(const BigFloat& other) const;
    [[nodiscard]] BigFloat operator-(const BigFloat& other) const;
    [[nodiscard]] BigFloat operator*(const BigFloat& other) const;
    // Precondition: other is not zero (the quotient is then zero).
    [[nodiscard]] BigFloat operator/(const BigFloat& other) const;
    [[nodiscard]] BigFloat operator-() const;
    // Division by a small positive integer, much cheaper than operator/ (series terms).
    [[nodiscard]] BigFloat dividedBy(std::uint32_t divisor) const;
    [[nodiscard]] BigFloat timesPowerOfTwo(int k) const;

    [[nodiscard]] int sign() const
    {
        return sign_;
    }
    // |value| lies in [2^(exponent-1), 2^exponent); meaningless for zero.
    [[nodiscard]] int exponent() const
    {
        return exponent_;
    }
    [[nodiscard]] std::uint32_t limb(int i) const
    {
        return limb_[i];
    }
    [[nodiscard]] bool operator<(const BigFloat& other) const;

private:
    // Compares magnitudes: -1, 0, +1.
    [[nodiscard]] int compareMagnitude(const BigFloat& other) const;
    [[nodiscard]] BigFloat addMagnitudes(const BigFloat& smaller, bool subtract) const;

    int sign_ = 0;
    int exponent_ = 0;
    std::uint32_t limb_[kLimbs] = {};
};

} // namespace norvex_elementary
