// SPDX-License-Identifier: MIT
#include "elementary/argument_reduction.h"
#include "elementary/correctly_rounded.h"
#include "elementary/floating_point_toolkit.h"
#include "elementary/phases.h"
#include "elementary/small_arguments.h"
#include "elementary/tables/sin_cos_tables.h"

#include <cstdint>
#include <iterator>
#include <optional>

// sin and cos, correctly rounded, in two phases (Ziv).
//
// Fast phase. x = k pi/1024 + z, |z| <= pi/2048 < 2^-9.3, by a three-piece Cody-Waite
// subtraction for |x| < 2^11 and by an exact integer product with the bits of 2/pi above.
// With S = sin(k pi/1024) and C = cos(k pi/1024) read as double-doubles from one table of
// sin(j pi/1024), j = 0..512 (quadrant symmetries give the rest; cos x is sin of k + 512),
//   sin x = S + C z + [S (cos z - 1) + C (sin z - z)],
// where the leading 26 bits of C.hi times the leading 26 bits of z are an exact product, its
// sum with S.hi an exact fast two-sum, and everything else, below 2^-18 of the result, is
// summed in double.
//
// Error bound. Relative to the result y (|S| <= 2.05 |y|, |C z| <= 1.01 |y|): the bracket and
// the sums of the low parts in double make four roundings within 2^-53 of a quantity below
// 2^-18.6 |y| (S (cos z - 1) and the sums that hold it) and four of quantities below
// 2^-23.9 |y|; the two polynomials of z (truncated below 2^-90) add below 2^-72.5 |y|; the
// rest of C z (the trailing bits of C.hi plus C.lo, which rounds within 2^-78 |C|, times z,
// and C.hi's leading bits times z's trailing ones, each below 2^-25 |C z|) rounds within
// 2^-76.4 |y|: below 2^-69.3 |y| in all, taken as 2^-68. Absolute: the Cody-Waite pieces leave
// k 2^-131.9 < 2^-112.5 of pi/1024 out, the low parts of the reduction and of C z round
// within 2^-103.5, the integer reduction is within 2^-111: 2^-101 covers them. If
// hi + (lo - e) and hi + (lo + e) round to the same double for e = 2^-68 |hi| + 2^-101, that
// double is the correctly rounded y, since rounding is monotonic (the margin between 2^-68.6
// and 2^-68 covers the roundings of lo - e and lo + e).
//
// Where sin(k pi/1024) is 0 the result is +-sin z and may be far smaller than the absolute
// bound, at the doubles next to multiples of pi/2: when the test fails there, the quarter
// turns n pi/2 (n <= 16) are looked up, and the others reduced again, relative to z's own
// size, and tested against the relative bound alone (decidedWhereStepSineIsZero).
//
// Slow phase, when that test fails (about 1 call in 2 * 10^4): sin_cos_slow.cpp, in 192-bit
// arithmetic within 2^-180 of the exact value.

