// SPDX-License-Identifier: MIT
#include "elementary/bigfloat.h"

#include "elementary/floating_point_toolkit.h"

namespace norvex_elementary {
namespace {

constexpr int kBits = 32 * BigFloat::kLimbs;

using limbs::bitsAt;
using limbs::leadingZeros;

} // namespace

BigFloat BigFloat::fromLimbs(int sign, int lsbExponent, const std::uint32_t* limbs, int count)
{
    BigFloat r;
    int first = 0;
    while (first < count && limbs[first] == 0) {
        ++first;
    }
    if (first == count || sign == 0) {
        return r;
    }
    const int topBit = first * 32 + leadingZeros(limbs[first]);
    const int bitLength = count * 32 - topBit;
    r.sign_ = sign < 0 ? -1 : 1;
    r.exponent_ = lsbExponent + bitLength;
    for (int i = 0; i < kLimbs; ++i) {
        r.limb_[i] = bitsAt(limbs, count, topBit + 32 * i);
    }
    return r;
}

BigFloat BigFloat::fromDouble(double d)
{
    const std::uint64_t bits = bitsOf(d);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int lsbExponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        lsbExponent = biased - 1075;
    }
    const std::uint32_t limbs[2] = {static_cast<std::uint32_t>(mantissa >> 32),
                                    static_cast<std::uint32_t>(mantissa)};
    return fromLimbs((bits >> 63) != 0 ? -1 : 1, lsbExponent, limbs, 2);
}

BigFloat BigFloat::fromHexString(const char* text)
{
    constexpr int kMaxDigits = 96;
    std::uint32_t limbs[kMaxDigits / 8] = {};
    int sign = 1;
    if (*text == '-' || *text == '+') {
        sign = *text == '-' ? -1 : 1;
        ++text;
    }
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text += 2;
    }
    int digits = 0;
    int exponent = 0;
    bool afterPoint = false;
    for (;; ++text) {
        const char c = *text;
        int value;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        } else {
            break;
        }
        if (digits < kMaxDigits) {
            limbs[digits / 8] |= static_cast<std::uint32_t>(value) << (28 - 4 * (digits % 8));
            ++digits;
            if (afterPoint) {
                exponent -= 4;
            }
        } else if (!afterPoint) {
            exponent += 4;
        }
    }
    if (*text == 'p' || *text == 'P') {
        ++text;
        int expSign = 1;
        if (*text == '-' || *text == '+') {
            expSign = *text == '-' ? -1 : 1;
            ++text;
        }
        int e = 0;
        while (*text >= '0' && *text <= '9') {
            e = e * 10 + (*text - '0');
            ++text;
        }
        exponent += expSign * e;
    }
    // The digits fill the limbs from the top: the integer they spell is shifted left by the
    // unused nibbles.
    return fromLimbs(sign, exponent - 4 * (kMaxDigits - digits), limbs, kMaxDigits / 8);
}

double BigFloat::toDouble() const
{
    if (sign_ == 0) {
        return 0.0;
    }
    const std::uint64_t signBit = sign_ < 0 ? std::uint64_t{1} << 63 : 0;
    const int e = exponent_ - 1; // |value| in [2^e, 2^(e+1))
    std::uint64_t bits;
    if (e > 1023) {
        bits = std::uint64_t{0x7ff} << 52;
    } else {
        // Significant bits the double keeps: 53, fewer in the subnormal range.
        const int p = e >= -1022 ? 53 : e + 1075;
        const std::uint64_t top = (std::uint64_t{limb_[0]} << 32) | limb_[1];
        bool lowerBits = false;
        for (int i = 2; i < kLimbs; ++i) {
            lowerBits = lowerBits || limb_[i] != 0;
        }
        if (p < 0) {
            bits = 0;
        } else if (p == 0) {
            // Between 2^-1075 and 2^-1074: the tie at exactly 2^-1075 goes to even, zero.
            bits = (top << 1) != 0 || lowerBits ? 1 : 0;
        } else {
            std::uint64_t q = top >> (64 - p);
            const bool roundBit = ((top >> (63 - p)) & 1) != 0;
            const bool sticky = (top & ((std::uint64_t{1} << (63 - p)) - 1)) != 0 || lowerBits;
            if (roundBit && (sticky || (q & 1) != 0)) {
                ++q;
            }
            // A carry out of the mantissa lands in the exponent field, which is exactly the
            // next binade (or infinity, or the smallest normal from a subnormal).
            if (p == 53) {
                bits =
                    (static_cast<std::uint64_t>(e + 1023) << 52) + (q - (std::uint64_t{1} << 52));
            } else {
                bits = q;
            }
        }
    }
    return fromBits(bits | signBit);
}

