// SPDX-License-Identifier: MIT
// The library's own sin, cos and sinCos against MPFR's correctly rounded values, bit for bit:
// ordinary and huge arguments, arguments next to multiples of pi/2 and to the boundaries of
// the fast phase's table, tiny and subnormal arguments, the fast phases' error bounds, the
// integer reductions and the slow phase on their own (the hard cases: hard_cases_test.cpp).
#include "elementary/argument_reduction.h"
#include "elementary/correctly_rounded.h"
#include "elementary/phases.h"
#include "elementary/wide_multiply.h"
#include "sweep_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

using sweep::bitsOf;
using sweep::fromBits;
using sweep::hex;

using norvex_elementary::phases::Estimate;

// Compares sin, cos and both halves of sinCos of each input with MPFR and reports the first
// few misses; checks that every estimate of the fast phases holds its bound.
class Checker {
public:
    Checker() = default;
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;
    ~Checker()
    {
        EXPECT_EQ(misses_, 0u) << "of " << count_ << " inputs";
    }

    void check(double x)
    {
        ++count_;
        double expectedSin;
        double expectedCos;
        reference_.sinCos(x, expectedSin, expectedCos);
        double s;
        double c;
        norvex_elementary::sinCos(x, s, c);
        expect("sin", x, norvex_elementary::sin(x), expectedSin);
        expect("cos", x, norvex_elementary::cos(x), expectedCos);
        expect("sinCos sine", x, s, expectedSin);
        expect("sinCos cosine", x, c, expectedCos);
        namespace phases = norvex_elementary::phases;
        expectWithin("sin small-argument phase", x, phases::sinSmallEstimate(x), false);
        expectWithin("cos small-argument phase", x, phases::cosSmallEstimate(x), true);
        expectWithin("sin table phase", x, phases::sinTableEstimate(x), false);
        expectWithin("cos table phase", x, phases::cosTableEstimate(x), true);
        expectWithin("sin where the step's sine is 0", x, phases::sinStepSineZeroEstimate(x),
                     false);
        expectWithin("cos where the step's sine is 0", x, phases::cosStepSineZeroEstimate(x), true);
    }

    // The slow phase alone, against the reference.
    void checkSlow(double x)
    {
        ++count_;
        double expectedSin;
        double expectedCos;
        reference_.sinCos(x, expectedSin, expectedCos);
        expect("slow sin", x, norvex_elementary::phases::sinSlow(x), expectedSin);
        expect("slow cos", x, norvex_elementary::phases::cosSlow(x), expectedCos);
    }

private:
    void expect(const char* what, double x, double got, double expected)
    {
        if (bitsOf(got) == bitsOf(expected)) {
            return;
        }
        if (++misses_ <= 10) {
            ADD_FAILURE() << what << "(" << hex(x) << ") = " << hex(got) << ", correctly rounded "
                          << hex(expected);
        }
    }

    void expectWithin(const char* what, double x, const std::optional<Estimate>& e, bool cosine)
    {
        if (!e || (cosine ? reference_.containsCosine(*e) : reference_.contains(*e))) {
            return;
        }
        if (++misses_ <= 10) {
            ADD_FAILURE() << what << "(" << hex(x) << "): the exact value lies outside "
                          << hex(e->hi) << " + " << hex(e->lo) << " +- " << hex(e->bound);
        }
    }

    sweep::Reference reference_;
    std::uint64_t count_ = 0;
    std::uint64_t misses_ = 0;
};

using Random = test_random::Doubles;

// A random sign and significand, the unbiased exponent uniform in [lowest, highest].
double withExponent(Random& random, int lowest, int highest)
{
    return random.withRandomSign(random.withExponent(lowest, highest));
}

TEST(SinCos, SpecialValues)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double x;
        double sine; // NaN where NaN is expected
        double cosine;
    };
    const Case cases[] = {
        {"+0", 0.0, 0.0, 1.0},
        {"-0", -0.0, -0.0, 1.0},
        {"+inf", inf, nan, nan},
        {"-inf", -inf, nan, nan},
        {"NaN", nan, nan, nan},
        {"-NaN", -nan, nan, nan},
        {"smallest subnormal", 0x1p-1074, 0x1p-1074, 1.0},
        {"negative subnormal", -0x1.23456789abcdep-1030, -0x1.23456789abcdep-1030, 1.0},
        {"smallest normal", -0x1p-1022, -0x1p-1022, 1.0},
        {"below 2^-26", 0x1.fffffffffffffp-27, 0x1.fffffffffffffp-27, 0x1.fffffffffffffp-1},
        {"2^-27", -0x1p-27, -0x1p-27, 1.0},
        {"pi as a double", 0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -1.0},
        {"pi/2 as a double", -0x1.921fb54442d18p+0, -1.0, 0x1.1a62633145c07p-54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double s;
        double co;
        norvex_elementary::sinCos(c.x, s, co);
        const double results[][2] = {{norvex_elementary::sin(c.x), c.sine},
                                     {norvex_elementary::cos(c.x), c.cosine},
                                     {s, c.sine},
                                     {co, c.cosine}};
        for (const auto& r : results) {
            if (std::isnan(r[1])) {
                EXPECT_TRUE(std::isnan(r[0])) << hex(r[0]);
            } else {
                EXPECT_EQ(bitsOf(r[0]), bitsOf(r[1])) << hex(r[0]);
            }
        }
    }
}

