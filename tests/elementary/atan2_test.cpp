// SPDX-License-Identifier: MIT
// The library's own atan2 against MPFR's correctly rounded one, bit for bit: sweeps over the
// input families where an implementation goes wrong, the fast phase's error bound, each phase
// on its own, and C's Annex F special values (the hard cases: hard_cases_test.cpp).
#include "elementary/correctly_rounded.h"
#include "elementary/phases.h"
#include "sweep_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinSubnormal = 0x1p-1074;

using Function = double (*)(double, double);

// Compares every pair with MPFR and reports the first few misses in full; checks that the
// fast phase's estimate holds its bound.
class Checker {
public:
    explicit Checker(Function f = norvex_elementary::atan2) : f_(f) {}

    void check(double y, double x)
    {
        ++count_;
        const double expected = reference_(mpfr_atan2, y, x);
        const double actual = f_(y, x);
        if (sweep::bitsOf(actual) != sweep::bitsOf(expected) && ++misses_ <= 10) {
            ADD_FAILURE() << "atan2(" << sweep::hex(y) << ", " << sweep::hex(x)
                          << ") = " << sweep::hex(actual) << ", correctly rounded "
                          << sweep::hex(expected);
        }
        namespace phases = norvex_elementary::phases;
        expectWithin("fast", y, x, phases::atan2FastEstimate(y, x));
        // An infinite bound where atan2 answers without the quick phase: nothing to check.
        expectWithin("quick", y, x, phases::atan2QuickEstimate(y, x));
    }

    ~Checker()
    {
        EXPECT_EQ(misses_, 0u) << "of " << count_ << " pairs";
    }

    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

private:
    void expectWithin(const char* phase, double y, double x,
                      const std::optional<norvex_elementary::phases::Estimate>& e)
    {
        if (e && !reference_.contains(*e) && ++misses_ <= 10) {
            ADD_FAILURE() << "atan2(" << sweep::hex(y) << ", " << sweep::hex(x)
                          << "): the exact value lies outside the " << phase << " phase's "
                          << sweep::hex(e->hi) << " + " << sweep::hex(e->lo) << " +- "
                          << sweep::hex(e->bound);
        }
    }

    Function f_;
    sweep::Reference reference_;
    std::uint64_t count_ = 0;
    std::uint64_t misses_ = 0;
};

using Doubles = test_random::Doubles;