int BigFloat::compareMagnitude(const BigFloat& other) const
{
    if (sign_ == 0 || other.sign_ == 0) {
        return (sign_ != 0 ? 1 : 0) - (other.sign_ != 0 ? 1 : 0);
    }
    if (exponent_ != other.exponent_) {
        return exponent_ < other.exponent_ ? -1 : 1;
    }
    for (int i = 0; i < kLimbs; ++i) {
        if (limb_[i] != other.limb_[i]) {
            return limb_[i] < other.limb_[i] ? -1 : 1;
        }
    }
    return 0;
}

bool BigFloat::operator<(const BigFloat& other) const
{
    if (sign_ != other.sign_) {
        return sign_ < other.sign_;
    }
    const int c = compareMagnitude(other);
    return sign_ > 0 ? c < 0 : c > 0;
}

BigFloat BigFloat::operator-() const
{
    BigFloat r = *this;
    r.sign_ = -sign_;
    return r;
}

BigFloat BigFloat::timesPowerOfTwo(int k) const
{
    BigFloat r = *this;
    if (sign_ != 0) {
        r.exponent_ += k;
    }
    return r;
}

// |this| >= |smaller|, both nonzero. One guard limb below the mantissa: when the exponents
// differ by at most one bit the difference is exact there, and otherwise the result keeps at
// least a quarter of |this|, so the bits the alignment drops weigh below 2^-286 of it.
BigFloat BigFloat::addMagnitudes(const BigFloat& smaller, bool subtract) const
{
    constexpr int kWide = kLimbs + 1;
    const int shift = exponent_ - smaller.exponent_;
    if (shift > kBits + 32) {
        return *this;
    }
    std::uint32_t a[kWide + 1] = {};
    std::uint32_t b[kWide] = {};
    for (int i = 0; i < kLimbs; ++i) {
        a[i + 1] = limb_[i];
    }
    // b is smaller's mantissa moved right by shift bits into kWide limbs.
    const int limbShift = shift / 32;
    const int bitShift = shift % 32;
    for (int i = 0; i < kWide; ++i) {
        const int src = i - limbShift;
        std::uint32_t v = 0;
        if (src >= 0 && src < kLimbs) {
            v = bitShift == 0 ? smaller.limb_[src] : smaller.limb_[src] >> bitShift;
        }
        if (bitShift != 0 && src - 1 >= 0 && src - 1 < kLimbs) {
            v |= smaller.limb_[src - 1] << (32 - bitShift);
        }
        b[i] = v;
    }
    // a[0] is a carry limb, a[1..kWide] the aligned larger mantissa with its guard limb.
    if (subtract) {
        std::uint64_t borrow = 0;
        for (int i = kWide - 1; i >= 0; --i) {
            const std::uint64_t d = std::uint64_t{a[i + 1]} - b[i] - borrow;
            a[i + 1] = static_cast<std::uint32_t>(d);
            borrow = (d >> 32) != 0 ? 1 : 0;
        }
    } else {
        std::uint64_t carry = 0;
        for (int i = kWide - 1; i >= 0; --i) {
            const std::uint64_t s = std::uint64_t{a[i + 1]} + b[i] + carry;
            a[i + 1] = static_cast<std::uint32_t>(s);
            carry = s >> 32;
        }
        a[0] = static_cast<std::uint32_t>(carry);
    }
    return fromLimbs(sign_, exponent_ - kBits - 32, a, kWide + 1);
}

