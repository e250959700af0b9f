// SPDX-License-Identifier: MIT
// The 256-bit floating-point type of the slow phases, operation by operation against MPFR.
#include "elementary/bigfloat.h"
#include "sweep_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using norvex_elementary::BigFloat;

// Holds a BigFloat exactly (256 bits) or an exact result of an operation on two (1024 bits).
class Mp {
public:
    explicit Mp(mpfr_prec_t precision = 1024)
    {
        mpfr_init2(v_, precision);
    }
    explicit Mp(const BigFloat& b) : Mp(256)
    {
        set(b);
    }
    Mp(const Mp&) = delete;
    Mp& operator=(const Mp&) = delete;
    ~Mp()
    {
        mpfr_clear(v_);
    }
    mpfr_ptr get()
    {
        return v_;
    }

    void set(const BigFloat& b)
    {
        mpfr_set_ui(v_, 0, MPFR_RNDN);
        if (b.sign() == 0) {
            return;
        }
        for (int i = 0; i < BigFloat::kLimbs; ++i) {
            mpfr_mul_2ui(v_, v_, 32, MPFR_RNDN);
            mpfr_add_ui(v_, v_, b.limb(i), MPFR_RNDN);
        }
        mpfr_mul_2si(v_, v_, b.exponent() - 256, MPFR_RNDN);
        if (b.sign() < 0) {
            mpfr_neg(v_, v_, MPFR_RNDN);
        }
    }

private:
    mpfr_t v_;
};

