// SPDX-License-Identifier: MIT
#include "elementary/atan2_slow.h"
#include "elementary/correctly_rounded.h"
#include "elementary/floating_point_toolkit.h"
#include "elementary/phases.h"
#include "elementary/tables/atan_tables.h"

#include <cstdint>
#include <limits>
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
// exact. Three phases, each ending where its rounding test decides: the quick phase, in
// plain double arithmetic on the grid i/128 with a bound of 2^-63 (all but about 1 call in
// 700 on random inputs); the fast phase, this reduction in double-double on the grid i/512
// (all but a few calls in 10^8); the slow phase (atan2_slow.cpp), the same in 192-bit
// arithmetic on a coarser grid.
namespace norvex_elementary {
namespace {

using atan_tables::kAtanFastGrid;
using atan_tables::kAtanQuickGrid;
using atan_tables::kHalfPi;
using atan_tables::kPi;
using atan_tables::QuickCell;

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kMantissaBits = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kExponentOne = std::uint64_t{1023} << 52;
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7ff} << 52;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using atan_tables::kFastGrid;
using atan_tables::kQuickGrid;
// The index is read from the low 12 bits of the shifted quotient, and each table has an entry
// for every index from 0 to its grid.
static_assert(kQuickGrid < 0x1000 && kFastGrid < 0x1000);
static_assert(sizeof kAtanQuickGrid / sizeof kAtanQuickGrid[0] == kQuickGrid + 1);
static_assert(sizeof kAtanFastGrid / sizeof kAtanFastGrid[0] == kFastGrid + 1);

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

// The magnitudes n <= d of a pair, t = n/d > 2^-61, and its octant. The phases take them
// scaled so that d lies in [1, 2), or (the quick phase) as they are where d lies in
// [2^-800, 2^800], so that none of their operations underflows or overflows.
struct Reduced {
    double n;
    double d;
    int octant;
};

// The quick phase: one division and plain double arithmetic, exact where it has to be.
// t = n/d is taken as head + e: head, the leading 26 bits of q = fl(n fl(1/d)), and e, the
// rounded (n - head d) / d. With c = i/128 the grid point nearest q and H = (head - c) + e,
// |H| <= 2^-8 (1 + 2^-40), the cell's Taylor polynomial gives
//   R = angle + direction (slope H + sum_{k=2}^{8} p_k H^k + remainder),
// angle = base + direction atan(c) for the octant. head - c is exact with 26 bits and
// slope.hi has 27, so their product is exact, and so is its sum with angle.hi (fastTwoSum:
// angle.hi is 0, or at least atan(2^-7) > 2^-8 + 2^-25 >= |slope.hi (head - c)|). Error
// bound relative to R (in the octants other than the first R >= pi/4 >= atan(t), and each
// bound holds relative to atan(t)):
//  - t - (head + e): n - head d.hi is exact (Sterbenz) and head d.lo exact; what is left
//    rounds three times a quantity below 2^-24.9 t: 2^-76.4 t, 2^-76 R (t <= 4R/pi);
//  - the remainder: |p_k| <= 1/k, so below 1.01 |H|^9 / 9 <= 2^-67.1 R, since
//    R > 0.99 2^-8 >= 0.99 |H| when c > 0 and R >= |H| (1 - H^2/3) when c = 0;
//  - angle and slope as stored, and the terms of slope H after its exact head: 2^-74 R;
//  - sum_k p_k H^k: the term p_k H^k meets at most k + 12 roundings (h itself, h^2 and
//    h^4, its coefficient, Estrin's steps, the final product and sum), and
//    sum_k (k + 12) |p_k| |H|^k < 2^-10.5 R in every cell (tools/tables/atan_tables.cpp
//    checks it): 2^-63.5 R.
// In total below 2^-63.3 R. The test allows 2^-63 hi, and hi >= R (1 - 2^-14).
constexpr double kQuickError = 0x1p-63;

phases::Estimate quickEstimate(const Reduced& r)
{
    const double n = r.n;
    const double d = r.d;
    const double inverse = 1.0 / d;
    const double q = n * inverse;
    const QuickCell& cell = kAtanQuickGrid[nearestGridPoint(q, kQuickGrid).index];

    const double head = leadingBits(q);
    const DoubleDouble dParts = truncatedSplit(d);
    const double e = ((n - head * dParts.hi) - head * dParts.lo) * inverse;
    const double hHead = head - cell.point;
    const double h = hHead + e;

    // sum_{k=2}^{8} p_k h^k as h^2 times a polynomial in Estrin's order (short dependency
    // chains), the octant's direction carried by h^2.
    const double* p = cell.power;
    const double h2 = h * h;
    const double h4 = h2 * h2;
    const double powers =
        ((p[0] + h * p[1]) + h2 * (p[2] + h * p[3])) + h4 * ((p[4] + h * p[5]) + h2 * p[6]);

    const double direction = kOctantDirection[r.octant];
    const DoubleDouble& angle = cell.angle[r.octant];
    const DoubleDouble sum = fastTwoSum(angle.hi, direction * (cell.slope.hi * hHead));
    const double rest = sum.lo + (angle.lo + direction * (cell.slope.hi * e + cell.slope.lo * h));
    const double lo = rest + (direction * h2) * powers;
    return {sum.hi, lo, kQuickError * sum.hi}; // sum.hi > 0
}

bool quickPhase(const Reduced& r, double& result)
{
    const phases::Estimate e = quickEstimate(r);
    return roundingDecided(e.hi, e.lo, e.bound, result);
}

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

bool fastPhase(const Reduced& r, double& result)
{
    const phases::Estimate e = fastEstimate(r);
    return roundingDecided(e.hi, e.lo, e.bound, result);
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

// A finite pair with a quotient of at least 2^-60, reduced for the phases, or the answer
// where none of them is needed.
struct Reduction {
    bool answered;
    double answer;
    Reduced reduced;
    std::uint64_t ySign;
};

Reduction reduce(double y, double x)
{
    const std::uint64_t bx = bitsOf(x);
    const std::uint64_t by = bitsOf(y);
    const bool xNegative = (bx & kSignBit) != 0;
    const bool yNegative = (by & kSignBit) != 0;
    const std::uint64_t ux = bx & ~kSignBit;
    const std::uint64_t uy = by & ~kSignBit;
    const std::uint64_t ySign = by & kSignBit;
    // One unsigned comparison each catches zero (wrapping around) and infinity or NaN.
    if (ux - 1 >= kInfinityBits - 1 || uy - 1 >= kInfinityBits - 1) {
        return {true, specialValue(y, x, ux, uy, xNegative, yNegative), {}, ySign};
    }

    const bool swapped = uy > ux;
    std::uint64_t un = swapped ? ux : uy;
    std::uint64_t ud = swapped ? uy : ux;
    const int octant = (xNegative ? 2 : 0) + (swapped ? 1 : 0);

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
        const double angle = octant == 0 ? tinyQuotient(un, ud) : kOctantBase[octant].hi;
        return {true, withSignOf(angle, ySign), {}, ySign};
    }

    // Scale by the power of two that brings d into [1, 2); n stays normal since t >= 2^-113.
    const Reduced reduced{fromBits(un - (ud & ~kMantissaBits) + kExponentOne),
                          fromBits((ud & kMantissaBits) | kExponentOne), octant};
    return {false, 0.0, reduced, ySign};
}

// The phases a call runs, in order: all of them for atan2, one alone for the test hooks.
enum class Phases { all, quickOnly, fastOnly, slowOnly };

template <Phases phases>
double evaluate(double y, double x, bool& decided)
{
    decided = true;
    const Reduction r = reduce(y, x);
    if (r.answered) {
        return r.answer;
    }
    double result;
    if (phases == Phases::all || phases == Phases::quickOnly) {
        if (quickPhase(r.reduced, result)) {
            return withSignOf(result, r.ySign);
        }
        if (phases == Phases::quickOnly) {
            decided = false;
            return 0.0;
        }
    }
    if (phases == Phases::all || phases == Phases::fastOnly) {
        if (fastPhase(r.reduced, result)) {
            return withSignOf(result, r.ySign);
        }
        if (phases == Phases::fastOnly) {
            decided = false;
            return 0.0;
        }
    }
    return withSignOf(atan2SlowPhase(r.reduced.n, r.reduced.d, r.reduced.octant), r.ySign);
}

template <Phases phases>
bool decidedAlone(double y, double x, double& result)
{
    bool decided;
    const double value = evaluate<phases>(y, x, decided);
    if (decided) {
        result = value;
    }
    return decided;
}

// Every pair the direct range of atan2 leaves, and the pairs whose quick phase cannot decide.
[[gnu::noinline]] double atan2Otherwise(double y, double x)
{
    bool decided;
    return evaluate<Phases::all>(y, x, decided);
}

// The larger magnitude d in [2^-800, 2^800] and the quotient t above 2^-61: no operation of
// the quick phase underflows or overflows without scaling, and no special value gets there.
constexpr std::uint64_t kDirectLow = std::uint64_t{1023 - 800} << 52;
constexpr std::uint64_t kDirectSpan = std::uint64_t{1600} << 52;
constexpr std::uint64_t kDirectRatio = std::uint64_t{60} << 52;

} // namespace

