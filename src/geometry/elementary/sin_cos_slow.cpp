// SPDX-License-Identifier: MIT
#include "elementary/float192.h"
#include "elementary/floating_point_toolkit.h"
#include "elementary/phases.h"
#include "elementary/tables/sin_cos_tables.h"
#include "elementary/tables/slow_phase_tables.h"

#include <cstddef>
#include <cstdint>

// The slow phase of sin and cos, for the calls whose fast phase cannot decide the rounding
// (about 1 in 2 * 10^4), in 192-bit arithmetic (float192.h).
//
// |x| = k pi/128 + z, |z| <= pi/256 < 2^-6.35, from an exact integer product of the mantissa
// with 448 bits of 2/pi; with S = sin(k pi/128), C = cos(k pi/128) from one table of
// sin(j pi/128), j = 0..64 (quadrant symmetries give the rest), and w = z^2,
//   sin |x| = S cos z + C sin z,
//   sin z = z (1 - w (1/3! - w (1/5! - ... 1/19!))),
//   cos z = 1 - w (1/2! - w (1/4! - ... 1/18!)),
// the two series in fixed point (Fraction192), step by step together.
//
// Error bound, relative unless stated, each operation's from float192.h (products 2^-190.9,
// sums 2^-191, fixed-point steps 2^-191 absolute). The reduction: the bits of 2/pi dropped
// move |x| 128/pi by less than 2^-324 and the rest f is kept to 384 bits, then truncated to
// 192: f within 2^-191 + 2^(lead - 323), lead the number of zero bits that lead f. f for x
// is the rest, in quarter turns, of 64 |x| (a double's mantissa, its exponent up to 6 past
// the largest), and no double comes closer than about 2^-62 quarter turns to a multiple of
// pi/2, so lead stays near 62, below 120 with margin: f within 2^-190.9. Times pi/128
// (2^-193): z within 2^-189.9. w, in fixed point, within 2^-190.5 absolute. The series omit
// less than z^20/21! < 2^-192.5 of sin z and z^20/20! < 2^-188 of cos z, and their Horner
// steps, each damped by w < 2^-12.7, are within 2^-190 absolute of values in (1/2, 1]:
// sin z within 2^-187.9 (z, the series, the product), cos z within 2^-187.5. S and C
// (2^-193), the products and the sum, where |y| >= |S|/2 and |C sin z| < 3 |y|, make the
// result within 2^-184 of sin |x|: below 2^-180.
//
// The doubles hardest to round known lie 2^-54.6 ulp (2^-107.6 relative) from a midpoint
// (tests/elementary/sin_cos_test.cpp) and the hardest for sin and cos need about 2^-120, so
// the nearest double to the result is the correctly rounded one.