// The exponent range of a double, so that MPFR rounds into subnormals and overflows as a
// double does.
struct ExponentRangeOfDouble {
    ExponentRangeOfDouble() : emin(mpfr_get_emin()), emax(mpfr_get_emax())
    {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
    }
    ~ExponentRangeOfDouble()
    {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ExponentRangeOfDouble(const ExponentRangeOfDouble&) = delete;
    ExponentRangeOfDouble& operator=(const ExponentRangeOfDouble&) = delete;
    mpfr_exp_t emin;
    mpfr_exp_t emax;
};

BigFloat randomBig(std::mt19937_64& rng, int minExponent, int maxExponent)
{
    std::uint32_t limbs[BigFloat::kLimbs];
    for (std::uint32_t& l : limbs) {
        l = static_cast<std::uint32_t>(rng());
    }
    limbs[0] |= 0x80000000u;
    // Sparse mantissas too, so that carries, exact cancellations and ties occur.
    if (rng() % 4 == 0) {
        for (int i = 1 + static_cast<int>(rng() % 7); i < BigFloat::kLimbs; ++i) {
            limbs[i] = rng() % 2 == 0 ? 0u : 0xffffffffu;
        }
    }
    std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
    return BigFloat(rng() % 2 == 0 ? 1 : -1, exponent(rng), limbs);
}

// |got - exact| <= 2^-255 |exact|, and got truncated toward zero when exactTruncation.
void expectClose(const BigFloat& got, mpfr_ptr exact, bool exactTruncation)
{
    Mp g(got);
    if (mpfr_zero_p(exact)) {
        EXPECT_EQ(got.sign(), 0);
        return;
    }
    Mp diff;
    mpfr_sub(diff.get(), g.get(), exact, MPFR_RNDN);
    mpfr_abs(diff.get(), diff.get(), MPFR_RNDN);
    Mp bound;
    mpfr_abs(bound.get(), exact, MPFR_RNDN);
    mpfr_mul_2si(bound.get(), bound.get(), -255, MPFR_RNDN);
    EXPECT_LE(mpfr_cmp(diff.get(), bound.get()), 0);
    if (exactTruncation) {
        Mp truncated(256);
        mpfr_set(truncated.get(), exact, MPFR_RNDZ);
        EXPECT_TRUE(mpfr_equal_p(truncated.get(), g.get()));
    }
}

TEST(BigFloat, ArithmeticWithinTwoToMinus255)
{
    std::mt19937_64 rng(20261222);
    const std::uint64_t n = sweep::count(200000);
    for (std::uint64_t i = 0; i < n; ++i) {
        // Near exponents (cancellation, carries) as well as far apart ones.
        const int spread = i % 2 == 0 ? 2 : 300;
        const BigFloat a = randomBig(rng, -spread, spread);
        const BigFloat b = rng() % 16 == 0 ? -a : randomBig(rng, -spread, spread);
        Mp ma(a);
        Mp mb(b);
        Mp exact;
        SCOPED_TRACE(i);
        mpfr_add(exact.get(), ma.get(), mb.get(), MPFR_RNDN);
        expectClose(a + b, exact.get(), false);
        mpfr_sub(exact.get(), ma.get(), mb.get(), MPFR_RNDN);
        expectClose(a - b, exact.get(), false);
        mpfr_mul(exact.get(), ma.get(), mb.get(), MPFR_RNDN);
        expectClose(a * b, exact.get(), true);
        mpfr_div(exact.get(), ma.get(), mb.get(), MPFR_RNDZ);
        expectClose(a / b, exact.get(), true);
        const std::uint32_t d =
            1 + static_cast<std::uint32_t>(rng() % (i % 2 == 0 ? 10000u : 0xffffffffu));
        mpfr_div_ui(exact.get(), ma.get(), d, MPFR_RNDZ);
        expectClose(a.dividedBy(d), exact.get(), true);
        EXPECT_EQ(a < b, mpfr_less_p(ma.get(), mb.get()) != 0);
        EXPECT_EQ(b < a, mpfr_less_p(mb.get(), ma.get()) != 0);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST(BigFloat, ZeroBehaves)
{
    const BigFloat zero;
    const BigFloat one = BigFloat::fromDouble(1.0);
    EXPECT_EQ(zero.sign(), 0);
    EXPECT_EQ((one - one).sign(), 0);
    EXPECT_EQ((zero * one).sign(), 0);
    EXPECT_EQ((zero / one).sign(), 0);
    EXPECT_EQ((zero + one).toDouble(), 1.0);
    EXPECT_EQ((one + zero).toDouble(), 1.0);
    EXPECT_EQ((zero - one).toDouble(), -1.0);
    EXPECT_EQ(BigFloat::fromDouble(-0.0).sign(), 0);
    EXPECT_EQ(sweep::bitsOf(zero.toDouble()), 0u);
    EXPECT_TRUE(zero < one);
    EXPECT_TRUE(-one < zero);
    EXPECT_FALSE(zero < zero);
}

// fromDouble then toDouble is the identity on every finite double, and timesPowerOfTwo exact.
TEST(BigFloat, DoubleRoundTrip)
{
    std::mt19937_64 rng(7);
    const std::uint64_t n = sweep::count(1000000);
    for (std::uint64_t i = 0; i < n; ++i) {
        std::uint64_t bits = rng();
        if ((bits & 0x7ff0000000000000u) == 0x7ff0000000000000u) {
            continue;
        }
        if (i % 4 == 0) {
            bits &= 0x800fffffffffffffu; // subnormals
        }
        const double d = sweep::fromBits(bits);
        const BigFloat b = BigFloat::fromDouble(d);
        ASSERT_EQ(sweep::bitsOf(b.toDouble()), sweep::bitsOf(d == 0 ? 0.0 : d)) << sweep::hex(d);
        if (d != 0) {
            ASSERT_EQ(b.sign(), d < 0 ? -1 : 1);
            ASSERT_EQ(b.timesPowerOfTwo(-3).timesPowerOfTwo(3).toDouble(), d);
        }
    }
}

// toDouble rounds a 256-bit value once, as MPFR does, across the normal and subnormal range
// and into overflow.
TEST(BigFloat, ToDoubleRoundsToNearestEven)
{
    std::mt19937_64 rng(99);
    const ExponentRangeOfDouble range;
    Mp r(53);
    const std::uint64_t n = sweep::count(1000000);
    for (std::uint64_t i = 0; i < n; ++i) {
        const BigFloat b = randomBig(rng, i % 2 == 0 ? -1080 : -1000, i % 2 == 0 ? -1010 : 1030);
        // Ties: a mantissa cut after some bit with just the next bit set.
        BigFloat value = b;
        if (i % 8 == 0) {
            std::uint32_t limbs[BigFloat::kLimbs] = {};
            limbs[0] = b.limb(0);
            limbs[1] = (b.limb(1) & ~((2u << (rng() % 31)) - 1)) | (1u << (rng() % 31));
            value = BigFloat(b.sign(), b.exponent(), limbs);
        }
        Mp exact(value);
        const int t = mpfr_set(r.get(), exact.get(), MPFR_RNDN);
        mpfr_subnormalize(r.get(), mpfr_check_range(r.get(), t, MPFR_RNDN), MPFR_RNDN);
        const double expected = mpfr_get_d(r.get(), MPFR_RNDN);
        ASSERT_EQ(sweep::bitsOf(value.toDouble()), sweep::bitsOf(expected)) << i;
    }
}

TEST(BigFloat, HexStringIsExact)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"0x1p0", 1.0},
        {"-0x1.8p1", -3.0},
        {"0x.8", 0.5},
        {"0X1.921FB54442D18p+1", 0x1.921fb54442d18p+1},
        {"0x1p-1074", 0x1p-1074},
        {"0xffp-4", 15.9375},
        {"0x0", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sweep::bitsOf(BigFloat::fromHexString(c.text).toDouble()),
                  sweep::bitsOf(c.expected));
    }
    // pi/2 to 256 bits, then its tail beyond the double.
    const BigFloat halfPi =
        BigFloat::fromHexString("0x1."
                                "921fb54442d18469898cc51701b839a252049c1114cf98e804177d4c76273644a2"
                                "9410f31c6809bbdf2a33679ap+0");
    Mp expected(256);
    mpfr_const_pi(expected.get(), MPFR_RNDZ);
    mpfr_div_2ui(expected.get(), expected.get(), 1, MPFR_RNDZ);
    Mp got(halfPi);
    EXPECT_TRUE(mpfr_equal_p(got.get(), expected.get()));
    EXPECT_EQ((halfPi - BigFloat::fromDouble(0x1.921fb54442d18p0)).toDouble(),
              0x1.1a62633145c07p-54);
}

} // namespace
