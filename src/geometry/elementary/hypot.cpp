// SPDX-License-Identifier: MIT
#include "elementary/correctly_rounded.h"
#include "elementary/floating_point_toolkit.h"
#include "elementary/phases.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "kernels/gate.h"
#if NORVEX_MATH_KERNELS_ACTIVE
#include "elementary/hypot_pair.h"
#endif

// hypot(x, y) = sqrt(x^2 + y^2), correctly rounded.
//
// Where the larger magnitude a lies in [2^-50, 2^50), the typical range, x^2 + y^2 is taken as
// it is (the direct path below). Elsewhere both arguments are scaled by the one power of two
// 2^-E that brings a, in [2^E, 2^(E+1)), into [1, 2), and the result is scaled back by 2^E:
// both scalings are exact, so hypot(x, y) = 2^E * hypot(x', y'), and the correctly rounded
// result is that of the scaled arguments scaled back (it lies in [2^E, 2^(E+2)), never
// subnormal, never past the largest double). The power comes from the bits of a alone, with
// no branch on the range: one path for every finite a from 2^-1022 up to 2^1023, wherever
// x^2 + y^2 would lie. The smaller argument may lose bits when scaled, but only when it is
// below 2^-1021 a, where hypot rounds to a whatever those bits are.
//
// While x^2 + y^2 lies in [2^-800, 2^1000) (here in [1, 8)), s = sqrt(x*x + y*y) is within
// 1.5 ulps of the result h, and the residual R = x^2 + y^2 - s^2, from the rounding errors of
// the squares and of the sum, gives h = s + R / (2s) to within 24 * 2^-106 * s. The result is
// decided when both ends of an interval of half-width 2^-97 * s around that value round to
// the same double (on the scaled path, where s < 2^1.5, the constant half-width 2^-95, at
// least as wide). Otherwise h lies next to the midpoint of two adjacent doubles and the exact
// sign of x^2 + y^2 - midpoint^2 decides; that is also where an exact midpoint (x^2 + y^2 =
// m^2 with m of 54 bits) is rounded to even.
//
// Other inputs (infinities, NaNs, zeros, a subnormal larger magnitude, a >= 2^1023) take a
// path of their own, scaled by fixed powers of two. Results below 2^-1022 are rounded in
// integer units of 2^-1074 instead, because a second rounding, onto the coarser grid of
// subnormals, would go wrong after the scaling.

