// SPDX-License-Identifier: MIT
#include "elementary/atan2_slow.h"
#include "elementary/correctly_rounded.h"
#include "elementary/floating_point_toolkit.h"
#include "elementary/phases.h"
#include "elementary/tables/atan_tables.h"

#include <cstdint>
#include <iterator>
#include <optional>

// atan2(y, x) = sign(y) * (base + direction * atan(n / d)), with n = min(|x|, |y|) and
// d = max(|x|, |y|), so that the quotient t = n / d lies in (0, 1]:
//
//   x > 0, |y| <= |x|:  atan(t)          x < 0, |y| <= |x|:  pi - atan(t)
//   x > 0, |y| >  |x|:  pi/2 - atan(t)   x < 0, |y| >  |x|:  pi/2 + atan(t)
//
// The rounded quotient only picks a table entry, so that no precision is lost however far
// apart |x| and |y| are: with c = i/512 the grid point nearest t,
// atan(t) = atan(c) + atan(u) where u = (n - c d) / (d + c n), |u| <= 2^-10, and n - c d is
// exact. The fast phase evaluates this in double-double with an error bound and returns when
// its rounding test decides (all but a few calls in 10^8 on random inputs); the slow phase
// (atan2_slow.cpp) repeats the evaluation in 192-bit arithmetic on a coarser grid.
namespace norvex_elementary {
namespace {

using atan_tables::kAtanFastGrid;
using atan_tables::kFastGrid;
using atan_tables::kHalfPi;
using atan_tables::kPi;

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kMantissaBits = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kExponentOne = std::uint64_t{1023} << 52;
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7ff} << 52;

// C's Annex F: the correctly rounded pi/4 and 3pi/4.
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;

double withSign(double magnitude, bool negative)
{
    return negative ? -magnitude : magnitude;
}

// The sign of y, copied without a branch: it is as random as the inputs.
double withSignOf(double magnitude, std::uint64_t signBit)
{
    return fromBits(bitsOf(magnitude) ^ signBit);
}

double magnitude(double v)
{
    return fromBits(bitsOf(v) & ~kSignBit);
}

// The grid point c = i/grid nearest the quotient q = fl(n/d), 0 <= q <= 1, ties to even,
// without a conversion to integer and back: q grid + 2^52 rounds to the integer i, which
// its low mantissa bits hold. Then |q - c| <= 1/(2 grid), and for i >= 1 the exact n/d is
// larger than c/2 (a tie at 1/(2 grid) goes to c = 0), which makes n - c d exact below.
struct GridPoint {
    int index;
    double value;
};

// The index is read from the low 12 bits of the shifted quotient, and the table has an entry
// for every index from 0 to the grid.
static_assert(kFastGrid < 0x1000);
static_assert(std::size(kAtanFastGrid) == kFastGrid + 1);

GridPoint nearestGridPoint(double q, int grid)
{
    constexpr double kShift = 0x1p52;
    const double scale = static_cast<double>(grid);
    const double shifted = q * scale + kShift;
    return {static_cast<int>(bitsOf(shifted) & 0xfff), (shifted - kShift) / scale};
}

// The octant's part of the result, base + direction * atan(n / d), indexed by
// 2 (x < 0) + (|y| > |x|). Looked up rather than branched on: the octant is as random as
// the inputs.
constexpr DoubleDouble kOctantBase[4] = {{0.0, 0.0}, kHalfPi, kPi, kHalfPi};
constexpr double kOctantDirection[4] = {1.0, -1.0, -1.0, 1.0};

// Scaled inputs of the main path: d in [1, 2), n = n_orig * (d / d_orig), t = n/d >= 2^-113.
struct Reduced {
    double n;
    double d;
    int octant;
};

// The double-double phase. Error bound (relative to the result R unless stated):
// u = uHi + uLo to 2^-99 |u|; the series -u^3/3 + u^5/5 - u^7/7 in double to 2^-52.3 |u|^3
// (truncation |u|^9/9 <= 2^-63 |u|^3), its sum with uLo to 2^-54.6 |u|^3; the grid value
// and pi/2, pi to 2^-106; the final sums to 2^-102. |u| <= 1.3 R and atan(c) <= 2 R in
// every octant (t >= c/2 when c > 0), so |R - (hi + lo)| < 2^-51.6 |u^3| + 2^-98 R; the
// test allows twice that or more.
phases::Estimate fastEstimate(const Reduced& r)
{
    const double n = r.n;
    const double d = r.d;
    const GridPoint point = nearestGridPoint(n / d, kFastGrid);
    const int i = point.index;
    const double c = point.value;

    // num = n - c d exactly: c * dParts.hi and c * dParts.lo are exact (c has 10 bits), and
    // n lies within [c dParts.hi / 2, 2 c dParts.hi], so the first difference is exact
    // (Sterbenz).
    const DoubleDouble dParts = truncatedSplit(d);
    const DoubleDouble num = twoSum(n - c * dParts.hi, -(c * dParts.lo));

    // den = d + c n to 2^-104: d >= c nParts.hi >= c nParts.lo.
    const DoubleDouble nParts = truncatedSplit(n);
    const DoubleDouble denHead = fastTwoSum(d, c * nParts.hi);
    const DoubleDouble denTail = fastTwoSum(denHead.hi, c * nParts.lo);
    const double denHi = denTail.hi;
    const double denLo = denTail.lo + denHead.lo;

    // u = num / den: a quotient from the reciprocal, corrected by the exact residual.
    const double inverse = 1.0 / denHi;
    const double uHi = num.hi * inverse;
    const DoubleDouble product = twoProduct(uHi, denHi);
    const double residual = ((num.hi - product.hi) - product.lo) + (num.lo - uHi * denLo);
    const double uLo = residual * inverse;

    // atan(u) - u = -u^3/3 + u^5/5 - u^7/7 - ..., and -u^2 uLo carries uLo into it.
    const double square = uHi * uHi;
    const double cube = uHi * square;
    const double series =
        -(cube * (1.0 / 3 - square * (1.0 / 5 - square * (1.0 / 7)))) - square * uLo;
    const double tail = uLo + series;

    // R = base + direction (atan(c) + uHi + tail).
    const double direction = kOctantDirection[r.octant];
    const DoubleDouble& grid = kAtanFastGrid[i];
    const DoubleDouble& base = kOctantBase[r.octant];
    const DoubleDouble first = twoSum(base.hi, direction * grid.hi);
    const DoubleDouble second = twoSum(first.hi, direction * uHi);
    const double lo = (first.lo + second.lo) + (base.lo + direction * (grid.lo + tail));
    const double hi = second.hi;

    const double error = 0x1p-50 * magnitude(cube) + 0x1p-97 * magnitude(hi);
    return {hi, lo, error};
}

// n / d = m * 2^e with m odd, from the bits of a positive finite double.
struct OddForm {
    std::uint64_t m;
    int e;
};

OddForm oddForm(std::uint64_t bits)
{
    const int biased = static_cast<int>(bits >> 52);
    OddForm f{bits & kMantissaBits, biased == 0 ? -1074 : biased - 1075};
    if (biased != 0) {
        f.m |= std::uint64_t{1} << 52;
    }
    while ((f.m & 1) == 0) {
        f.m >>= 1;
        ++f.e;
    }
    return f;
}

// atan(t) for x > 0 and t = n/d < 2^-60: atan(t) lies below t by less than 2^-121 t, while
// t, a quotient of two doubles, is either a double, or at least 2^-107 t away from every
// midpoint of the normal range, or (results below 2^-1022) exactly a midpoint of the
// subnormal grid. So the division's rounding is right, except on such a tie, where the
// result lies just below the midpoint and rounds down, not to even.
double tinyQuotient(std::uint64_t nBits, std::uint64_t dBits)
{
    const double q = fromBits(nBits) / fromBits(dBits);
    if (q > 0x1p-1022) {
        return q;
    }
    const OddForm n = oddForm(nBits);
    const OddForm d = oddForm(dBits);
    if (n.e - d.e != -1075 || n.m % d.m != 0) {
        return q;
    }
    // t = k * 2^-1075 with k odd: the double below it is (k - 1) / 2 * 2^-1074.
    const std::uint64_t k = n.m / d.m;
    return static_cast<double>((k - 1) / 2) * 0x1p-1074; // NOLINT(bugprone-integer-division)
}

// Annex F: NaN, infinities and zeros.
double specialValue(double y, double x, std::uint64_t ux, std::uint64_t uy, bool xNegative,
                    bool yNegative)
{
    if (ux > kInfinityBits || uy > kInfinityBits) {
        return x + y;
    }
    if (uy == kInfinityBits) {
        if (ux == kInfinityBits) {
            return withSign(xNegative ? kThreeQuarterPi : kQuarterPi, yNegative);
        }
        return withSign(kHalfPi.hi, yNegative);
    }
    if (ux == kInfinityBits || uy == 0) {
        return xNegative ? withSign(kPi.hi, yNegative) : withSign(0.0, yNegative);
    }
    // x is zero, y finite and not zero.
    return withSign(kHalfPi.hi, yNegative);
}

enum class Phases { both, fastOnly, slowOnly, fastEstimate };

// Phases::fastEstimate stops before the fast phase's rounding test and leaves its estimate in
// estimate (nothing where the fast phase does not run).
template <Phases phases>
double evaluate(double y, double x, bool& decided,
                std::optional<phases::Estimate>* estimate = nullptr)
{
    decided = true;
    const std::uint64_t bx = bitsOf(x);
    const std::uint64_t by = bitsOf(y);
    const bool xNegative = (bx & kSignBit) != 0;
    const bool yNegative = (by & kSignBit) != 0;
    const std::uint64_t ux = bx & ~kSignBit;
    const std::uint64_t uy = by & ~kSignBit;
    // One unsigned comparison each catches zero (wrapping around) and infinity or NaN.
    if (ux - 1 >= kInfinityBits - 1 || uy - 1 >= kInfinityBits - 1) {
        return specialValue(y, x, ux, uy, xNegative, yNegative);
    }

    const bool swapped = uy > ux;
    std::uint64_t un = swapped ? ux : uy;
    std::uint64_t ud = swapped ? uy : ux;
    const int octant = (xNegative ? 2 : 0) + (swapped ? 1 : 0);
    const std::uint64_t ySign = by & kSignBit;

    int en = static_cast<int>(un >> 52);
    int ed = static_cast<int>(ud >> 52);
    if (en == 0 && ed <= 60) {
        // n is subnormal and t may still exceed 2^-60: an exact scaling makes both normal.
        un = bitsOf(fromBits(un) * 0x1p600);
        ud = bitsOf(fromBits(ud) * 0x1p600);
        en = static_cast<int>(un >> 52);
        ed = static_cast<int>(ud >> 52);
    }
    if (ed - en > 60) {
        // t < 2^-60. pi/2 and pi lie 0.28 ulp above their doubles, and t is below 2^-8 ulp.
        return withSignOf(octant == 0 ? tinyQuotient(un, ud) : kOctantBase[octant].hi, ySign);
    }

    // Scale by the power of two that brings d into [1, 2); n stays normal since t >= 2^-113.
    const Reduced reduced{fromBits(un - (ud & ~kMantissaBits) + kExponentOne),
                          fromBits((ud & kMantissaBits) | kExponentOne), octant};
    if constexpr (phases != Phases::slowOnly) {
        const phases::Estimate e = fastEstimate(reduced);
        if constexpr (phases == Phases::fastEstimate) {
            *estimate = phases::Estimate{withSignOf(e.hi, ySign), withSignOf(e.lo, ySign), e.bound};
            return 0.0;
        }
        double result;
        if (roundingDecided(e.hi, e.lo, e.bound, result)) {
            return withSignOf(result, ySign);
        }
        decided = false;
        if (phases == Phases::fastOnly) {
            return 0.0;
        }
    }
    return withSignOf(atan2SlowPhase(reduced.n, reduced.d, reduced.octant), ySign);
}

} // namespace

double atan2(double y, double x)
{
    bool decided;
    return evaluate<Phases::both>(y, x, decided);
}

namespace phases {

bool atan2Fast(double y, double x, double& result)
{
    bool decided;
    const double value = evaluate<Phases::fastOnly>(y, x, decided);
    if (decided) {
        result = value;
    }
    return decided;
}

double atan2Slow(double y, double x)
{
    bool decided;
    return evaluate<Phases::slowOnly>(y, x, decided);
}

std::optional<Estimate> atan2FastEstimate(double y, double x)
{
    bool decided;
    std::optional<Estimate> estimate;
    evaluate<Phases::fastEstimate>(y, x, decided, &estimate);
    return estimate;
}

} // namespace phases

} // namespace norvex_elementary
