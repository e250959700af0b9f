// SPDX-License-Identifier: MIT
#include "elementary/argument_reduction.h"
#include "elementary/wide_multiply.h"

#include <cstddef>

namespace norvex_elementary {
namespace {

namespace tables = sin_cos_tables;

using limbs::bitsAt;
using limbs::leadingZeros;

// 2^k for a k in the normal range.
double powerOfTwo(int k)
{
    return fromBits(static_cast<std::uint64_t>(k + 1023) << 52);
}

// |x| * 2^IndexBits / (2 pi) rounded to the nearest integer k (kept modulo 2^IndexBits),
// and the rest f in [-1/2, 1/2], from exact integer arithmetic on the mantissa of x and the
// bits of 2/pi: |x| = (k + f) 2 pi / 2^IndexBits. f is given by its sign and its magnitude as
// Words - 1 words below the binary point.
//
// |x| = m 2^e with m < 2^53. The bits of 2/pi of weight 2^-i for i <= 32 w0 <= e - 2 add
// multiples of 4 to |x| 2/pi and are skipped; the Words words after them leave at least
// 32 Words - 33 bits after its binary point, so the bits of 2/pi dropped below change f by
// less than 2^(53 + 33 + IndexBits - 2 - 32 Words).
template <int Words>
struct ExactReduction {
    std::uint32_t k;
    bool negative;
    std::uint32_t fraction[static_cast<std::size_t>(Words - 1)];
};

template <int Words, int IndexBits>
ExactReduction<Words> reduceExactly(double ax)
{
    const std::uint64_t bits = bitsOf(ax);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>(bits >> 52) - 1075;
    const int w0 = e >= 2 ? (e - 2) / 32 : 0;
    const std::uint32_t mLimbs[2] = {static_cast<std::uint32_t>(m >> 32),
                                     static_cast<std::uint32_t>(m)};

    constexpr int kProductLimbs = Words + 2;
    std::uint32_t z[static_cast<std::size_t>(kProductLimbs)] = {};
    for (int i = Words - 1; i >= 0; --i) {
        std::uint64_t carry = 0;
        for (int j = 1; j >= 0; --j) {
            const std::uint64_t t =
                std::uint64_t{tables::kTwoOverPi[w0 + i]} * mLimbs[j] + z[i + j + 1] + carry;
            z[i + j + 1] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        z[i] = static_cast<std::uint32_t>(carry);
    }
    // The binary point of |x| 2/pi sits 32 (w0 + Words) - e bits above the bottom of z; that
    // of |x| 2^IndexBits / (2 pi), IndexBits - 2 bits lower.
    const int point = 32 * kProductLimbs - (32 * (w0 + Words) - e) + IndexBits - 2;

    ExactReduction<Words> out{};
    out.k = bitsAt(z, kProductLimbs, point - IndexBits) >> (32 - IndexBits);
    for (int i = 0; i < Words - 1; ++i) {
        out.fraction[i] = bitsAt(z, kProductLimbs, point + 32 * i);
    }
    // A rest of a half or more belongs to the next k: f - 1, negative.
    if ((out.fraction[0] & 0x80000000u) != 0) {
        out.k = (out.k + 1) & ((1u << IndexBits) - 1);
        out.negative = true;
        std::uint64_t borrow = 0;
        for (int i = Words - 2; i >= 0; --i) {
            const std::uint64_t d = std::uint64_t{0} - out.fraction[i] - borrow;
            out.fraction[i] = static_cast<std::uint32_t>(d);
            borrow = (d >> 32) != 0 ? 1 : 0;
        }
    }
    return out;
}

// The bits of 2/pi in 64-bit words behind one word of zeros, so that a window may start
// above the binary point: word n + 1 holds bits 64 n + 1 to 64 n + 64 after the point.
struct TwoOverPiWords {
    std::uint64_t words[tables::kTwoOverPiWordCount / 2 + 1];
};

constexpr TwoOverPiWords twoOverPiWords()
{
    TwoOverPiWords out{};
    constexpr std::size_t kCount = tables::kTwoOverPiWordCount / 2;
    for (std::size_t n = 0; n < kCount; ++n) {
        out.words[n + 1] =
            (std::uint64_t{tables::kTwoOverPi[2 * n]} << 32) | tables::kTwoOverPi[2 * n + 1];
    }
    return out;
}

constexpr TwoOverPiWords kTwoOverPiWords = twoOverPiWords();

// The 64 bits of the padded words that start at bit position p (from the top, 0-based).
std::uint64_t wordAt(std::uint64_t p)
{
    const std::uint64_t* w = kTwoOverPiWords.words + (p >> 6);
    const unsigned shift = static_cast<unsigned>(p & 63);
    // Two shifts of the lower word, so that a shift of 0 does not shift by 64.
    return (w[0] << shift) | ((w[1] >> 1) >> (63 - shift));
}

const BigFloat& halfPiBig()
{
    static constexpr BigFloat value(1, 1, tables::kHalfPiLimbs);
    return value;
}

} // namespace

StepReduction reducePayneHanek(double x)
{
    constexpr int kWords = 8;
    constexpr int kFractionWords = kWords - 1;
    const double ax = fromBits(bitsOf(x) & 0x7fffffffffffffffu);
    const ExactReduction<kWords> exact = reduceExactly<kWords, 11>(ax);
    int lead = 0;
    while (lead < 32 * kFractionWords && bitsAt(exact.fraction, kFractionWords, lead) == 0) {
        lead += 32;
    }
    if (lead >= 32 * kFractionWords) {
        // No double lies this close to a multiple of pi/1024.
        return {exact.k, 0.0, 0.0};
    }
    lead += leadingZeros(bitsAt(exact.fraction, kFractionWords, lead));
    const auto take53 = [&](int first) {
        const std::uint64_t v =
            (std::uint64_t{bitsAt(exact.fraction, kFractionWords, first)} << 32) |
            bitsAt(exact.fraction, kFractionWords, first + 32);
        return static_cast<double>(v >> 11);
    };
    // f = (hi + lo 2^-53) 2^-(lead + 53), truncated to 106 bits; z = f pi/1024.
    const double scale = powerOfTwo(-lead - 53);
    const DoubleDouble f{take53(lead) * scale, take53(lead + 53) * scale * 0x1p-53};
    DoubleDouble z = mul(f, DoubleDouble{tables::kStep[0], tables::kStep[1]});
    std::uint32_t k = exact.k;
    if (exact.negative != (x < 0)) {
        z = {-z.hi, -z.lo};
    }
    if (x < 0) {
        k = (kStepsPerTurn - k) & (kStepsPerTurn - 1);
    }
    return {k, z.hi, z.lo};
}

// |x| = m 2^e, m < 2^53, e >= -41. The bits of 2/pi of weight 2^-i for i <= e - 2 add
// multiples of 2048 to |x| 1024/pi = m 2^(e + 9) 2/pi and are skipped; the window W of the
// 192 bits from i = e - 1 on (zeros above the point where e - 1 < 1) gives
// m W 2^-181 = k + f modulo 2048, k the 11 bits above the point and f the 181 below, and the
// bits past the window add less than m 2^-181 < 2^-128. Of the product only the low 192 bits
// are needed, three 64-bit words L2 L1 L0; k is rounded to the nearest by the first bit of f,
// and f read as a signed fraction in [-1/2, 1/2): its top 53 bits c0 exactly, L1 rounded to a
// double within 2^-106, L0 (below 2^-117) left out. f to within 2^-105.9, times pi/1024 in
// double-double (relative 2^-104), gives z within 2^-112.5.
StepReduction reduceLarge(double x)
{
    const std::uint64_t bits = bitsOf(x);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
    // Bit i of 2/pi (i >= 1) sits at position 63 + i of the padded words.
    const std::uint64_t first = static_cast<std::uint64_t>(63 + e - 1);
    const std::uint64_t w0 = wordAt(first);
    const std::uint64_t w1 = wordAt(first + 64);
    const std::uint64_t w2 = wordAt(first + 128);

    const Product128 low = multiply(m, w2);
    const Product128 middle = multiply(m, w1);
    const std::uint64_t l1 = low.hi + middle.lo;
    const std::uint64_t l2 = middle.hi + m * w0 + (l1 < low.hi ? 1 : 0);

    constexpr std::uint64_t kHalf = std::uint64_t{1} << 52;
    const std::uint64_t top = l2 & ((kHalf << 1) - 1);
    const std::uint32_t k =
        static_cast<std::uint32_t>(((l2 >> 53) + (top >> 52)) & (kStepsPerTurn - 1));
    // The top 53 bits of f as a signed integer: f - 1 where f >= 1/2.
    const std::int64_t c0 =
        static_cast<std::int64_t>(top) - static_cast<std::int64_t>((top & kHalf) << 1);
    const DoubleDouble f =
        fastTwoSum(static_cast<double>(c0) * 0x1p-53, static_cast<double>(l1) * 0x1p-117);
    const DoubleDouble z = mul(f, DoubleDouble{tables::kStep[0], tables::kStep[1]});
    // x < 0: -k and -z, by the sign bit rather than a branch on it.
    const std::uint64_t sign = bits & 0x8000000000000000u;
    const std::uint32_t negative = 0u - static_cast<std::uint32_t>(sign >> 63);
    return {((k ^ negative) - negative) & (kStepsPerTurn - 1), fromBits(bitsOf(z.hi) ^ sign),
            fromBits(bitsOf(z.lo) ^ sign)};
}

QuadrantReduction reduceToQuadrant(double ax)
{
    if (ax < 0.785) {
        return {0, BigFloat::fromDouble(ax)};
    }
    constexpr int kWords = 12;
    const ExactReduction<kWords> exact = reduceExactly<kWords, 2>(ax);
    const BigFloat f = BigFloat::fromLimbs(exact.negative ? -1 : 1, -32 * (kWords - 1),
                                           exact.fraction, kWords - 1);
    return {static_cast<int>(exact.k), f * halfPiBig()};
}

} // namespace norvex_elementary