namespace norvex_elementary {
namespace {

namespace tables = sin_cos_tables;

constexpr double kRelativeError = 0x1p-68;
constexpr double kAbsoluteError = 0x1p-101;

// sin z - z and cos z - 1 for z = hi + lo (lo enters to first order only).
struct Terms {
    double sinZMinusZ;
    double cosZMinusOne;
};

Terms termsOf(const StepReduction& r)
{
    const double z2 = r.hi * r.hi;
    Terms t;
    t.sinZMinusZ =
        r.hi * z2 * (tables::kSin3 + z2 * (tables::kSin5 + z2 * tables::kSin7)) - 0.5 * z2 * r.lo;
    t.cosZMinusOne = (z2 * z2 * (tables::kCos4 + z2 * tables::kCos6) - r.hi * r.lo) - 0.5 * z2;
    return t;
}

// sinOfStep reads entries 0 to kStepsPerQuadrant of the table.
static_assert(std::size(tables::kSinTable) == tables::kStepsPerQuadrant + 1);

// sin(k pi/1024 + z), as a double-double before rounding, with the error bound above.
DoubleDouble sinOfStep(std::uint32_t k, const StepReduction& r, const Terms& t)
{
    constexpr std::uint32_t kQuarter = tables::kStepsPerQuadrant;
    const std::uint32_t i = k & (kStepsPerTurn - 1);
    const std::uint32_t quadrant = i / kQuarter;
    const std::uint32_t j = i % kQuarter;
    // Selected by masks and signs flipped by bits rather than by branches: the quadrant of
    // an argument is as good as random, and a mispredicted branch costs as much as the
    // evaluation.
    const std::uint32_t odd = 0u - (quadrant & 1);
    const std::uint32_t sinIndex = j ^ ((j ^ (kQuarter - j)) & odd);
    const std::uint64_t sinSign = std::uint64_t{(quadrant >> 1) & 1} << 63;
    const std::uint64_t cosSign = std::uint64_t{((quadrant + 1) >> 1) & 1} << 63;
    const double sHi = fromBits(bitsOf(tables::kSinTable[sinIndex][0]) ^ sinSign);
    const double sLo = fromBits(bitsOf(tables::kSinTable[sinIndex][1]) ^ sinSign);
    const double cHi = fromBits(bitsOf(tables::kSinTable[kQuarter - sinIndex][0]) ^ cosSign);
    const double cLo = fromBits(bitsOf(tables::kSinTable[kQuarter - sinIndex][1]) ^ cosSign);

    // C z = cLead zLead (exact: 26 bits by 26) + the rest, and S + cLead zLead an exact
    // fast two-sum: |cLead zLead| <= |z| <= pi/2048 < sin(pi/1024) <= |S| wherever S != 0.
    const DoubleDouble c = truncatedSplit(cHi);
    const DoubleDouble z = truncatedSplit(r.hi);
    const DoubleDouble y = fastTwoSum(sHi, c.hi * z.hi);
    const double cTail = c.lo + cLo;
    const double low = (((sLo + c.hi * z.lo) + cTail * r.hi) + cHi * r.lo) +
                       (sHi * t.cosZMinusOne + cHi * t.sinZMinusZ);
    return {y.hi, y.lo + low};
}

// The correctly rounded value of y if the error bound, 2^-68 |y| plus absoluteError, decides
// it.
double boundOf(const DoubleDouble& y, double absoluteError = kAbsoluteError)
{
    return kRelativeError * (y.hi < 0 ? -y.hi : y.hi) + absoluteError;
}

bool decidedWithinBound(const DoubleDouble& y, double& result,
                        double absoluteError = kAbsoluteError)
{
    return roundingDecided(y.hi, y.lo, boundOf(y, absoluteError), result);
}

phases::Estimate estimateOf(const DoubleDouble& y)
{
    return {y.hi, y.lo, boundOf(y)};
}

// Where sin(k pi/1024) is 0 (S = 0, C = +-1), y is +-sin z, and at the doubles next to the
// multiples of pi/2 that geometry asks for all the time (sin pi is 2^-52.9, cos pi/2 2^-53.9)
// z is so small that the absolute part of the bound, 2^-101, fails the test for every one of
// them. The integer reduction gives z relative to its own size instead: f from 2/pi to 256
// bits and truncated to 106, times pi/1024 in double-double, within 2^-97 |z|. With S = 0
// every other error is relative to y as well, so 2^-68 |y| bounds the whole, and the test
// decides them in the fast phase. shift is 0 for sin and a quadrant for cos.
std::optional<phases::Estimate> estimateWhereStepSineIsZero(double x, std::uint32_t shift)
{
    const StepReduction r = reducePayneHanek(x);
    if (((r.k + shift) & (2 * tables::kStepsPerQuadrant - 1)) != 0) {
        return std::nullopt;
    }
    const DoubleDouble y = sinOfStep(r.k + shift, r, termsOf(r));
    return phases::Estimate{y.hi, y.lo, boundOf(y, 0.0)};
}

bool decidedWhereStepSineIsZero(double x, std::uint32_t shift, double& result)
{
    const std::optional<phases::Estimate> e = estimateWhereStepSineIsZero(x, shift);
    return e && roundingDecided(e->hi, e->lo, e->bound, result);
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

// sin and cos of the doubles nearest n pi/2, n = 1 to 16, correctly rounded (from MPFR; the
// sweeps next to multiples of pi/2 check them). These are the angles hosts ask for most,
// quarter, half and whole turns, and the reduction of each leaves a tiny z that the
// double-double bound cannot decide; looked up only once the test has failed.
struct QuarterTurn {
    double x;
    double sine;
    double cosine;
};

constexpr QuarterTurn kQuarterTurns[] = {
    {0x1.921fb54442d18p+0, 0x1p+0, 0x1.1a62633145c07p-54},
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1p+0},
    {0x1.2d97c7f3321d2p+2, -0x1p+0, -0x1.a79394c9e8a0ap-53},
    {0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52, 0x1p+0},
    {0x1.f6a7a2955385ep+2, 0x1p+0, 0x1.60fafbfd97309p-52},
    {0x1.2d97c7f3321d2p+3, 0x1.a79394c9e8a0ap-52, -0x1p+0},
    {0x1.5fdbbe9bba775p+3, -0x1p+0, -0x1.ee2c2d963a10cp-52},
    {0x1.921fb54442d18p+3, -0x1.1a62633145c07p-51, 0x1p+0},
    {0x1.c463abeccb2bbp+3, 0x1p+0, 0x1.3daeaf976e788p-51},
    {0x1.f6a7a2955385ep+3, 0x1.60fafbfd97309p-51, -0x1p+0},
    {0x1.1475cc9eedf01p+4, -0x1p+0, 0x1.3ddc5bce200bbp-50},
    {0x1.2d97c7f3321d2p+4, -0x1.a79394c9e8a0ap-51, 0x1p+0},
    {0x1.46b9c347764a4p+4, 0x1p+0, -0x1.1a900f67f753ap-50},
    {0x1.5fdbbe9bba775p+4, 0x1.ee2c2d963a10cp-51, -0x1p+0},
    {0x1.78fdb9effea47p+4, -0x1p+0, 0x1.ee8786039d373p-51},
    {0x1.921fb54442d18p+4, -0x1.1a62633145c07p-50, 0x1p+0},
};

bool lookedUpQuarterTurn(double x, std::uint32_t shift, double& result)
{
    const double ax = absolute(x);
    if (!(ax < 26)) {
        return false;
    }
    // n is only a guess at the entry: the comparison of the bits decides.
    const int n = static_cast<int>((ax * 0.6366197723675814 + kRoundingShift) - kRoundingShift);
    if (n < 1 || n > 16 || kQuarterTurns[n - 1].x != ax) {
        return false;
    }
    result = shift == 0 ? withSignOf(kQuarterTurns[n - 1].sine, x) : kQuarterTurns[n - 1].cosine;
    return true;
}

// The second try of the fast phase where the first has failed, for sin (shift 0) or cos (a
// quadrant); apart from fastPhase, so that the common path stays short.
bool decidedNextToQuarterTurn(double x, std::uint32_t k, std::uint32_t shift, double& result)
{
    // Near 0 itself z is x, exactly: nothing to gain from reducing again.
    const bool stepSineIsZero = ((k + shift) & (2 * tables::kStepsPerQuadrant - 1)) == 0;
    return stepSineIsZero && biasedExponent(x) >= 1023 &&
           (lookedUpQuarterTurn(x, shift, result) || decidedWhereStepSineIsZero(x, shift, result));
}

// The fast phase for sin (shift 0) or cos (a quadrant) of x from its reduction r.
bool fastPhase(double x, const StepReduction& r, const Terms& t, std::uint32_t shift,
               double& result)
{
    return decidedWithinBound(sinOfStep(r.k + shift, r, t), result) ||
           decidedNextToQuarterTurn(x, r.k, shift, result);
}

// Below 2^-26, |sin x - x| < |x|^3/6 is less than a quarter ulp of x, so sin x rounds to x;
// below 2^-27, 1 - cos x < x^2/2 < 2^-55 and cos x rounds to 1.
constexpr int kSinIsXBelowExponent = -26;
constexpr int kCosIsOneBelowExponent = -27;

// The table phase's estimate of sin(x + shift pi/2), where that phase runs.
std::optional<phases::Estimate> tableEstimate(double x, std::uint32_t shift, int belowExponent)
{
    const int biased = biasedExponent(x);
    if (biased < 1023 + belowExponent || biased == 0x7ff) {
        return std::nullopt;
    }
    const StepReduction r = reduceToStep(x);
    return estimateOf(sinOfStep(r.k + shift, r, termsOf(r)));
}

// Whether the small-argument polynomials run: from the exponent where sin x stops rounding
// to x (cos x to 1) up to 2^kBelowExponent.
bool smallPhaseRuns(double x, int belowExponent)
{
    const int biased = biasedExponent(x);
    return biased >= 1023 + belowExponent && biased < 1023 + small_arguments::kBelowExponent;
}

// Where the second try runs: the first reduction's step has sine 0 and |x| >= 1.
std::optional<phases::Estimate> stepSineZeroEstimate(double x, std::uint32_t shift)
{
    const int biased = biasedExponent(x);
    if (biased < 1023 || biased == 0x7ff ||
        ((reduceToStep(x).k + shift) & (2 * tables::kStepsPerQuadrant - 1)) != 0) {
        return std::nullopt;
    }
    return estimateWhereStepSineIsZero(x, shift);
}

} // namespace

namespace phases {

std::optional<Estimate> sinStepSineZeroEstimate(double x)
{
    return stepSineZeroEstimate(x, 0);
}

std::optional<Estimate> cosStepSineZeroEstimate(double x)
{
    return stepSineZeroEstimate(x, tables::kStepsPerQuadrant);
}

bool sinFast(double x, double& result)
{
    const StepReduction r = reduceToStep(x);
    return fastPhase(x, r, termsOf(r), 0, result);
}

bool cosFast(double x, double& result)
{
    const StepReduction r = reduceToStep(x);
    return fastPhase(x, r, termsOf(r), tables::kStepsPerQuadrant, result);
}

std::optional<Estimate> sinSmallEstimate(double x)
{
    if (!smallPhaseRuns(x, kSinIsXBelowExponent)) {
        return std::nullopt;
    }
    return small_arguments::sinOfSmall(x, x * x);
}

std::optional<Estimate> cosSmallEstimate(double x)
{
    if (!smallPhaseRuns(x, kCosIsOneBelowExponent)) {
        return std::nullopt;
    }
    return small_arguments::cosOfSmall(x, x * x);
}

bool sinSmall(double x, double& result)
{
    const Estimate e = small_arguments::sinOfSmall(x, x * x);
    return roundingDecided(e.hi, e.lo, e.bound, result);
}

bool cosSmall(double x, double& result)
{
    const Estimate e = small_arguments::cosOfSmall(x, x * x);
    return roundingDecided(e.hi, e.lo, e.bound, result);
}

std::optional<Estimate> sinTableEstimate(double x)
{
    return tableEstimate(x, 0, kSinIsXBelowExponent);
}

std::optional<Estimate> cosTableEstimate(double x)
{
    return tableEstimate(x, tables::kStepsPerQuadrant, kCosIsOneBelowExponent);
}

} // namespace phases

namespace {

bool isSmall(int biased)
{
    return biased < 1023 + small_arguments::kBelowExponent;
}

} // namespace

double sin(double x)
{
    const int biased = biasedExponent(x);
    if (biased < 1023 + kSinIsXBelowExponent) {
        return x;
    }
    double result;
    if (isSmall(biased)) {
        if (phases::sinSmall(x, result)) {
            return result;
        }
    } else if (biased == 0x7ff) {
        return x - x; // NaN for infinities (invalid), NaN stays NaN
    }
    if (phases::sinFast(x, result)) {
        return result;
    }
    return phases::sinSlow(x);
}

double cos(double x)
{
    const int biased = biasedExponent(x);
    if (biased < 1023 + kCosIsOneBelowExponent) {
        return 1.0;
    }
    double result;
    if (isSmall(biased)) {
        if (phases::cosSmall(x, result)) {
            return result;
        }
    } else if (biased == 0x7ff) {
        return x - x;
    }
    if (phases::cosFast(x, result)) {
        return result;
    }
    return phases::cosSlow(x);
}

namespace {

// sinCos where both polynomials of small_arguments.h decide; false, with nothing written,
// otherwise.
bool sinCosOfSmall(double x, double& sine, double& cosine)
{
    const double x2 = x * x;
    const phases::Estimate s = small_arguments::sinOfSmall(x, x2);
    const phases::Estimate c = small_arguments::cosOfSmall(x, x2);
    const RoundedEnds sineEnds = roundedEnds(s.hi, s.lo, s.bound);
    const RoundedEnds cosineEnds = roundedEnds(c.hi, c.lo, c.bound);
    if (sineEnds.below != sineEnds.above || cosineEnds.below != cosineEnds.above) {
        return false;
    }
    sine = sineEnds.below;
    cosine = cosineEnds.below;
    return true;
}

} // namespace

void sinCos(double x, double& sine, double& cosine)
{
    const int biased = biasedExponent(x);
    if (biased < 1023 + kSinIsXBelowExponent || biased == 0x7ff) {
        sine = sin(x);
        cosine = cos(x);
        return;
    }
    if (isSmall(biased) && sinCosOfSmall(x, sine, cosine)) {
        return;
    }
    const StepReduction r = reduceToStep(x);
    const Terms t = termsOf(r);
    // Both results first, then the rare second tries: the two evaluations overlap.
    const bool sineDecided = decidedWithinBound(sinOfStep(r.k, r, t), sine);
    const bool cosineDecided =
        decidedWithinBound(sinOfStep(r.k + tables::kStepsPerQuadrant, r, t), cosine);
    if (!sineDecided && !decidedNextToQuarterTurn(x, r.k, 0, sine)) {
        sine = phases::sinSlow(x);
    }
    if (!cosineDecided && !decidedNextToQuarterTurn(x, r.k, tables::kStepsPerQuadrant, cosine)) {
        cosine = phases::cosSlow(x);
    }
}

} // namespace norvex_elementary
