// SPDX-License-Identifier: MIT
#include "elementary/argument_reduction.h"
#include "elementary/limbs.h"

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

} // namespace norvex_elementary