namespace norvex_elementary {
namespace {

constexpr std::uint64_t kAbsMask = 0x7fffffffffffffffULL;
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7ff} << 52;

// Bit patterns of 2^-800 and 2^1000, the range of x*x + y*y computed directly. Above, nothing
// overflows; below, any square or partial product that falls under the normal range errs by
// at most 2^-1074, negligible against 2^-106 * s^2.
constexpr std::uint64_t kSumLow = std::uint64_t{1023 - 800} << 52;
constexpr std::uint64_t kSumHigh = std::uint64_t{1023 + 1000} << 52;
constexpr std::uint64_t kTypicalLow = std::uint64_t{1023 - 50} << 52;
constexpr std::uint64_t kTypicalHigh = std::uint64_t{1023 + 50} << 52;

// The one scaled path takes a larger magnitude from 2^-1022 (kLowestPower) to below 2^1023
// (kPastPower); the bits of 2^-E are kInversePowers minus those of 2^E.
constexpr std::uint64_t kLowestPower = std::uint64_t{1} << 52;
constexpr std::uint64_t kPastPower = std::uint64_t{2046} << 52;
constexpr std::uint64_t kInversePowers = std::uint64_t{2046} << 52;

// Subtracting this from the bits of a normal a (a >= 2^-995) divides it by 2^27 exactly.
// Below that ratio, hypot(a, b) - a < b^2 / (2a) < a * 2^-55, under half an ulp of a.
constexpr std::uint64_t kNegligibleRatio = std::uint64_t{27} << 52;

// About twenty times the error bound of the corrected root, still far below an ulp (2^-52 to
// 2^-53 of s), so the exact decision runs for about one input in 2^43.
constexpr double kMargin = 0x1p-97;
// The same margin for the scaled path, where s < 2^1.5: a constant at least 2^-97 * s.
constexpr double kScaledMargin = 0x1p-95;

// a^2 = hi + lo exactly, under the conditions of twoProduct. Joining the two cross products
// into one term 2 * aHi * aLo keeps every partial sum exact, as the separate terms do.
DoubleDouble twoSquare(double a)
{
    const double p = a * a;
    const DoubleDouble parts = split(a);
    const double err =
        ((parts.hi * parts.hi - p) + (parts.hi + parts.hi) * parts.lo) + parts.lo * parts.lo;
    return {p, err};
}

// a^2 - RN(a^2) from the truncated split a = leadingBits(a) + lo: the cross product
// 2 * hi * lo is exact and only lo^2 rounds, so it comes out within 10 * 2^-106 * a^2, cheaper
// than with twoSquare.
#if NORVEX_MATH_KERNELS_ACTIVE
// Both squares in one vector register: the same operations lane by lane, so the same bits.
using hypot_pair::leadingBits;
using hypot_pair::root;
using hypot_pair::squareErrors;
#else
inline double root(double a)
{
    return std::sqrt(a);
}

inline double squareError(double a, double square)
{
    const double hi = leadingBits(a);
    const double lo = a - hi;
    return ((hi * hi - square) + (hi + hi) * lo) + lo * lo;
}

inline double squareErrors(double x, double y, double x2, double y2)
{
    return squareError(x, x2) + squareError(y, y2);
}
#endif

// Sign (-1, 0, +1) of the exact sum of the terms. Each term is added into a nonoverlapping
// expansion (Shewchuk's grow-expansion); the largest nonzero component of such an expansion
// has the sign of the whole. No partial sum may overflow.
template <std::size_t N>
int signOfSum(const double (&terms)[N])
{
    double expansion[N];
    std::size_t length = 0;
    for (const double term : terms) {
        double carry = term;
        for (std::size_t i = 0; i < length; ++i) {
            const DoubleDouble s = twoSum(carry, expansion[i]);
            expansion[i] = s.lo;
            carry = s.hi;
        }
        expansion[length] = carry;
        ++length;
    }
    for (std::size_t i = length; i-- > 0;) {
        if (expansion[i] > 0) {
            return 1;
        }
        if (expansion[i] < 0) {
            return -1;
        }
    }
    return 0;
}

// The correctly rounded result when the fast test could not decide: below and above are
// adjacent doubles around it. Compares x^2 + y^2 with the square of their midpoint,
// below^2 + below * gap + (gap / 2)^2, every term exact because gap is a power of two.
// The fast test always decides when min(|x|, |y|) < max(|x|, |y|) * 2^-27 (the result is then
// the larger magnitude, far from a midpoint), so here both squares are exact.
[[gnu::noinline]] double decideAtMidpoint(double x, double y, double below, double above)
{
    const double gap = above - below;
    const double half = gap * 0.5;
    const DoubleDouble x2 = twoSquare(x);
    const DoubleDouble y2 = twoSquare(y);
    const DoubleDouble below2 = twoSquare(below);
    const double terms[] = {x2.lo,          y2.lo, -below2.lo, -(half * half),
                            -(below * gap), x2.hi, y2.hi,      -below2.hi};
    const int sign = signOfSum(terms);
    if (sign > 0) {
        return above;
    }
    if (sign < 0) {
        return below;
    }
    return (bitsOf(below) & 1U) == 0 ? below : above;
}

// The estimate of the direct path once x * x + y * y = sum + sumError is known to lie in
// range: the exact root lies within hi + lo +- bound.
inline phases::Estimate correctedRoot(double x, double y, double x2, double y2, double sum,
                                      double sumError)
{
    const double s = root(sum);
    // Multiplying by the reciprocal instead of dividing keeps the division off the critical
    // path; it costs one rounding on a correction of at most two ulps.
    const double inverse = 0.5 / s;
    // s = hi + lo as above. (sum - hi^2) - 2 hi lo is exact: hi^2 differs from sum by less
    // than 2^-24 of it, and the difference, sum - s^2 + lo^2, has fewer than 53 bits. Only
    // lo^2 is left to subtract.
    const double hi = leadingBits(s);
    const double lo = s - hi;
    const double inputErrors = squareErrors(x, y, x2, y2) + sumError;
    const double residual = ((sum - hi * hi) - (hi + hi) * lo) + (inputErrors - lo * lo);
    return {s, residual * inverse, s * kMargin};
}

inline double roundedRoot(double x, double y, double x2, double y2, double sum, double sumError)
{
    const phases::Estimate e = correctedRoot(x, y, x2, y2, sum, sumError);
    const RoundedEnds ends = roundedEnds(e.hi, e.lo, e.bound);
    if (ends.below == ends.above) {
        return ends.below;
    }
    return decideAtMidpoint(x, y, ends.below, ends.above);
}

// True when the larger magnitude lies in [2^-50, 2^50), the typical range, which the direct
// path takes without scaling: x^2 + y^2 then lies in [2^-100, 2^101). Typical arguments never
// leave it, and arguments spread over the whole exponent range seldom enter it: either way
// the branch is predicted. Decided on the bits in integer registers, before any square: a
// square that falls below the normal range costs some CPUs a slow assist. (Deciding on the
// sum of the squares instead, as the direct path alone once did, makes typical pairs 4.5 %
// faster but spread exponents 1.8 times slower on an AMD EPYC; a test in the floating-point
// registers, by |x| + |y| or by the larger exponent field, makes typical pairs 2.5 % slower.)
inline bool inTypicalRange(double x, double y)
{
    const std::uint64_t ux = bitsOf(x) & kAbsMask;
    const std::uint64_t uy = bitsOf(y) & kAbsMask;
    return (ux > uy ? ux : uy) - kTypicalLow < kTypicalHigh - kTypicalLow;
}

// x2 + y2 = sum.hi + sum.lo exactly; true when sum.hi lies in the direct range.
inline bool inDirectRange(double x2, double y2, DoubleDouble& sum)
{
    // twoSum rather than ordering the squares first: a branch on random data would mispredict.
    sum = twoSum(x2, y2);
    return bitsOf(sum.hi) - kSumLow < kSumHigh - kSumLow;
}

// a >= b > 0 scaled by a power of two into the direct range; the result is scaled back
// exactly, or overflows exactly when the correctly rounded result does.
double scaledRoot(double a, double b, double scale, double unscale)
{
    const double as = a * scale;
    const double bs = b * scale;
    // Also covers a b that underflowed in the scaling.
    if (bitsOf(bs) < bitsOf(as) - kNegligibleRatio) {
        return a;
    }
    const double x2 = as * as;
    const double y2 = bs * bs;
    DoubleDouble sum;
    // Always in range: the callers scale a into [2^-323, 2^424).
    inDirectRange(x2, y2, sum);
    return roundedRoot(as, bs, x2, y2, sum.hi, sum.lo) * unscale;
}

// sqrt(m^2 + n^2) rounded to the nearest integer, for whole m, n < 2^53 whose root is at most
// 2^52 + 5. There is never a tie: (k + 1/2)^2 is not a whole number.
std::uint64_t roundedIntegerRoot(double m, double n, double estimate)
{
    const DoubleDouble m2 = twoSquare(m);
    const DoubleDouble n2 = twoSquare(n);
    // Sign of m^2 + n^2 - (k + side / 2)^2.
    auto pastHalf = [&](std::uint64_t k, double side) {
        const double kd = static_cast<double>(k);
        const DoubleDouble k2 = twoSquare(kd);
        const double terms[] = {-0.25, m2.lo, n2.lo, -k2.lo, -side * kd, m2.hi, n2.hi, -k2.hi};
        return signOfSum(terms);
    };
    // The estimate is within a unit, its floor within two.
    auto k = static_cast<std::uint64_t>(estimate);
    while (pastHalf(k, 1.0) > 0) {
        ++k;
    }
    while (k > 0 && pastHalf(k, -1.0) < 0) {
        --k;
    }
    return k;
}

// Everything the one scaled path leaves: infinities, NaNs, zeros, a subnormal larger
// magnitude and a >= 2^1023.
[[gnu::noinline]] double hypotOfOtherInputs(double x, double y)
{
    const std::uint64_t ux = bitsOf(x) & kAbsMask;
    const std::uint64_t uy = bitsOf(y) & kAbsMask;
    const std::uint64_t ua = ux > uy ? ux : uy;
    const std::uint64_t ub = ux > uy ? uy : ux;
    const double a = fromBits(ua);
    const double b = fromBits(ub);
    if (ua >= kInfinityBits) {
        // An infinity wins over a NaN: the result is +inf whatever the other argument is.
        if (ua == kInfinityBits || ub == kInfinityBits) {
            return std::numeric_limits<double>::infinity();
        }
        return a + b;
    }
    if (ub == 0) {
        return a;
    }
    if (ua >= kPastPower) {
        // a' in [2^423, 2^424).
        return scaledRoot(a, b, 0x1p-600, 0x1p600);
    }
    // Here a is subnormal: a whole multiple of 2^-1074, and its bit pattern is that multiple.
    const double m = static_cast<double>(ua);
    const double n = static_cast<double>(ub);
    const double root = std::sqrt(m * m + n * n);
    // Every root below 2^52 units (a subnormal result) takes this path; up to 2^53 units the
    // grid of doubles is still the integer grid, so the margin is safe either way.
    if (root <= 0x1p52 + 4) {
        return fromBits(roundedIntegerRoot(m, n, root));
    }
    // The result is normal; a' in [2^-323, 2^-322).
    return scaledRoot(a, b, 0x1p700, 0x1p-700);
}

// x and y scaled by 2^-E, where [2^E, 2^(E+1)) holds the larger magnitude a, their squares, the
// scale and 2^E. scale * power is 1 exactly when a lies in [2^-1022, 2^1023), the inputs of
// the scaled path; otherwise (a zero or subnormal, a >= 2^1023, an infinity) it is 0 or
// infinite. A NaN may give any power, and then makes every later value a NaN.
struct Scaled {
    double x, y, x2, y2, scale, power;
};

inline Scaled scaledByLarger(double x, double y)
{
#if NORVEX_MATH_KERNELS_ACTIVE
    const hypot_pair::Scaling s = hypot_pair::scaledByLarger(x, y, kInversePowers);
    const hypot_pair::Pair squares = s.xy * s.xy;
    return {s.xy[0], s.xy[1], squares[0], squares[1], s.scale, s.power};
#else
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const std::uint64_t power = bitsOf(ax > ay ? ax : ay) & kInfinityBits;
    const double scale = fromBits(kInversePowers - power);
    const double xs = x * scale;
    const double ys = y * scale;
    return {xs, ys, xs * xs, ys * ys, scale, fromBits(power)};
#endif
}

inline bool inScaledRange(const Scaled& a)
{
    return a.scale * a.power == 1;
}

// The fast phase for inputs of the scaled path, scaled by 2^-E.
inline phases::Estimate scaledEstimate(const Scaled& a)
{
    // twoSum rather than ordering the squares first: a branch on random data would mispredict.
    const DoubleDouble sum = twoSum(a.x2, a.y2);
    const phases::Estimate e = correctedRoot(a.x, a.y, a.x2, a.y2, sum.hi, sum.lo);
    return {e.hi, e.lo, kScaledMargin};
}

inline RoundedEnds scaledEnds(const Scaled& a)
{
    const phases::Estimate e = scaledEstimate(a);
    return roundedEnds(e.hi, e.lo, e.bound);
}

// The rest of hypot where the fast test did not decide, or the inputs lie outside the scaled
// path. Recomputes what it needs rather than receive it, so that the common path keeps
// everything in registers.
[[gnu::noinline]] double hypotUndecided(double x, double y)
{
    const std::uint64_t ux = bitsOf(x) & kAbsMask;
    const std::uint64_t uy = bitsOf(y) & kAbsMask;
    const std::uint64_t power = (ux > uy ? ux : uy) & kInfinityBits;
    if (power - kLowestPower >= kPastPower - kLowestPower) {
        return hypotOfOtherInputs(x, y);
    }
    const Scaled a = scaledByLarger(x, y);
    const RoundedEnds ends = scaledEnds(a);
    return decideAtMidpoint(a.x, a.y, ends.below, ends.above) * a.power;
}

} // namespace