BigFloat BigFloat::operator+(const BigFloat& other) const
{
    if (other.sign_ == 0) {
        return *this;
    }
    if (sign_ == 0) {
        return other;
    }
    const bool subtract = sign_ != other.sign_;
    const int c = compareMagnitude(other);
    if (c == 0 && subtract) {
        return BigFloat();
    }
    return c > 0 ? addMagnitudes(other, subtract) : other.addMagnitudes(*this, subtract);
}

BigFloat BigFloat::operator-(const BigFloat& other) const
{
    return *this + (-other);
}

BigFloat BigFloat::operator*(const BigFloat& other) const
{
    if (sign_ == 0 || other.sign_ == 0) {
        return BigFloat();
    }
    // Schoolbook product, least significant limb last as everywhere here.
    std::uint32_t p[2 * kLimbs] = {};
    for (int i = kLimbs - 1; i >= 0; --i) {
        std::uint64_t carry = 0;
        for (int j = kLimbs - 1; j >= 0; --j) {
            const std::uint64_t t = std::uint64_t{limb_[i]} * other.limb_[j] + p[i + j + 1] + carry;
            p[i + j + 1] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[i] = static_cast<std::uint32_t>(carry);
    }
    return fromLimbs(sign_ * other.sign_, exponent_ + other.exponent_ - 2 * kBits, p, 2 * kLimbs);
}

BigFloat BigFloat::operator/(const BigFloat& other) const
{
    if (sign_ == 0 || other.sign_ == 0) {
        return BigFloat();
    }
    // Restoring division, one quotient bit per step: floor(A * 2^287 / B) has 287 or 288
    // bits, so truncating it loses less than 2^-286 of the quotient.
    constexpr int kWide = kLimbs + 1;
    constexpr int kQuotientBits = 32 * kWide;
    std::uint32_t rem[kWide] = {};
    std::uint32_t divisor[kWide] = {};
    for (int i = 0; i < kLimbs; ++i) {
        rem[i + 1] = limb_[i];
        divisor[i + 1] = other.limb_[i];
    }
    std::uint32_t quotient[kWide] = {};
    for (int step = 0; step < kQuotientBits; ++step) {
        if (step != 0) {
            for (int i = 0; i < kWide; ++i) {
                rem[i] = (rem[i] << 1) | (i + 1 < kWide ? rem[i + 1] >> 31 : 0u);
            }
        }
        bool geq = true;
        for (int i = 0; i < kWide; ++i) {
            if (rem[i] != divisor[i]) {
                geq = rem[i] > divisor[i];
                break;
            }
        }
        if (geq) {
            std::uint64_t borrow = 0;
            for (int i = kWide - 1; i >= 0; --i) {
                const std::uint64_t d = std::uint64_t{rem[i]} - divisor[i] - borrow;
                rem[i] = static_cast<std::uint32_t>(d);
                borrow = (d >> 32) != 0 ? 1 : 0;
            }
            quotient[step / 32] |= 0x80000000u >> (step % 32);
        }
    }
    return fromLimbs(sign_ * other.sign_, exponent_ - other.exponent_ - (kQuotientBits - 1),
                     quotient, kWide);
}

BigFloat BigFloat::dividedBy(std::uint32_t divisor) const
{
    if (sign_ == 0) {
        return BigFloat();
    }
    // Long division by one limb, with one more limb of quotient than of dividend so that the
    // quotient keeps at least 256 significant bits.
    std::uint32_t quotient[kLimbs + 1] = {};
    std::uint64_t rem = 0;
    for (int i = 0; i < kLimbs + 1; ++i) {
        const std::uint64_t cur = (rem << 32) | (i < kLimbs ? limb_[i] : 0u);
        quotient[i] = static_cast<std::uint32_t>(cur / divisor);
        rem = cur % divisor;
    }
    return fromLimbs(sign_, exponent_ - kBits - 32, quotient, kLimbs + 1);
}

} // namespace norvex_elementary
