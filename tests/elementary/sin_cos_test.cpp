// SPDX-License-Identifier: MIT
// The library's own sin, cos and sinCos against MPFR's correctly rounded values, bit for bit:
// ordinary and huge arguments, arguments next to multiples of pi/2 and to the boundaries of
// the fast phase's table, tiny and subnormal arguments, inputs whose results lie extremely
// close to a rounding midpoint, and the slow phase on its own.
#include "elementary/argument_reduction.h"
#include "elementary/correctly_rounded.h"
#include "elementary/phases.h"
#include "elementary/wide_multiply.h"
#include "sweep_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using sweep::bitsOf;
using sweep::fromBits;
using sweep::hex;

// MPFR's correctly rounded sin and cos of a double, both from one mpfr_sin_cos call (the
// sweeps spend most of their time here), with subnormal results rounded once as a double
// holds them.
class SinCosReference {
public:
    SinCosReference() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
    {
        mpfr_inits2(53, x_, s_, c_, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
    }
    SinCosReference(const SinCosReference&) = delete;
    SinCosReference& operator=(const SinCosReference&) = delete;
    ~SinCosReference()
    {
        mpfr_clears(x_, s_, c_, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }

    void operator()(double x, double& sine, double& cosine)
    {
        mpfr_set_d(x_, x, MPFR_RNDN);
        // The result packs both ternary values: s + 4 c, 1 for above and 2 for below.
        const int t = mpfr_sin_cos(s_, c_, x_, MPFR_RNDN);
        const auto ternary = [](int code) { return code == 0 ? 0 : (code == 1 ? 1 : -1); };
        mpfr_subnormalize(s_, ternary(t & 3), MPFR_RNDN);
        mpfr_subnormalize(c_, ternary(t >> 2), MPFR_RNDN);
        sine = mpfr_get_d(s_, MPFR_RNDN);
        cosine = mpfr_get_d(c_, MPFR_RNDN);
    }

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
    mpfr_t x_, s_, c_;
};

// Compares sin, cos and both halves of sinCos of each input with MPFR and reports the first
// few misses.
class Checker {
public:
    Checker() = default;
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    void check(double x)
    {
        double expectedSin;
        double expectedCos;
        both_(x, expectedSin, expectedCos);
        double s;
        double c;
        norvex_elementary::sinCos(x, s, c);
        expect("sin", x, norvex_elementary::sin(x), expectedSin);
        expect("cos", x, norvex_elementary::cos(x), expectedCos);
        expect("sinCos sine", x, s, expectedSin);
        expect("sinCos cosine", x, c, expectedCos);
    }

    // The slow phase alone, against the shared reference.
    void checkSlow(double x)
    {
        expect("slow sin", x, norvex_elementary::phases::sinSlow(x), one_(mpfr_sin, x));
        expect("slow cos", x, norvex_elementary::phases::cosSlow(x), one_(mpfr_cos, x));
    }

    [[nodiscard]] bool failed() const
    {
        return misses_ != 0;
    }

private:
    void expect(const char* what, double x, double got, double expected)
    {
        if (bitsOf(got) == bitsOf(expected)) {
            return;
        }
        ++misses_;
        if (misses_ <= 10) {
            ADD_FAILURE() << what << "(" << hex(x) << ") = " << hex(got) << ", correctly rounded "
                          << hex(expected);
        }
    }

    SinCosReference both_;
    sweep::Reference one_;
    int misses_ = 0;
};

// Deterministic inputs from a seeded generator whose sequence the standard fixes.
class Inputs {
public:
    explicit Inputs(std::uint64_t seed) : rng_(seed) {}

    // Uniform in [lo, hi).
    double uniform(double lo, double hi)
    {
        const double unit = static_cast<double>(rng_() >> 11) * 0x1p-53;
        return lo + (hi - lo) * unit;
    }

    // Random sign and mantissa, the unbiased exponent uniform in [minExponent, maxExponent].
    double withExponent(int minExponent, int maxExponent)
    {
        const std::uint64_t span = static_cast<std::uint64_t>(maxExponent - minExponent + 1);
        const std::uint64_t biased = static_cast<std::uint64_t>(minExponent + 1023) + rng_() % span;
        return fromBits((rng_() & 0x800fffffffffffffu) | (biased << 52));
    }

    std::uint64_t bits()
    {
        return rng_();
    }

private:
    std::mt19937_64 rng_;
};

struct SweepCase {
    const char* name;
    std::uint64_t seed;
    double lo;
    double hi;
};

void runUniform(const SweepCase& c, std::uint64_t n)
{
    SCOPED_TRACE(c.name);
    Checker checker;
    Inputs inputs(c.seed);
    for (std::uint64_t i = 0; i < n && !checker.failed(); ++i) {
        checker.check(inputs.uniform(c.lo, c.hi));
    }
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

TEST(SinCosSweep, WithinOneTurn)
{
    runUniform({"[-2pi, 2pi)", 1, -6.283185307179586, 6.283185307179586}, sweep::count(2500000));
}

TEST(SinCosSweep, WithinAHundred)
{
    runUniform({"[-100, 100)", 2, -100, 100}, sweep::count(2500000));
}

// Up to the end of the Cody-Waite reduction, and just past it.
TEST(SinCosSweep, UpToTwoToTheEleven)
{
    runUniform({"[-2^11, 2^11)", 3, -2048, 2048}, sweep::count(1600000));
    runUniform({"[2^11, 2^12)", 4, 2048, 4096}, sweep::count(800000));
}

// Every binade from 2^-26 to 2^11.
TEST(SinCosSweep, ModerateExponents)
{
    Checker checker;
    Inputs inputs(5);
    const std::uint64_t n = sweep::count(3000000);
    for (std::uint64_t i = 0; i < n && !checker.failed(); ++i) {
        checker.check(inputs.withExponent(-26, 10));
    }
}

// Every binade from 2^11 to DBL_MAX, by the integer reduction.
void runHuge(std::uint64_t seed, int minExponent, int maxExponent, std::uint64_t n)
{
    Checker checker;
    Inputs inputs(seed);
    for (std::uint64_t i = 0; i < n && !checker.failed(); ++i) {
        checker.check(inputs.withExponent(minExponent, maxExponent));
    }
}

TEST(SinCosSweep, HugeArgumentsBelowTwoToThe64)
{
    runHuge(6, 11, 63, sweep::count(1500000));
}

TEST(SinCosSweep, HugeArgumentsUpToDblMax)
{
    runHuge(11, 64, 1023, sweep::count(1500000));
    Checker checker;
    const double largest[] = {std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::max(),
                              0x1.fffffffffffffp+1022,
                              0x1p+1023,
                              0x1p+11,
                              -0x1p+11,
                              0x1.fffffffffffffp+10};
    for (const double x : largest) {
        checker.check(x);
    }
}

// Tiny arguments on both sides of the thresholds where sin x rounds to x and cos x to 1, and
// subnormals.
TEST(SinCosSweep, TinyAndSubnormal)
{
    Checker checker;
    Inputs inputs(7);
    const std::uint64_t n = sweep::count(2000000);
    for (std::uint64_t i = 0; i < n && !checker.failed(); ++i) {
        checker.check(inputs.withExponent(-70, -10));
        checker.check(fromBits(inputs.bits() & 0x800fffffffffffffu));
        checker.check(inputs.withExponent(-1022, -71));
    }
    for (const double edge : {0x1p-26, 0x1p-27, 0x1p-25}) {
        double x = edge;
        for (int step = 0; step < 4; ++step) {
            checker.check(x);
            checker.check(-x);
            x = std::nextafter(x, 0.0);
        }
        x = edge;
        for (int step = 0; step < 4; ++step) {
            x = std::nextafter(x, 1.0);
            checker.check(x);
            checker.check(-x);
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

// Where sin or cos is nearly zero: the reduced argument is then tiny and must come out with
// its full relative accuracy.
TEST(SinCosSweep, NextToMultiplesOfHalfPi)
{
    Checker checker;
    NearMultiples near;
    Inputs inputs(8);
    const std::uint64_t n = sweep::count(80000);
    for (std::uint64_t k = 1; k <= n && !checker.failed(); ++k) {
        checkNeighbourhood(checker, near.nearest(k, 0, 1));
        // k spread over [1, 2^50]: the nearest double still lies within half an ulp.
        checkNeighbourhood(checker, near.nearest(inputs.bits() >> (14 + k % 50), 0, 1));
    }
    // The closest double to a multiple of pi/2 (6381956970095103 * 2^797), and its kin.
    for (const double x :
         {0x1.6ac5b262ca1ffp+849, 0x1.6ac5b262ca1ffp+848, 0x1.6ac5b262ca1ffp+850}) {
        checkNeighbourhood(checker, x);
    }
}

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

// Halfway between two multiples of pi/1024, where the fast phase's step changes and its
// reduced argument is largest.
TEST(SinCosSweep, BetweenTableSteps)
{
    Checker checker;
    NearMultiples near;
    Inputs inputs(9);
    const std::uint64_t n = sweep::count(100000);
    for (std::uint64_t i = 0; i < n && !checker.failed(); ++i) {
        checkNeighbourhood(checker, near.nearest(i % 4096, 0.5, 512));
        checkNeighbourhood(checker, near.nearest(inputs.bits() >> (12 + i % 40), 0.5, 512));
    }
}

// Inputs whose sin or cos lies within 2^-29 to 2^-55 ulp of a midpoint between two doubles
// (found by tools/hard_cases/sin_cos_hard_cases.cpp, with MPFR at 320 bits): the fast phase must
// leave each to the slow phase, and the result must still be the correctly rounded one.
TEST(SinCos, HardCases)
{
    struct Case {
        bool cosine;
        double x; // distance from the midpoint in ulps of the result in the comment
    };
    const Case cases[] = {
        // Solved for near x = 0, where sin x - x and cos x - 1 change slowly.
        {false, 0x1.7137449123ef6p-26}, // 2^-53.2
        {false, 0x1.8db9cb7511e9ep-25}, // 2^-53.0
        {false, 0x1.7137449123ef7p-26}, // 2^-52.7
        {false, 0x1.b3763ec73f6f6p-23}, // 2^-52.3
        {false, 0x1.3905b4a6d76dp-23},  // 2^-51.8
        {false, 0x1.4f747439b348bp-25}, // 2^-51.6
        {false, 0x1.4850bcdbf13a1p-23}, // 2^-51.6
        {false, 0x1.7137449123ef5p-26}, // 2^-51.4
        {false, 0x1.71b22e0deba0ap-22}, // 2^-51.4
        {false, 0x1.e3cf476542bd1p-25}, // 2^-51.3
        {false, 0x1.0de601024fb89p-23}, // 2^-51.2
        {false, 0x1.bcee70ebe7ecap-25}, // 2^-51.1
        {false, 0x1.30c7efbee12aep-24}, // 2^-51.1
        {false, 0x1.4f747439b348ap-25}, // 2^-50.9
        {false, 0x1.4c846eb3ea825p-22}, // 2^-50.9
        {false, 0x1.24481df74524bp-22}, // 2^-50.8
        {false, 0x1.45dd7c26e54bbp-24}, // 2^-50.7
        {false, 0x1.86e04a802a748p-21}, // 2^-50.7
        {false, 0x1.e98d0916cccf9p-21}, // 2^-50.7
        {false, 0x1.6756caf087addp-23}, // 2^-50.6
        {true, 0x1.37b1311fb4936p-22},  // 2^-54.6
        {true, 0x1.5e5c1cd6c4e6fp-22},  // 2^-54.2
        {true, 0x1.6a09e667f3bcdp-27},  // 2^-53.8
        {true, 0x1.6a09e667f3bccp-27},  // 2^-53.3
        {true, 0x1.2c2fc595456a7p-25},  // 2^-52.6
        {true, 0x1.726d41832a0cp-24},   // 2^-52.4
        {true, 0x1.fdfefefebe3dbp-24},  // 2^-52.4
        {true, 0x1.94c583ada5b53p-26},  // 2^-52.3
        {true, 0x1.43c7177258038p-22},  // 2^-52.1
        {true, 0x1.e5f684a5f36fep-22},  // 2^-52.1
        {true, 0x1.6a09e667f3bcep-27},  // 2^-52.0
        {true, 0x1.5369480174816p-23},  // 2^-52.0
        {true, 0x1.3988e1409212fp-26},  // 2^-51.9
        {true, 0x1.46178e11bbb0fp-21},  // 2^-51.9
        {true, 0x1.9f625847a58a4p-23},  // 2^-51.8
        {true, 0x1.8a85c24f7065ap-25},  // 2^-51.7
        {true, 0x1.3988e1409212ep-26},  // 2^-51.5
        {true, 0x1.deeea11683f49p-26},  // 2^-51.4
        {true, 0x1.2f9422c23c47fp-24},  // 2^-51.4
        {true, 0x1.79f3cf0a9fb56p-23},  // 2^-51.4
        // Found by scanning random arguments of every size.
        {true, 0x1.88054593f7435p-3},     // 2^-38.0
        {true, 0x1.588434a4b1ffbp+3},     // 2^-37.6
        {false, 0x1.0f9e01eebbea6p+8},    // 2^-34.7
        {false, 0x1.2e20d396972bfp-6},    // 2^-34.5
        {true, 0x1.9df7cdad29ebdp+132},   // 2^-33.5
        {false, 0x1.8db9cb74fb629p-25},   // 2^-33.2
        {true, 0x1.d1315a93327afp-14},    // 2^-32.9
        {false, 0x1.bff1f9b23119bp-3},    // 2^-32.8
        {false, 0x1.c367205b93125p+6},    // 2^-32.7
        {true, 0x1.dec143a730762p+1},     // 2^-32.7
        {true, 0x1.a4201891a735cp-7},     // 2^-32.3
        {true, 0x1.5e90b8ab416aap+676},   // 2^-32.2
        {true, 0x1.eb91bc20475c6p-6},     // 2^-32.1
        {false, 0x1.bf0ae75494375p+5},    // 2^-32.1
        {true, 0x1.6a6092e8e8894p+208},   // 2^-31.9
        {false, 0x1.4e41850ced6adp+1023}, // 2^-31.8
        {true, 0x1.407939b86f592p-8},     // 2^-31.7
        {false, 0x1.d76122ed4caf7p-19},   // 2^-31.7
        {false, 0x1.f8e165a88ef24p-4},    // 2^-31.6
        {false, 0x1.8699581ea5d6cp-3},    // 2^-31.6
        {true, 0x1.e0b56f04990a4p+6},     // 2^-31.6
        {false, 0x1.baffac1aa9a4dp-7},    // 2^-31.6
        {false, 0x1.a676c9abc9167p-2},    // 2^-31.4
        {false, 0x1.b6dfbdf0c24cp+345},   // 2^-31.3
        {false, 0x1.48231ce6d8215p+7},    // 2^-31.1
        {false, 0x1.e333f5d52ca82p+10},   // 2^-31.0
        {false, 0x1.cdf78e395b83ep-8},    // 2^-31.0
        {false, 0x1.af029489f62b9p-21},   // 2^-31.0
        {false, 0x1.db8b6b787f932p+10},   // 2^-31.0
        {true, 0x1.71118f312c8bbp-17},    // 2^-30.9
        {true, 0x1.08fa35db194ebp+3},     // 2^-30.9
        {true, 0x1.748875d0334b5p+3},     // 2^-30.8
        {false, 0x1.9be59800c7e47p+494},  // 2^-30.7
        {true, 0x1.2902bf83845c4p+0},     // 2^-30.6
        {true, 0x1.cf320e4aef805p-12},    // 2^-30.2
        {false, 0x1.0997a1f9d19f7p+10},   // 2^-30.2
        {false, 0x1.fa3e3afaf517dp+8},    // 2^-30.2
        {false, 0x1.e96bca0a57c2ep-15},   // 2^-30.2
        {true, 0x1.dbff95aba90d1p+700},   // 2^-30.2
        {false, 0x1.f89986fabdc35p-8},    // 2^-30.1
        {false, 0x1.a193d2a4ee9ddp-1},    // 2^-29.8
        {true, 0x1.6d8e9eb36b6e2p-23},    // 2^-29.8
        {false, 0x1.5488a4a99e82bp+8},    // 2^-29.8
        {false, 0x1.ee492f1456efbp+564},  // 2^-29.8
        {true, 0x1.06c2187dc42d6p+727},   // 2^-29.8
        {false, 0x1.eb3da62eb3beap+0},    // 2^-29.5
        {true, 0x1.f957e81ee6f2ep+4},     // 2^-29.5
        {true, 0x1.a5a8be22d5fefp+10},    // 2^-29.4
        {true, 0x1.b0e251881b1f4p+0},     // 2^-29.4
        {false, 0x1.e58191d82a3cep+629},  // 2^-29.4
        {false, 0x1.a833661bd7c0fp+731},  // 2^-29.4
        {false, 0x1.8852af7329588p-11},   // 2^-29.4
        {false, 0x1.af5e75f9a2081p+0},    // 2^-29.3
        {false, 0x1.322b931955ae4p-11},   // 2^-29.3
        {true, 0x1.ea7866ff70532p+6},     // 2^-29.3
        {true, 0x1.938ebb614f85p+6},      // 2^-29.3
        {true, 0x1.77079b22606fdp-13},    // 2^-29.3
        {true, 0x1.684f9c2ce1f47p-21},    // 2^-29.3
        {true, 0x1.927d23e50a662p-11},    // 2^-29.1
        {false, 0x1.86bda638cf8f8p-2},    // 2^-29.1
    };
    Checker checker;
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.x));
        double unused;
        const bool decided = c.cosine ? norvex_elementary::phases::cosFast(c.x, unused)
                                      : norvex_elementary::phases::sinFast(c.x, unused);
        EXPECT_FALSE(decided);
        checker.check(c.x);
        checker.check(-c.x);
        checker.checkSlow(c.x);
    }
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
    Inputs inputs(13);
    NearMultiples near;
    std::vector<double> xs;
    for (int i = 0; i < 200000; ++i) {
        xs.push_back(inputs.withExponent(11, 1023));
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
    Inputs inputs(14);
    const std::uint64_t n = sweep::count(200000);
    for (std::uint64_t i = 0; i < n; ++i) {
        // Both ends of the small arguments weigh most: the top, where the tail is largest.
        const double small =
            i % 2 == 0 ? inputs.withExponent(-26, -5) : inputs.uniform(0.05, 0.0625);
        const double any = i % 2 == 0 ? inputs.uniform(-10, 10) : inputs.withExponent(-26, 1023);
        namespace phases = norvex_elementary::phases;
        ASSERT_TRUE(check("sinSmall", small, phases::sinSmallEstimate(small), false));
        ASSERT_TRUE(check("cosSmall", small, phases::cosSmallEstimate(small), true));
        ASSERT_TRUE(check("sinTable", any, phases::sinTableEstimate(any), false));
        ASSERT_TRUE(check("cosTable", any, phases::cosTableEstimate(any), true));
    }
    mpfr_clears(exact, estimate, static_cast<mpfr_ptr>(nullptr));
}

// The slow phase decides only rare inputs in the sweeps above; here it computes everything.
TEST(SinCos, SlowPhaseAlone)
{
    Checker checker;
    Inputs inputs(10);
    const std::uint64_t n = sweep::count(20000);
    for (std::uint64_t i = 0; i < n && !checker.failed(); ++i) {
        checker.checkSlow(inputs.uniform(-10, 10));
        checker.checkSlow(inputs.withExponent(-30, 1023));
        checker.checkSlow(inputs.withExponent(-1074 + 52, -31));
        checker.checkSlow(fromBits(inputs.bits() & 0x800fffffffffffffu));
    }
    for (const double x : {0.0, -0.0, 0x1.6ac5b262ca1ffp+849, std::numeric_limits<double>::max()}) {
        checker.checkSlow(x);
    }
}

} // namespace