double hypot(double x, double y)
{
    if (inTypicalRange(x, y)) {
        const double x2 = x * x;
        const double y2 = y * y;
        const DoubleDouble sum = twoSum(x2, y2);
        return roundedRoot(x, y, x2, y2, sum.hi, sum.lo);
    }
    const Scaled a = scaledByLarger(x, y);
    const RoundedEnds ends = scaledEnds(a);
    // A NaN fails the first test. Of the inputs outside the scaled path, only a zero or
    // subnormal larger magnitude makes no NaN; its power 0 fails the second.
    const double result = ends.below * a.power;
    if (ends.below == ends.above && result > 0) {
        return result;
    }
    return hypotUndecided(x, y);
}

bool phases::hypotEstimate(double x, double y, Estimate& scaled, int& exponent)
{
    if (std::isnan(x) || std::isnan(y)) {
        return false;
    }
    if (inTypicalRange(x, y)) {
        const double x2 = x * x;
        const double y2 = y * y;
        const DoubleDouble sum = twoSum(x2, y2);
        scaled = correctedRoot(x, y, x2, y2, sum.hi, sum.lo);
        exponent = 0;
        return true;
    }
    const Scaled a = scaledByLarger(x, y);
    if (!inScaledRange(a)) {
        return false;
    }
    scaled = scaledEstimate(a);
    exponent = biasedExponent(a.power) - 1023;
    return true;
}

bool phases::hypotFast(double x, double y, double& result)
{
    Estimate scaled{};
    int exponent = 0;
    if (!hypotEstimate(x, y, scaled, exponent)) {
        return false;
    }
    double rounded = 0;
    if (!roundingDecided(scaled.hi, scaled.lo, scaled.bound, rounded)) {
        return false;
    }
    result = rounded * fromBits(static_cast<std::uint64_t>(exponent + 1023) << 52);
    return true;
}

} // namespace norvex_elementary