// The double nearest (k + offset) pi/2 / scale, for big integers k, with MPFR.
class NearMultiples {
public:
    NearMultiples()
    {
        mpfr_inits2(400, pi_, t_, static_cast<mpfr_ptr>(nullptr));
        mpfr_const_pi(pi_, MPFR_RNDN);
    }
    NearMultiples(const NearMultiples&) = delete;
    NearMultiples& operator=(const NearMultiples&) = delete;
    ~NearMultiples()
    {
        mpfr_clears(pi_, t_, static_cast<mpfr_ptr>(nullptr));
    }

    double nearest(std::uint64_t k, double offset, unsigned long scale)
    {
        mpfr_set_ui(t_, static_cast<unsigned long>(k >> 32), MPFR_RNDN);
        mpfr_mul_2ui(t_, t_, 32, MPFR_RNDN);
        mpfr_add_ui(t_, t_, static_cast<unsigned long>(k & 0xffffffffu), MPFR_RNDN);
        mpfr_add_d(t_, t_, offset, MPFR_RNDN);
        mpfr_mul(t_, t_, pi_, MPFR_RNDN);
        mpfr_div_ui(t_, t_, 2 * scale, MPFR_RNDN);
        return mpfr_get_d(t_, MPFR_RNDN);
    }

private:
    mpfr_t pi_, t_;
};

// Checks x and its neighbours, up to two ulps away, of both signs.
void checkNeighbourhood(Checker& checker, double x)
{
    const double inf = std::numeric_limits<double>::infinity();
    double up = x;
    double down = x;
    checker.check(x);
    checker.check(-x);
    for (int i = 0; i < 2; ++i) {
        up = std::nextafter(up, inf);
        down = std::nextafter(down, 0.0);
        checker.check(up);
        checker.check(-up);
        checker.check(down);
        checker.check(-down);
    }
}

// --- the sweeps: one family of inputs each, sharded ---------------------------------------

void withinOneTurn(Random& random, std::uint64_t, Checker& checker)
{
    checker.check(random.uniform(-6.283185307179586, 6.283185307179586));
}

void withinAHundred(Random& random, std::uint64_t, Checker& checker)
{
    checker.check(random.uniform(-100, 100));
}

// Up to the end of the Cody-Waite reduction, and just past it.
void upToTwoToTheEleven(Random& random, std::uint64_t k, Checker& checker)
{
    checker.check(k % 3 == 2 ? random.uniform(2048, 4096) : random.uniform(-2048, 2048));
}

// Every binade from 2^-26 to 2^11.
void moderateExponents(Random& random, std::uint64_t, Checker& checker)
{
    checker.check(withExponent(random, -26, 10));
}

// Every binade from 2^11 to DBL_MAX, by the integer reduction.
void hugeArgumentsBelowTwoToThe64(Random& random, std::uint64_t, Checker& checker)
{
    checker.check(withExponent(random, 11, 63));
}

void hugeArgumentsUpToDblMax(Random& random, std::uint64_t k, Checker& checker)
{
    checker.check(withExponent(random, 64, 1023));
    if (k == 0) {
        for (const double x :
             {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
              0x1.fffffffffffffp+1022, 0x1p+1023, 0x1p+11, -0x1p+11, 0x1.fffffffffffffp+10}) {
            checker.check(x);
        }
    }
}