// The double n ulps above (n < 0: below) a positive normal v, n small.
double ulpsAway(double v, int n)
{
    return sweep::fromBits(sweep::bitsOf(v) +
                           static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
}

// One input family of the sweeps: its next pair, or false to skip the draw.
using Generator = bool (*)(Doubles& d, std::uint64_t k, double& y, double& x);

bool ordinaryRange(Doubles& d, std::uint64_t, double& y, double& x)
{
    y = d.uniform(-10, 10);
    x = d.uniform(-10, 10);
    return true;
}

// Exponents within 40 of each other: every octant and sign, and quotients on both sides of
// 2^-60, where the tiny-quotient path takes over.
bool allOctantsAndSigns(Doubles& d, std::uint64_t, double& y, double& x)
{
    const int e = d.integer(-900, 900);
    y = d.withRandomSign(d.withExponent(e - 40, e + 40));
    x = d.withRandomSign(d.withExponent(e - 40, e + 40));
    return true;
}

// |y/x| from 2^-1100 to 2^1100: quotients that overflow or underflow as doubles, results
// that are subnormal or zero, and pi/2 or pi minus almost nothing.
bool quotientsFromTinyToHuge(Doubles& d, std::uint64_t, double& y, double& x)
{
    const int ratio = d.integer(-1100, 1100);
    const int ex = d.integer(ratio < 0 ? -1074 - ratio : -1074, ratio > 0 ? 1023 - ratio : 1023);
    x = d.withRandomSign(d.withExponent(ex, ex));
    y = d.withRandomSign(d.withExponent(ex + ratio, ex + ratio));
    return true;
}

// |y| = |x| within a few ulps, and within a relative 2^-k for every k: results next to
// pi/4 and 3pi/4.
bool nearDiagonals(Doubles& d, std::uint64_t k, double& y, double& x)
{
    x = d.withExponent(-1000, 1000);
    y = (k & 1) != 0 ? ulpsAway(x, d.integer(-64, 64))
                     : x * (1 + d.withRandomSign(d.withExponent(-60, -1)));
    y = d.withRandomSign(y);
    x = d.withRandomSign(x);
    return true;
}

// Quotients at and next to the points j/1024 where the table index changes and the
// reduced argument vanishes.
bool nearTableGridPoints(Doubles& d, std::uint64_t k, double& y, double& x)
{
    x = d.withExponent(-500, 500);
    y = x * (d.integer(0, 1024) / 1024.0);
    if (y == 0) {
        return false;
    }
    y = (k & 3) == 0 ? y * (1 + d.withRandomSign(d.withExponent(-60, -20)))
                     : ulpsAway(y, d.integer(-3, 3));
    if ((k & 4) != 0) {
        std::swap(x, y);
    }
    y = d.withRandomSign(y);
    x = d.withRandomSign(x);
    return true;
}

// Subnormal and smallest normal inputs, against each other and against ordinary ones.
bool tinyAndSubnormalInputs(Doubles& d, std::uint64_t k, double& y, double& x)
{
    const auto tiny = [&d] {
        const std::uint64_t mantissa = d.bits() & ((std::uint64_t{1} << 52) - 1);
        return sweep::fromBits(mantissa | (static_cast<std::uint64_t>(d.integer(0, 40)) << 52));
    };
    y = d.withRandomSign(tiny());
    x = d.withRandomSign((k % 4) == 0 ? d.withExponent(-1000, 0) : tiny());
    if ((k & 1) != 0) {
        std::swap(x, y);
    }
    return y != 0 && x != 0;
}

// Inputs near the top of the range, where y/x and x*x would overflow.
bool hugeInputs(Doubles& d, std::uint64_t k, double& y, double& x)
{
    y = d.withRandomSign(d.withExponent(960, 1023));
    x = d.withRandomSign((k % 4) == 0 ? d.withExponent(-1074, 1023) : d.withExponent(960, 1023));
    return true;
}

// Any finite double pattern at all.
bool randomBitPatterns(Doubles& d, std::uint64_t, double& y, double& x)
{
    y = sweep::fromBits(d.bits());
    x = sweep::fromBits(d.bits());
    return std::isfinite(y) && std::isfinite(x);
}

// The pair of draw k, if the generator gives one.
template <Generator generate>
void draw(Doubles& d, std::uint64_t k, Checker& checker)
{
    double y = 0;
    double x = 0;
    if (generate(d, k, y, x)) {
        checker.check(y, x);
    }
}

// Each generator with its pairs per shard of the CI-sized sweep.
struct Generated {
    const char* name;
    Generator generate;
    std::uint64_t pairs;
};

const Generated kGenerated[] = {
    {"OrdinaryRange", ordinaryRange, 2'000'000},
    {"AllOctantsAndSigns", allOctantsAndSigns, 2'000'000},
    {"QuotientsFromTinyToHuge", quotientsFromTinyToHuge, 2'000'000},
    {"NearDiagonals", nearDiagonals, 2'000'000},
    {"NearTableGridPoints", nearTableGridPoints, 2'000'000},
    {"TinyAndSubnormalInputs", tinyAndSubnormalInputs, 2'000'000},
    {"HugeInputs", hugeInputs, 2'000'000},
    {"RandomBitPatterns", randomBitPatterns, 3'000'000},
};

// The same generators as sweep families, each in sweep::kShards shards.
const sweep::Family<Checker> kFamilies[] = {
    {"OrdinaryRange", draw<ordinaryRange>, 2 * 2'000'000},
    {"AllOctantsAndSigns", draw<allOctantsAndSigns>, 2 * 2'000'000},
    {"QuotientsFromTinyToHuge", draw<quotientsFromTinyToHuge>, 2 * 2'000'000},
    {"NearDiagonals", draw<nearDiagonals>, 2 * 2'000'000},
    {"NearTableGridPoints", draw<nearTableGridPoints>, 2 * 2'000'000},
    {"TinyAndSubnormalInputs", draw<tinyAndSubnormalInputs>, 2 * 2'000'000},
    {"HugeInputs", draw<hugeInputs>, 2 * 2'000'000},
    {"RandomBitPatterns", draw<randomBitPatterns>, 2 * 3'000'000},
};

class Atan2Sweep : public ::testing::TestWithParam<sweep::Shard<Checker>> {};

TEST_P(Atan2Sweep, MatchesMpfr)
{
    Checker checker;
    sweep::run(GetParam(), checker);
}

INSTANTIATE_TEST_SUITE_P(Families, Atan2Sweep, ::testing::ValuesIn(sweep::shardsOf(kFamilies, 1)),
                         sweep::shardName<Checker>);

// Each phase that ends in a rounding test, alone on every family: whenever it decides, its
// result is MPFR's, and it decides nearly always. atan2 itself reaches the double-double
// phase only where the quick phase cannot decide (about 1 call in 700), so this is where
// that phase meets the families' inputs.
using Decider = bool (*)(double, double, double&);

struct PhaseCase {
    const char* name;
    Decider decide;
};

const PhaseCase kDecidingPhases[] = {
    {"Quick", norvex_elementary::phases::atan2Quick},
    {"DoubleDouble", norvex_elementary::phases::atan2Fast},
};

TEST(Atan2, EachFastPhaseAloneMatchesMpfr)
{
    sweep::Reference reference;
    for (const PhaseCase& phase : kDecidingPhases) {
        SCOPED_TRACE(phase.name);
        for (const Generated& f : kGenerated) {
            SCOPED_TRACE(f.name);
            Doubles d(200);
            std::uint64_t tried = 0;
            std::uint64_t decided = 0;
            for (std::uint64_t k = sweep::count(f.pairs / 20); k > 0; --k) {
                double y = 0;
                double x = 0;
                double result = 0;
                if (!f.generate(d, k, y, x)) {
                    continue;
                }
                ++tried;
                if (phase.decide(y, x, result)) {
                    ++decided;
                    ASSERT_EQ(sweep::bitsOf(result), sweep::bitsOf(reference(mpfr_atan2, y, x)))
                        << "atan2(" << sweep::hex(y) << ", " << sweep::hex(x) << ")";
                }
            }
            EXPECT_GE(decided, tried - tried / 100);
        }
    }
}

// The quick phase's claim, on every family: the exact atan2 lies within bound of hi + lo,
// whether or not a rounding decision depends on it.
TEST(Atan2, QuickEstimateHoldsItsBound)
{
    mpfr_t exact;
    mpfr_t yy;
    mpfr_t xx;
    mpfr_inits2(256, exact, yy, xx, static_cast<mpfr_ptr>(nullptr));
    for (const Generated& f : kGenerated) {
        SCOPED_TRACE(f.name);
        Doubles d(201);
        for (std::uint64_t k = sweep::count(f.pairs / 20); k > 0; --k) {
            double y = 0;
            double x = 0;
            if (!f.generate(d, k, y, x)) {
                continue;
            }
            const norvex_elementary::phases::Estimate estimate =
                norvex_elementary::phases::atan2QuickEstimate(y, x);
            // The phases see every quotient from 2^-59 on (and claim nothing below 2^-61).
            const double small = std::fmin(std::fabs(x), std::fabs(y));
            const double large = std::fmax(std::fabs(x), std::fabs(y));
            if (small / large >= 0x1p-59) {
                ASSERT_TRUE(std::isfinite(estimate.bound));
            }
            mpfr_set_d(yy, y, MPFR_RNDN);
            mpfr_set_d(xx, x, MPFR_RNDN);
            mpfr_atan2(exact, yy, xx, MPFR_RNDN);
            mpfr_sub_d(exact, exact, estimate.hi, MPFR_RNDN); // exact: 256 bits hold it
            mpfr_sub_d(exact, exact, estimate.lo, MPFR_RNDN);
            ASSERT_LE(std::fabs(mpfr_get_d(exact, MPFR_RNDU)), estimate.bound)
                << "atan2(" << sweep::hex(y) << ", " << sweep::hex(x) << ")";
        }
    }
    mpfr_clears(exact, yy, xx, static_cast<mpfr_ptr>(nullptr));
}

// y/x exactly halfway between two subnormals: atan2 lies just below the tie and rounds
// down, where the division alone would round to even.
TEST(Atan2, SubnormalTiesRoundDown)
{
    Checker checker;
    Doubles d(100);
    for (std::uint64_t k = sweep::count(1'000'000); k > 0; --k) {
        const int tieBits = d.integer(1, 52);
        const std::uint64_t tie = (d.bits() >> (64 - tieBits)) | 1; // odd, below 2^tieBits
        const int divisorBits = d.integer(1, 53 - tieBits);
        const std::uint64_t divisor = (d.bits() >> (64 - divisorBits)) | 1; // odd
        const int shift = d.integer(1, 900);
        const double x = std::ldexp(static_cast<double>(divisor), shift);
        const double y = std::ldexp(static_cast<double>(tie * divisor), shift - 1075); // exact
        const double below = static_cast<double>((tie - 1) / 2) * kMinSubnormal;
        EXPECT_EQ(sweep::bitsOf(norvex_elementary::atan2(y, x)), sweep::bitsOf(below))
            << sweep::hex(y) << ", " << sweep::hex(x);
        checker.check(d.withRandomSign(y), x);
    }
}

// The 192-bit phase alone, on inputs the fast phase would almost all decide itself.
TEST(Atan2, SlowPhaseAlone)
{
    Checker checker(norvex_elementary::phases::atan2Slow);
    Doubles d(101);
    const Generator generators[] = {ordinaryRange, allOctantsAndSigns, tinyAndSubnormalInputs};
    for (std::uint64_t k = sweep::count(300'000); k > 0; --k) {
        double y = 0;
        double x = 0;
        if (generators[k % 3](d, k, y, x)) {
            checker.check(y, x);
        }
    }
}

struct Case {
    const char* name;
    double y;
    double x;
    double expected;
};

// Annex F, and the quotient regimes' edges, with the exact bits.
const Case kExactCases[] = {
    {"+0, +0", 0.0, 0.0, 0.0},
    {"-0, +0", -0.0, 0.0, -0.0},
    {"+0, -0", 0.0, -0.0, kPi},
    {"-0, -0", -0.0, -0.0, -kPi},
    {"+0, negative", 0.0, -3.0, kPi},
    {"-0, negative", -0.0, -kMinSubnormal, -kPi},
    {"+0, positive", 0.0, kMinSubnormal, 0.0},
    {"-0, positive", -0.0, 3.0, -0.0},
    {"negative, +0", -2.0, 0.0, -kHalfPi},
    {"negative, -0", -kMinSubnormal, -0.0, -kHalfPi},
    {"positive, +0", kMinSubnormal, 0.0, kHalfPi},
    {"positive, -0", 2.0, -0.0, kHalfPi},
    {"positive, -inf", 1.0, -kInf, kPi},
    {"negative, -inf", -1e300, -kInf, -kPi},
    {"+0, -inf", 0.0, -kInf, kPi},
    {"-0, -inf", -0.0, -kInf, -kPi},
    {"positive, +inf", 1e300, kInf, 0.0},
    {"negative, +inf", -1.0, kInf, -0.0},
    {"+0, +inf", 0.0, kInf, 0.0},
    {"-0, +inf", -0.0, kInf, -0.0},
    {"+inf, positive", kInf, 5.0, kHalfPi},
    {"+inf, negative", kInf, -5.0, kHalfPi},
    {"-inf, positive", -kInf, 5.0, -kHalfPi},
    {"-inf, -0", -kInf, -0.0, -kHalfPi},
    {"+inf, +0", kInf, 0.0, kHalfPi},
    {"+inf, -inf", kInf, -kInf, kThreeQuarterPi},
    {"-inf, -inf", -kInf, -kInf, -kThreeQuarterPi},
    {"+inf, +inf", kInf, kInf, kQuarterPi},
    {"-inf, +inf", -kInf, kInf, -kQuarterPi},
    {"y = x", 3.0, 3.0, kQuarterPi},
    {"y = -x, x < 0", 0x1p-1074, -0x1p-1074, kThreeQuarterPi},
    {"largest over smallest", 0x1.fffffffffffffp+1023, 0x1p-1074, kHalfPi},
    {"smallest over largest", 0x1p-1074, 0x1.fffffffffffffp+1023, 0.0},
    {"smallest over largest, x < 0", -0x1p-1074, -0x1.fffffffffffffp+1023, -kPi},
    {"1e-300 over 1e300", 1e-300, 1e300, 0.0},
    {"subnormal quotient", 1e-300, 1e20, 0x1.fap-1064},
    {"quotient 2^-60, x < 0", 0x1p-60, -1.0, kPi},
    {"quotient 2^-60, |y| > |x|", -1.0, 0x1.8p-61, -kHalfPi},
    {"quotient 2^-1075, a tie to even zero", 0x1p-1073, 4.0, 0.0},
    {"quotient 3 2^-1075, a tie", 0x1.8p-1073, 2.0, 0x1p-1074},
    {"quotient 5 2^-1075, a tie", 0x1.ep-1071, 6.0, 0x1p-1073},
    {"quotient (2^53 - 1) 2^-1075 rounds below 2^-1022", 0x1.fffffffffffffp-1022, 2.0,
     0x0.fffffffffffffp-1022},
    {"quotient 2^-1022", 0x1p-1020, 4.0, 0x1p-1022},
};

TEST(Atan2, ExactValues)
{
    sweep::Reference reference;
    for (const Case& c : kExactCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sweep::bitsOf(reference(mpfr_atan2, c.y, c.x)), sweep::bitsOf(c.expected));
        const double r = norvex_elementary::atan2(c.y, c.x);
        EXPECT_EQ(sweep::bitsOf(r), sweep::bitsOf(c.expected)) << sweep::hex(r);
        EXPECT_EQ(std::signbit(r), std::signbit(c.expected));
        EXPECT_EQ(sweep::bitsOf(norvex_elementary::phases::atan2Slow(c.y, c.x)),
                  sweep::bitsOf(c.expected));
    }
}

TEST(Atan2, NaNInNaNOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double others[] = {0.0, -0.0, 1.0, -1.0, kMinSubnormal, kInf, -kInf, nan};
    for (const double other : others) {
        SCOPED_TRACE(sweep::hex(other));
        EXPECT_TRUE(std::isnan(norvex_elementary::atan2(nan, other)));
        EXPECT_TRUE(std::isnan(norvex_elementary::atan2(other, nan)));
    }
}

} // namespace