double atan2(double y, double x)
{
    const std::uint64_t ux = bitsOf(x) & ~kSignBit;
    const std::uint64_t uy = bitsOf(y) & ~kSignBit;
    const bool swapped = uy > ux;
    const std::uint64_t un = swapped ? ux : uy;
    const std::uint64_t ud = swapped ? uy : ux;
    if (ud - kDirectLow < kDirectSpan && ud - un < kDirectRatio) {
        const int octant = (bitsOf(x) >> 63 != 0 ? 2 : 0) + (swapped ? 1 : 0);
        double result;
        if (quickPhase({fromBits(un), fromBits(ud), octant}, result)) {
            return withSignOf(result, bitsOf(y) & kSignBit);
        }
    }
    return atan2Otherwise(y, x);
}

namespace phases {

bool atan2Quick(double y, double x, double& result)
{
    return decidedAlone<Phases::quickOnly>(y, x, result);
}

Estimate atan2QuickEstimate(double y, double x)
{
    const Reduction r = reduce(y, x);
    if (r.answered) {
        return {r.answer, 0.0, kInfinity};
    }
    const Estimate e = quickEstimate(r.reduced);
    return {withSignOf(e.hi, r.ySign), withSignOf(e.lo, r.ySign), e.bound};
}

bool atan2Fast(double y, double x, double& result)
{
    return decidedAlone<Phases::fastOnly>(y, x, result);
}

std::optional<Estimate> atan2FastEstimate(double y, double x)
{
    const Reduction r = reduce(y, x);
    if (r.answered) {
        return std::nullopt;
    }
    const Estimate e = fastEstimate(r.reduced);
    return Estimate{withSignOf(e.hi, r.ySign), withSignOf(e.lo, r.ySign), e.bound};
}

double atan2Slow(double y, double x)
{
    bool decided;
    return evaluate<Phases::slowOnly>(y, x, decided);
}

} // namespace phases

} // namespace norvex_elementary