// Tiny arguments on both sides of the thresholds where sin x rounds to x and cos x to 1, and
// subnormals.
void tinyAndSubnormal(Random& random, std::uint64_t k, Checker& checker)
{
    checker.check(withExponent(random, -70, -10));
    checker.check(sweep::fromBits(random.bits() & 0x800fffffffffffffu));
    checker.check(withExponent(random, -1022, -71));
    if (k != 0) {
        return;
    }
    for (const double edge : {0x1p-26, 0x1p-27, 0x1p-25}) {
        double below = edge;
        double above = edge;
        for (int step = 0; step < 4; ++step) {
            above = std::nextafter(above, 1.0);
            for (const double x : {below, -below, above, -above}) {
                checker.check(x);
            }
            below = std::nextafter(below, 0.0);
        }
    }
}

// Where sin or cos is nearly zero: the reduced argument is then tiny and must come out with
// its full relative accuracy.
void nextToMultiplesOfHalfPi(Random& random, std::uint64_t k, Checker& checker)
{
    static NearMultiples near;
    checkNeighbourhood(checker, near.nearest(k + 1, 0, 1));
    // k spread over [1, 2^50]: the nearest double still lies within half an ulp.
    checkNeighbourhood(checker, near.nearest(random.bits() >> (14 + (k + 1) % 50), 0, 1));
    if (k == 0) {
        // The closest double to a multiple of pi/2 (6381956970095103 * 2^797), and its kin.
        for (const double x :
             {0x1.6ac5b262ca1ffp+849, 0x1.6ac5b262ca1ffp+848, 0x1.6ac5b262ca1ffp+850}) {
            checkNeighbourhood(checker, x);
        }
    }
}

// Halfway between two multiples of pi/1024, where the fast phase's step changes and its
// reduced argument is largest.
void betweenTableSteps(Random& random, std::uint64_t k, Checker& checker)
{
    static NearMultiples near;
    checkNeighbourhood(checker, near.nearest(k % 4096, 0.5, 512));
    checkNeighbourhood(checker, near.nearest(random.bits() >> (12 + k % 40), 0.5, 512));
}