namespace norvex_elementary {
namespace {

namespace tables = slow_phase_tables;

constexpr std::uint32_t kQuadrant = tables::kStepsPerQuadrant;
constexpr std::uint32_t kStepsPerTurnSlow = 4 * kQuadrant;

// Bits [first, first + 64) of the integer held by count words, most significant first,
// counting from the top; bits past the end read as zero.
std::uint64_t bitsAt(const std::uint64_t* words, int count, int first)
{
    const int index = first / 64;
    const int shift = first % 64;
    const std::uint64_t hi = index < count ? words[index] : 0u;
    if (shift == 0) {
        return hi;
    }
    const std::uint64_t lo = index + 1 < count ? words[index + 1] : 0u;
    return (hi << shift) | (lo >> (64 - shift));
}

// Bits 64 q + 1 .. 64 q + 64 of 2/pi.
std::uint64_t twoOverPiWord(std::size_t q)
{
    return (std::uint64_t{sin_cos_tables::kTwoOverPi[2 * q]} << 32) |
           sin_cos_tables::kTwoOverPi[2 * q + 1];
}

// |x| = k pi/128 + z, |z| <= pi/256, k modulo 256.
struct Reduction {
    std::uint32_t k;
    Float192 z;
};

// With |x| = m 2^e, y = |x| 128/pi = m 2^(e+6) 2/pi. The bits of 2/pi of weight 2^-i for
// i <= 64 q0 <= e - 2 add multiples of 256 to y and are skipped; the seven words after them
// leave y within 2^(59 + e - 64 q0 - 448) <= 2^-324 (e - 64 q0 <= 65), and the rest f of y
// from the nearest integer is kept to 384 bits.
Reduction reduce(double ax)
{
    // Below pi/256 the argument is its own rest, exactly.
    if (ax < 0x1.9p-7) {
        return {0, toFloat192(ax)};
    }
    constexpr int kWords = 7;
    constexpr int kProductWords = kWords + 1;
    constexpr int kFractionWords = 6;
    const std::uint64_t bits = bitsOf(ax);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>(bits >> 52) - 1075;
    const std::size_t q0 = e >= 2 ? static_cast<std::size_t>(e - 2) / 64 : 0;
    static_assert(2 * (969 / 64 + kWords) <= sin_cos_tables::kTwoOverPiWordCount,
                  "2/pi is long enough for every double");

    std::uint64_t product[kProductWords] = {};
    std::uint64_t carry = 0;
    for (int i = kWords - 1; i >= 0; --i) {
        std::uint64_t hi;
        std::uint64_t lo;
        float192_detail::multiplyWords(m, twoOverPiWord(q0 + static_cast<std::size_t>(i)), hi, lo);
        lo += carry;
        product[i + 1] = lo;
        carry = hi + (lo < carry ? 1u : 0u);
    }
    product[0] = carry;
    // The binary point of y lies this many bits below the top of the product.
    const int point = 64 * kProductWords - (64 * (static_cast<int>(q0) + kWords) - e - 6);

    std::uint32_t k = static_cast<std::uint32_t>(bitsAt(product, kProductWords, point - 8) >> 56);
    std::uint64_t fraction[kFractionWords];
    for (int i = 0; i < kFractionWords; ++i) {
        fraction[i] = bitsAt(product, kProductWords, point + 64 * i);
    }
    // A rest of a half or more belongs to the next k: f - 1, negative.
    const bool negative = (fraction[0] >> 63) != 0;
    if (negative) {
        k = (k + 1) & (kStepsPerTurnSlow - 1);
        std::uint64_t borrow = 0;
        for (int i = kFractionWords - 1; i >= 0; --i) {
            const std::uint64_t d = 0 - fraction[i] - borrow;
            borrow = (fraction[i] | borrow) != 0 ? 1u : 0u;
            fraction[i] = d;
        }
    }
    int lead = 0;
    while (lead < 64 * kFractionWords && fraction[lead / 64] == 0) {
        lead += 64;
    }
    if (lead >= 64 * kFractionWords) {
        // No double lies this close to a multiple of pi/128.
        return {k, Float192{{0, 0, 0}, 0, false}};
    }
    lead += float192_detail::leadingZeros(fraction[lead / 64]);
    // |f| in [2^-(lead + 1), 2^-lead), truncated to 192 bits; z = f pi/128.
    const Float192 f{{bitsAt(fraction, kFractionWords, lead),
                      bitsAt(fraction, kFractionWords, lead + 64),
                      bitsAt(fraction, kFractionWords, lead + 128)},
                     -lead,
                     negative};
    return {k, f * tables::kStep};
}

// sin(|x| + shift pi/2), shift 0 for sin and 1 for cos.
double slowPhase(double ax, std::uint32_t shift)
{
    const Reduction r = reduce(ax);
    const std::uint32_t i = (r.k + shift * kQuadrant) & (kStepsPerTurnSlow - 1);
    const std::uint32_t quadrant = i / kQuadrant;
    const std::uint32_t j = i % kQuadrant;
    const std::uint32_t sinIndex = (quadrant & 1) == 0 ? j : kQuadrant - j;
    const bool sinNegative = (quadrant & 2) != 0;
    const bool cosNegative = ((quadrant + 1) & 2) != 0;
    const Fraction192 z = toFraction192(r.z);
    const Fraction192 w = z * z;

    Float192 c = tables::kSinOfStep[kQuadrant - sinIndex];
    c.negative = cosNegative;
    Float192 s = tables::kSinOfStep[sinIndex];
    s.negative = sinNegative;
    // Where S or C is 0 only one series is needed.
    if (sinIndex == 0) {
        return toDouble((c * r.z) * oneMinusAlternatingSeries(tables::kSinMagnitudes, w));
    }
    if (sinIndex == kQuadrant) {
        return toDouble(s * oneMinusAlternatingSeries(tables::kCosMagnitudes, w));
    }
    Float192 sinZOverZ;
    Float192 cosZ;
    twoAlternatingSeries(tables::kSinMagnitudes, tables::kCosMagnitudes, w, sinZOverZ, cosZ);
    const Float192 y = (c * r.z) * sinZOverZ + s * cosZ;
    return toDouble(y);
}

// The sign of x on a result computed for |x| (sin is odd), -0 included.
double withSignOf(double magnitudeResult, double x)
{
    return fromBits(bitsOf(magnitudeResult) ^ (bitsOf(x) & 0x8000000000000000u));
}

double absolute(double x)
{
    return fromBits(bitsOf(x) & 0x7fffffffffffffffu);
}

} // namespace

namespace phases {

double sinSlow(double x)
{
    return withSignOf(slowPhase(absolute(x), 0), x);
}

double cosSlow(double x)
{
    return slowPhase(absolute(x), 1);
}

} // namespace phases

} // namespace norvex_elementary
