// SPDX-License-Identifier: MIT
// The 192-bit floating-point type of the slow phases, operation by operation against MPFR.
#include "elementary/float192.h"
#include "sweep_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using norvex_elementary::Float192;
using norvex_elementary::toDouble;
using norvex_elementary::toFloat192;

// Holds a Float192 exactly (192 bits) or an exact result of an operation on two (1024 bits).
class Mp {
public:
    explicit Mp(mpfr_prec_t precision = 1024)
    {
        mpfr_init2(v_, precision);
    }
    explicit Mp(const Float192& f) : Mp(192)
    {
        mpfr_set_ui(v_, 0, MPFR_RNDN);
        for (const std::uint64_t w : f.word) {
            mpfr_mul_2ui(v_, v_, 32, MPFR_RNDN);
            mpfr_add_ui(v_, v_, static_cast<unsigned long>(w >> 32), MPFR_RNDN);
            mpfr_mul_2ui(v_, v_, 32, MPFR_RNDN);
            mpfr_add_ui(v_, v_, static_cast<unsigned long>(w & 0xffffffffu), MPFR_RNDN);
        }
        mpfr_mul_2si(v_, v_, f.exponent - 192, MPFR_RNDN);
        if (f.negative) {
            mpfr_neg(v_, v_, MPFR_RNDN);
        }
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

private:
    mpfr_t v_;
};

// The exponent range of a double, so that MPFR rounds into subnormals as a double does.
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

Float192 randomFloat(std::mt19937_64& rng, int minExponent, int maxExponent)
{
    Float192 f{{rng() | (std::uint64_t{1} << 63), rng(), rng()}, 0, rng() % 2 == 0};
    // Sparse mantissas too, so that carries, exact cancellations and ties occur.
    if (rng() % 4 == 0) {
        for (int i = 1 + static_cast<int>(rng() % 2); i < 3; ++i) {
            f.word[i] = rng() % 2 == 0 ? 0u : ~std::uint64_t{0};
        }
    }
    f.exponent = std::uniform_int_distribution<int>(minExponent, maxExponent)(rng);
    return f;
}

// got is normalised and within bound * |exact| + absolute; no larger than exact in magnitude
// where absolute is not given (a product).
void expectWithin(const Float192& got, mpfr_ptr exact, double log2Bound,
                  mpfr_ptr absolute = nullptr)
{
    if (mpfr_zero_p(exact)) {
        EXPECT_TRUE(norvex_elementary::isZero(got) && !got.negative);
        return;
    }
    ASSERT_NE(got.word[0] >> 63, 0u);
    Mp g(got);
    if (absolute == nullptr) {
        EXPECT_LE(mpfr_cmpabs(g.get(), exact), 0);
    }
    Mp diff;
    mpfr_sub(diff.get(), g.get(), exact, MPFR_RNDN);
    mpfr_abs(diff.get(), diff.get(), MPFR_RNDN);
    Mp bound;
    mpfr_abs(bound.get(), exact, MPFR_RNDN);
    mpfr_mul_d(bound.get(), bound.get(), std::exp2(log2Bound), MPFR_RNDU);
    if (absolute != nullptr) {
        mpfr_add(bound.get(), bound.get(), absolute, MPFR_RNDU);
    }
    EXPECT_LE(mpfr_cmp(diff.get(), bound.get()), 0);
}

// Products within 2^-190.9, truncated toward zero, and sums within 2^-191 plus 2^(e - 256),
// e the larger operand's exponent (which is 2^(c - 255) of a sum that cancels by 2^c).
TEST(Float192, ArithmeticWithinItsBounds)
{
    std::mt19937_64 rng(20270102);
    const std::uint64_t n = sweep::count(200000);
    for (std::uint64_t i = 0; i < n; ++i) {
        // Near exponents (cancellation, carries) as well as far apart ones, past 256 bits.
        const int spread = i % 2 == 0 ? 2 : 300;
        const Float192 a = randomFloat(rng, -spread, spread);
        Float192 b = randomFloat(rng, -spread, spread);
        if (rng() % 16 == 0) {
            b = norvex_elementary::negated(a);
            b.word[2] ^= rng() % 2; // exact cancellation, or all but the last bit
        }
        Mp ma(a);
        Mp mb(b);
        Mp exact;
        Mp absolute;
        mpfr_set_ui(absolute.get(), 1, MPFR_RNDN);
        mpfr_mul_2si(absolute.get(), absolute.get(), std::max(a.exponent, b.exponent) - 256,
                     MPFR_RNDN);
        SCOPED_TRACE(i);
        mpfr_add(exact.get(), ma.get(), mb.get(), MPFR_RNDN);
        expectWithin(a + b, exact.get(), -191, absolute.get());
        mpfr_sub(exact.get(), ma.get(), mb.get(), MPFR_RNDN);
        expectWithin(a - b, exact.get(), -191, absolute.get());
        mpfr_mul(exact.get(), ma.get(), mb.get(), MPFR_RNDN);
        expectWithin(a * b, exact.get(), -190.9);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

// Sums and products of doubles are exact when they fit: the slow phase of atan2 relies on it
// for n - c d and d + c n.
TEST(Float192, ExactWhereTheResultFits)
{
    std::mt19937_64 rng(5);
    const std::uint64_t n = sweep::count(100000);
    for (std::uint64_t i = 0; i < n; ++i) {
        const double x = std::ldexp(static_cast<double>(rng() >> 11), -52);
        const double c = static_cast<double>(rng() % 129) / 128;
        const double y = x * (1 + std::ldexp(static_cast<double>(rng() >> 40), -30));
        Mp mx(toFloat192(x));
        Mp mc(toFloat192(c));
        Mp my(toFloat192(y));
        Mp exact;
        mpfr_mul(exact.get(), mc.get(), my.get(), MPFR_RNDN);
        mpfr_sub(exact.get(), mx.get(), exact.get(), MPFR_RNDN);
        const Float192 got = toFloat192(x) - toFloat192(c) * toFloat192(y);
        Mp g(got);
        ASSERT_TRUE(mpfr_equal_p(g.get(), exact.get())) << sweep::hex(x) << " " << c;
    }
}

TEST(Float192, ZeroBehaves)
{
    const Float192 zero = toFloat192(0.0);
    const Float192 one = toFloat192(1.0);
    struct Case {
        const char* name;
        Float192 got;
        double expected;
    };
    const Case cases[] = {
        {"one - one", one - one, 0.0},
        {"zero * one", zero * one, 0.0},
        {"-one * zero", norvex_elementary::negated(one) * zero, 0.0},
        {"zero + one", zero + one, 1.0},
        {"one + zero", one + zero, 1.0},
        {"zero - one", zero - one, -1.0},
        {"-0", toFloat192(-0.0), 0.0},
        {"-zero", norvex_elementary::negated(zero), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sweep::bitsOf(toDouble(c.got)), sweep::bitsOf(c.expected));
        EXPECT_EQ(norvex_elementary::isZero(c.got), c.expected == 0);
        EXPECT_FALSE(c.expected == 0 && c.got.negative);
    }
}

// toFloat192 then toDouble is the identity on every finite double (zero unsigned).
TEST(Float192, DoubleRoundTrip)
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
        ASSERT_EQ(sweep::bitsOf(toDouble(toFloat192(d))), sweep::bitsOf(d == 0 ? 0.0 : d))
            << sweep::hex(d);
    }
    const double max = std::numeric_limits<double>::max();
    EXPECT_EQ(toDouble(toFloat192(-max)), -max);
}

// toDouble rounds a 192-bit value once, as MPFR does, across the normal and subnormal range
// and below it.
TEST(Float192, ToDoubleRoundsToNearestEven)
{
    std::mt19937_64 rng(99);
    const ExponentRangeOfDouble range;
    Mp r(53);
    const std::uint64_t n = sweep::count(1000000);
    for (std::uint64_t i = 0; i < n; ++i) {
        Float192 value = randomFloat(rng, i % 2 == 0 ? -1085 : -1000, i % 2 == 0 ? -1010 : 1020);
        // Ties: a mantissa cut after some bit with just the next bit set.
        if (i % 8 == 0) {
            const int cut = static_cast<int>(rng() % 63);
            value.word[0] =
                (value.word[0] & ~((std::uint64_t{2} << cut) - 1)) | (std::uint64_t{1} << cut);
            value.word[1] = 0;
            value.word[2] = 0;
        }
        Mp exact(value);
        const int t = mpfr_set(r.get(), exact.get(), MPFR_RNDN);
        mpfr_subnormalize(r.get(), mpfr_check_range(r.get(), t, MPFR_RNDN), MPFR_RNDN);
        const double expected = mpfr_get_d(r.get(), MPFR_RNDN);
        ASSERT_EQ(sweep::bitsOf(toDouble(value)), sweep::bitsOf(expected)) << i;
    }
}

} // namespace