const sweep::Family<Checker> kFamilies[] = {
    {"WithinOneTurn", withinOneTurn, 2'500'000},
    {"WithinAHundred", withinAHundred, 2'500'000},
    {"UpToTwoToTheEleven", upToTwoToTheEleven, 2'400'000},
    {"ModerateExponents", moderateExponents, 3'000'000},
    {"HugeArgumentsBelowTwoToThe64", hugeArgumentsBelowTwoToThe64, 1'500'000},
    {"HugeArgumentsUpToDblMax", hugeArgumentsUpToDblMax, 1'500'000},
    {"TinyAndSubnormal", tinyAndSubnormal, 2'000'000},
    {"NextToMultiplesOfHalfPi", nextToMultiplesOfHalfPi, 80'000},
    {"BetweenTableSteps", betweenTableSteps, 100'000},
};

class SinCosSweep : public ::testing::TestWithParam<sweep::Shard<Checker>> {};

TEST_P(SinCosSweep, MatchesMpfr)
{
    Checker checker;
    sweep::run(GetParam(), checker);
}

INSTANTIATE_TEST_SUITE_P(Families, SinCosSweep, ::testing::ValuesIn(sweep::shardsOf(kFamilies, 1)),
                         sweep::shardName<Checker>);

// The quarter, half and whole turns that hosts pass all the time, and their neighbours: sin
// or cos is tiny there, and the fast phase must still decide it (the slow phase costs some
// forty times as much), with the bits of the correctly rounded result.
TEST(SinCos, FastPhaseDecidesNextToMultiplesOfHalfPi)
{
    Checker checker;
    NearMultiples near;
    for (std::uint64_t k = 1; k <= 600; ++k) {
        double x = near.nearest(k, 0, 1);
        for (int i = 0; i < 3; ++i, x = std::nextafter(x, 0.0)) {
            for (const double signedX : {x, -x}) {
                SCOPED_TRACE(hex(signedX));
                double sine = 0;
                double cosine = 0;
                ASSERT_TRUE(norvex_elementary::phases::sinFast(signedX, sine));
                ASSERT_TRUE(norvex_elementary::phases::cosFast(signedX, cosine));
                EXPECT_EQ(bitsOf(sine), bitsOf(norvex_elementary::sin(signedX)));
                EXPECT_EQ(bitsOf(cosine), bitsOf(norvex_elementary::cos(signedX)));
                checker.check(signedX);
            }
        }
    }
}

// The integer reduction checked against its own claim, not only through the results it
// feeds: x = k pi/1024 + hi + lo with k right modulo 2048 and hi + lo within 2^-97 of the
// exact rest, relative to the rest's own size. (Its errors stay far below the fast phase's
// bound of 2^-68, so a reduction that kept fewer bits than it claims would change no result
// bit and fail no sweep.) Arguments of every size, and next to multiples of pi/2 and pi/1024,
// where the rest is tiny and its leading bits lie deep in the product.
TEST(SinCos, PayneHanekReductionWithinItsBound)
{
    mpfr_t step;
    mpfr_t q;
    mpfr_t rest;
    mpfr_t error;
    mpfr_inits2(1500, step, q, rest, error, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(step, MPFR_RNDN);
    mpfr_div_ui(step, step, 1024, MPFR_RNDN);
    std::uint64_t failures = 0;
    const auto check = [&](double x) {
        const norvex_elementary::StepReduction r = norvex_elementary::reducePayneHanek(x);
        mpfr_set_d(q, x, MPFR_RNDN);
        mpfr_div(q, q, step, MPFR_RNDN);
        mpfr_round(q, q);
        mpfr_mul(rest, q, step, MPFR_RNDN);
        mpfr_d_sub(rest, x, rest, MPFR_RNDN);
        mpfr_fmod_ui(q, q, 2048, MPFR_RNDN);
        const auto k = static_cast<std::uint32_t>((mpfr_get_si(q, MPFR_RNDN) + 2048) % 2048);
        mpfr_sub_d(error, rest, r.hi, MPFR_RNDN);
        mpfr_sub_d(error, error, r.lo, MPFR_RNDN);
        mpfr_mul_2si(rest, rest, -97, MPFR_RNDN);
        if ((r.k != k || mpfr_cmpabs(error, rest) > 0) && ++failures <= 10) {
            ADD_FAILURE() << "reducePayneHanek(" << hex(x) << ") = " << r.k << ", " << hex(r.hi)
                          << " + " << hex(r.lo) << ": k " << k << ", error "
                          << mpfr_get_d(error, MPFR_RNDN) << ", bound "
                          << mpfr_get_d(rest, MPFR_RNDN);
        }
    };
    Random random(12);
    NearMultiples near;
    // Not shortened under the sanitizers: one argument in 2^9 or so keeps fewer bits than
    // claimed when the leading bit is misplaced.
    for (std::uint64_t i = 0; i < 40000; ++i) {
        check(withExponent(random, 0, 1023));
        const double multiple =
            near.nearest(random.bits() >> (14 + i % 50), 0, i % 2 == 0 ? 1 : 512);
        if (multiple >= 1) {
            check(multiple);
            check(-std::nextafter(multiple, 0.0));
        }
    }
    check(0x1.6ac5b262ca1ffp+849);
    check(std::numeric_limits<double>::max());
    mpfr_clears(step, q, rest, error, static_cast<mpfr_ptr>(nullptr));
}

// The 64-bit products of the reduction of huge arguments: the four 32-bit products of 32-bit
// targets against known products, and against the product the compiler offers here.
TEST(SinCos, WideMultiplyGivesTheFullProduct)
{
    struct Case {
        const char* name;
        std::uint64_t a;
        std::uint64_t b;
        std::uint64_t hi;
        std::uint64_t lo;
    };
    const Case cases[] = {
        {"zero", 0, 0xffffffffffffffffu, 0, 0},
        {"largest squared", 0xffffffffffffffffu, 0xffffffffffffffffu, 0xfffffffffffffffeu, 1},
        {"carry out of the middle", 0xffffffffu, 0xffffffff00000001u, 0xfffffffeu, 0x1ffffffffu},
        {"2^63 times 2", 0x8000000000000000u, 2, 1, 0},
        {"mantissa times 2/pi", 0x1fffffffffffffu, 0xa2f9836e4e441529u, 0x145f306dc9c882u,
         0x02267c91b1bbead7u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const norvex_elementary::Product128 p :
             {norvex_elementary::multiply(c.a, c.b),
              norvex_elementary::multiplyBy32BitHalves(c.a, c.b)}) {
            EXPECT_EQ(p.hi, c.hi);
            EXPECT_EQ(p.lo, c.lo);
        }
    }
    std::mt19937_64 rng(12);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t a = rng() >> (i % 64);
        const std::uint64_t b = rng();
        const norvex_elementary::Product128 native = norvex_elementary::multiply(a, b);
        const norvex_elementary::Product128 halves = norvex_elementary::multiplyBy32BitHalves(a, b);
        ASSERT_EQ(native.hi, halves.hi) << a << " * " << b;
        ASSERT_EQ(native.lo, halves.lo) << a << " * " << b;
    }
}

// The reduction of huge arguments from 192 bits of 2/pi against the one from 256 bits: the
// same step and a reduced argument within 2^-112 of it, in every binade from 2^11 up.
TEST(SinCos, LargeReductionAgreesWithTheLongerOne)
{
    Random random(13);
    NearMultiples near;
    std::vector<double> xs;
    for (int i = 0; i < 200000; ++i) {
        xs.push_back(withExponent(random, 11, 1023));
    }
    // Next to multiples of pi/1024, where the reduced argument is tiny, and of pi/2048,
    // where the step is rounded from the first bit of the fraction.
    for (std::uint64_t k = 1; k < 3000; ++k) {
        xs.push_back(near.nearest(k << 30, 0, 512));
        xs.push_back(-near.nearest((k << 20) + 1, 0.5, 512));
    }
    for (const double x : xs) {
        const norvex_elementary::StepReduction large = norvex_elementary::reduceLarge(x);
        const norvex_elementary::StepReduction longer = norvex_elementary::reducePayneHanek(x);
        const double difference = (large.hi - longer.hi) + (large.lo - longer.lo);
        ASSERT_EQ(large.k, longer.k) << hex(x);
        ASSERT_LE(std::fabs(difference), 0x1p-112) << hex(x);
    }
}

// Each fast phase's estimate holds the exact value within its bound (MPFR at 300 bits): a
// bound that is too small shows here even where no rounding decision depends on it.
TEST(SinCos, EstimatesHoldTheExactValue)
{
    using norvex_elementary::phases::Estimate;
    mpfr_t exact, estimate;
    mpfr_inits2(300, exact, estimate, static_cast<mpfr_ptr>(nullptr));
    const auto check = [&](const char* what, double x, const Estimate& e, bool cosine) {
        mpfr_set_d(exact, x, MPFR_RNDN);
        if (cosine) {
            mpfr_cos(exact, exact, MPFR_RNDN);
        } else {
            mpfr_sin(exact, exact, MPFR_RNDN);
        }
        mpfr_set_d(estimate, e.hi, MPFR_RNDN);
        mpfr_add_d(estimate, estimate, e.lo, MPFR_RNDN);
        mpfr_sub(estimate, estimate, exact, MPFR_RNDN);
        mpfr_abs(estimate, estimate, MPFR_RNDN);
        return mpfr_cmp_d(estimate, e.bound) <= 0
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << what << "(" << hex(x) << ")";
    };
    Random random(14);
    const std::uint64_t n = sweep::count(200000);
    for (std::uint64_t i = 0; i < n; ++i) {
        // Both ends of the small arguments weigh most: the top, where the tail is largest.
        const double small =
            i % 2 == 0 ? withExponent(random, -26, -5) : random.uniform(0.05, 0.0625);
        const double any = i % 2 == 0 ? random.uniform(-10, 10) : withExponent(random, -26, 1023);
        namespace phases = norvex_elementary::phases;
        ASSERT_TRUE(check("sinSmall", small, phases::sinSmallEstimate(small).value(), false));
        ASSERT_TRUE(check("cosSmall", small, phases::cosSmallEstimate(small).value(), true));
        ASSERT_TRUE(check("sinTable", any, phases::sinTableEstimate(any).value(), false));
        ASSERT_TRUE(check("cosTable", any, phases::cosTableEstimate(any).value(), true));
    }
    mpfr_clears(exact, estimate, static_cast<mpfr_ptr>(nullptr));
}

// The slow phase decides only rare inputs in the sweeps above; here it computes everything.
TEST(SinCos, SlowPhaseAlone)
{
    Checker checker;
    Random random(10);
    const std::uint64_t n = sweep::count(20000);
    for (std::uint64_t i = 0; i < n; ++i) {
        checker.checkSlow(random.uniform(-10, 10));
        checker.checkSlow(withExponent(random, -30, 1023));
        checker.checkSlow(withExponent(random, -1074 + 52, -31));
        checker.checkSlow(fromBits(random.bits() & 0x800fffffffffffffu));
    }
    for (const double x : {0.0, -0.0, 0x1.6ac5b262ca1ffp+849, std::numeric_limits<double>::max()}) {
        checker.checkSlow(x);
    }
    // Next to the multiples of pi/128 that its table steps by, where the rest is tiny, of
    // either sign, and one of the two series is all the result.
    NearMultiples near;
    const double inf = std::numeric_limits<double>::infinity();
    for (std::uint64_t k = 1; k <= sweep::count(4000); ++k) {
        const double x = near.nearest(k, 0, 64);
        for (const double neighbour : {x, std::nextafter(x, 0.0), std::nextafter(x, inf)}) {
            checker.checkSlow(neighbour);
            checker.checkSlow(-neighbour);
        }
    }
}

} // namespace
