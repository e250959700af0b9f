// SPDX-License-Identifier: MIT
#include "elementary/argument_reduction.h"
#include "elementary/float192.h"
#include "elementary/floating_point_toolkit.h"
#include "elementary/phases.h"
#include "elementary/tables/slow_phase_tables.h"

#include <cstdint>

// The slow phase of sin and cos, for the calls whose fast phase cannot decide the rounding
// (about 1 in 2 * 10^4), in 192-bit arithmetic (float192.h).
//
// |x| = k pi/128 + z, |z| <= pi/256 < 2^-6.35, and with S = sin(k pi/128), C = cos(k pi/128)
// from one table of sin(j pi/128), j = 0..64 (quadrant symmetries give the rest),
//   sin |x| = S cos z + C sin z,  sin z = z sum_{n<10} s_n z^2n,  cos z = sum_{n<10} c_n z^2n.
//
// Error bound, relative, each operation's from float192.h (products 2^-190.9, sums 2^-191
// with no cancellation here beyond a factor 3): z within 2^-189.3 of x - k pi/128 (the rest f
// of the exact reduction truncated to 192 bits, 2^-191; the bits of 2/pi dropped, 2^-292
// absolute in steps, below 2^-191 of f as long as f exceeds 2^-100, while no double comes
// within 2^-70 steps of a multiple of pi/128; the product with pi/128, 2^-190.9 and 2^-193),
// so z^2 within 2^-188. The series omit less than z^20/21! < 2^-192.5 of sin z and
// z^20/20! < 2^-188 of cos z; the Horner steps, where z^2 < 2^-12.7 damps every earlier
// error, add below 2^-189. So sin z and cos z are within 2^-187 each; S and C (2^-193), the
// two products and the sum, where |y| >= |S|/2 and |C sin z| <= |y| + |S| < 3 |y|, make
// the result within 2^-184 of sin |x|: below 2^-180.
//
// The doubles hardest to round known lie 2^-54.6 ulp (2^-107.6 relative) from a midpoint
// (tests/elementary/sin_cos_test.cpp) and the hardest for sin and cos need about 2^-120, so
// the nearest double to the result is the correctly rounded one.

namespace norvex_elementary {
namespace {

namespace tables = slow_phase_tables;

constexpr std::uint32_t kQuadrant = tables::kStepsPerQuadrant;
constexpr std::uint32_t kStepsPerTurnSlow = 4 * kQuadrant;

// sin(|x| + shift pi/2), shift 0 for sin and 1 for cos.
double slowPhase(double ax, std::uint32_t shift)
{
    const SlowStepReduction r = reduceToSlowStep(ax);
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
