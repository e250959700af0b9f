// SPDX-License-Identifier: MIT
#include "elementary/correctly_rounded.h"
#include "elementary/phases.h"
#include "sweep_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

namespace {

using sweep::bitsOf;
using sweep::fromBits;
using sweep::hex;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Pair = std::pair<double, double>;

// Compares `count` pairs from `next` with MPFR's correctly rounded hypot, bit for bit, and
// reports the first misses with their inputs.
template <class Next>
void expectCorrectlyRounded(std::uint64_t count, Next next)
{
    sweep::Reference reference;
    std::uint64_t misses = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const Pair p = next();
        const double got = norvex_elementary::hypot(p.first, p.second);
        const double want = reference(mpfr_hypot, p.first, p.second);
        if (bitsOf(got) != bitsOf(want)) {
            ++misses;
            if (misses <= 10) {
                ADD_FAILURE() << "hypot(" << hex(p.first) << ", " << hex(p.second)
                              << ") = " << hex(got) << ", correctly rounded " << hex(want);
            }
        }
    }
    EXPECT_EQ(misses, 0U) << "of " << count << " pairs";
}

// Random sign and significand, binary exponent uniform in [lowest, highest]; exponents below
// -1022 give subnormals with the significand shifted down accordingly.
double randomDouble(std::mt19937_64& rng, int lowest, int highest)
{
    const int exponent = std::uniform_int_distribution<int>(lowest, highest)(rng);
    const std::uint64_t random = rng();
    const std::uint64_t sign = random & 0x8000000000000000ULL;
    const std::uint64_t significand = random & 0x000fffffffffffffULL;
    if (exponent >= -1022) {
        return fromBits(sign | (static_cast<std::uint64_t>(exponent + 1023) << 52) | significand);
    }
    const auto shift = static_cast<unsigned>(-1022 - exponent);
    return fromBits(sign | (((std::uint64_t{1} << 52) | significand) >> shift));
}

// x * 2^k when that is exact, otherwise NaN.
double scaledExactly(double x, int k)
{
    const double scaled = std::ldexp(x, k);
    return std::ldexp(scaled, -k) == x ? scaled : kNaN;
}

TEST(HypotSweep, OrdinaryRanges)
{
    std::mt19937_64 rng(20261222);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    expectCorrectlyRounded(sweep::count(3000000), [&] {
        return Pair{coordinate(rng), coordinate(rng)};
    });
    expectCorrectlyRounded(sweep::count(3000000), [&] {
        return Pair{randomDouble(rng, -40, 40), randomDouble(rng, -40, 40)};
    });
}

TEST(HypotSweep, VeryDifferentMagnitudes)
{
    std::mt19937_64 rng(1100);
    // |x / y| up to 2^1100, anywhere in the range of doubles.
    expectCorrectlyRounded(sweep::count(3000000), [&] {
        const int ex = std::uniform_int_distribution<int>(-1074, 1023)(rng);
        const int gap = std::uniform_int_distribution<int>(0, 1100)(rng);
        const int ey = ex - gap < -1074 ? -1074 : ex - gap;
        return Pair{randomDouble(rng, ex, ex), randomDouble(rng, ey, ey)};
    });
    // Around a ratio of 2^-27, below which the result is the larger input.
    expectCorrectlyRounded(sweep::count(2000000), [&] {
        const int ex = std::uniform_int_distribution<int>(-990, 1023)(rng);
        const int gap = std::uniform_int_distribution<int>(24, 30)(rng);
        return Pair{randomDouble(rng, ex, ex), randomDouble(rng, ex - gap, ex - gap)};
    });
}

TEST(HypotSweep, NearOverflowAndLargestResults)
{
    std::mt19937_64 rng(1024);
    expectCorrectlyRounded(sweep::count(3000000), [&] {
        const int ex = std::uniform_int_distribution<int>(1000, 1023)(rng);
        return Pair{randomDouble(rng, ex, ex), randomDouble(rng, ex - 60, ex)};
    });
    // x within a million ulps of the largest double, y around 2^997.5, where the result
    // crosses the overflow threshold 2^1024 - 2^970.
    expectCorrectlyRounded(sweep::count(2000000), [&] {
        const std::uint64_t below = std::uniform_int_distribution<std::uint64_t>(0, 1000000)(rng);
        const double x = fromBits(bitsOf(DBL_MAX) - below);
        return Pair{rng() % 2 == 0 ? x : -x, randomDouble(rng, 985, 1010)};
    });
}

TEST(HypotSweep, TinyAndSubnormal)
{
    std::mt19937_64 rng(1074);
    // Subnormal inputs and results, and results at the smallest normals.
    expectCorrectlyRounded(sweep::count(1500000), [&] {
        return Pair{randomDouble(rng, -1074, -1022), randomDouble(rng, -1074, -1022)};
    });
    expectCorrectlyRounded(sweep::count(1500000), [&] {
        return Pair{randomDouble(rng, -1074, -990), randomDouble(rng, -1074, -990)};
    });
    // Both inputs subnormal with close magnitudes: results near the top of the subnormals.
    expectCorrectlyRounded(sweep::count(1000000), [&] {
        const double x = randomDouble(rng, -1024, -1023);
        return Pair{x, fromBits(bitsOf(x) ^ (rng() & 0xffffffffULL))};
    });
}

TEST(HypotSweep, ScalingBoundaries)
{
    std::mt19937_64 rng(800);
    // x^2 + y^2 near 2^-800 and 2^1000, where the direct computation gives way to scaling.
    expectCorrectlyRounded(sweep::count(2000000), [&] {
        const int ex = std::uniform_int_distribution<int>(-410, -390)(rng);
        return Pair{randomDouble(rng, ex, ex), randomDouble(rng, ex - 40, ex)};
    });
    expectCorrectlyRounded(sweep::count(2000000), [&] {
        const int ex = std::uniform_int_distribution<int>(490, 510)(rng);
        return Pair{randomDouble(rng, ex, ex), randomDouble(rng, ex - 40, ex)};
    });
}

// Exact results, exact midpoints (x^2 + y^2 = m^2 with m of 54 bits) and results within
// 2^-50 ulp of a midpoint, built from integer identities and scaled by powers of two:
//   x odd in [2^27, 2^27.5), y = (x^2 - 1) / 2: hypot = y + 1, a midpoint that ties down;
//   three times such a triple for x in [2^27 / sqrt 3, 2^27.5 / sqrt 3): m = 3 mod 4 ties up;
//   j in [2^26, 2^26.5): hypot(j, j^2) = j^2 + 1/2 - 1/(8 j^2), hypot(j, j^2 - 1) just above
//   j^2 - 1/2; x odd in [2^26, 2^26.5), y = (x^2 - 1) / 2: hypot = y + 1 exactly.
// Each is also tried with one input one ulp away.
TEST(HypotSweep, ConstructedMidpointsAndExactResults)
{
    std::mt19937_64 rng(54);
    auto odd = [&](double lo, double hi) {
        const auto n = std::uniform_int_distribution<std::uint64_t>(
            static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi))(rng);
        return n | 1U;
    };
    auto family = [&]() -> Pair {
        switch (rng() % 5) {
        case 0: {
            const std::uint64_t x = odd(0x1p27, 189812531.0);
            return {static_cast<double>(x), static_cast<double>((x * x - 1) / 2)};
        }
        case 1: {
            const std::uint64_t x = odd(77491001.0, 109588000.0);
            return {3.0 * static_cast<double>(x), 3.0 * static_cast<double>((x * x - 1) / 2)};
        }
        case 2: {
            const std::uint64_t j = odd(0x1p26, 94906265.0);
            return {static_cast<double>(j), static_cast<double>(j * j)};
        }
        case 3: {
            const std::uint64_t j = odd(0x1p26, 94906265.0);
            return {static_cast<double>(j), static_cast<double>(j * j - 1)};
        }
        default: {
            const std::uint64_t x = odd(0x1p26, 94906265.0);
            return {static_cast<double>(x), static_cast<double>((x * x - 1) / 2)};
        }
        }
    };
    expectCorrectlyRounded(sweep::count(4000000), [&] {
        for (;;) {
            Pair p = family();
            switch (rng() % 4) {
            case 0:
                p.second = std::nextafter(p.second, kInfinity);
                break;
            case 1:
                p.first = std::nextafter(p.first, 0.0);
                break;
            default:
                break;
            }
            // Scaled anywhere from the subnormals (where the family keeps its bits) to the top.
            const int k = std::uniform_int_distribution<int>(-1080, 968)(rng);
            const double x = scaledExactly(p.first, k);
            const double y = scaledExactly(p.second, k);
            if (!std::isnan(x) && !std::isnan(y)) {
                return rng() % 2 == 0 ? Pair{x, y} : Pair{-y, x};
            }
        }
    });
}

// Subnormal results closest to a rounding boundary: in units of 2^-1074, hypot(j, j^2) lies
// 1/(8 j^2) below j^2 + 1/2 and hypot(j, j^2 - 1) about 3/(8 j^2) above j^2 - 1/2.
TEST(HypotSweep, SubnormalResultsNextToRoundingBoundaries)
{
    std::mt19937_64 rng(52);
    expectCorrectlyRounded(sweep::count(2000000), [&] {
        const auto j = std::uniform_int_distribution<std::uint64_t>(1, 67108863)(rng);
        const std::uint64_t square = (rng() % 2 == 0) ? j * j : j * j - 1;
        return Pair{fromBits(j), fromBits(square)};
    });
}

TEST(HypotSweep, SymmetricInOrderAndSigns)
{
    std::mt19937_64 rng(8);
    const std::uint64_t count = sweep::count(1000000);
    std::uint64_t misses = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const double x = randomDouble(rng, -1074, 1023);
        const double y = i % 2 == 0 ? randomDouble(rng, -1074, 1023) : x * 0x1.0000001p-3;
        const std::uint64_t want = bitsOf(norvex_elementary::hypot(x, y));
        const Pair variants[] = {{-x, y}, {x, -y}, {-x, -y}, {y, x}, {-y, x}, {y, -x}, {-y, -x}};
        for (const Pair& v : variants) {
            if (bitsOf(norvex_elementary::hypot(v.first, v.second)) != want && ++misses <= 10) {
                ADD_FAILURE() << "hypot(" << hex(v.first) << ", " << hex(v.second)
                              << ") differs from hypot(" << hex(x) << ", " << hex(y) << ")";
            }
        }
    }
    EXPECT_EQ(misses, 0U);
}

struct Case {
    const char* name;
    double x;
    double y;
    double expected;
};

// Every argument order and sign of a case gives the expected bits.
void expectInEveryOrderAndSign(const Case& c)
{
    SCOPED_TRACE(c.name);
    const Pair variants[] = {{c.x, c.y}, {-c.x, c.y}, {c.x, -c.y}, {-c.x, -c.y},
                             {c.y, c.x}, {-c.y, c.x}, {c.y, -c.x}, {-c.y, -c.x}};
    for (const Pair& v : variants) {
        const double got = norvex_elementary::hypot(v.first, v.second);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got))
                << "hypot(" << hex(v.first) << ", " << hex(v.second) << ") = " << hex(got);
        } else {
            EXPECT_EQ(bitsOf(got), bitsOf(c.expected))
                << "hypot(" << hex(v.first) << ", " << hex(v.second) << ") = " << hex(got);
        }
    }
}

// Generated once with MPFR; the test checks the table against MPFR as well.
const Case kHardCases[] = {
    {"3-4-5", 0x1.8p+1, 0x1p+2, 0x1.4p+2},
    {"0.6, 0.8: exactly 1 from two inexact squares", 0x1.3333333333333p-1, 0x1.999999999999ap-1,
     0x1p+0},
    {"5-12-13 scaled to the top", 0x1.4p+1021, 0x1.8p+1022, 0x1.ap+1022},
    {"3-4-5 in subnormal units", 0x0.0000000000003p-1022, 0x0.0000000000004p-1022,
     0x0.0000000000005p-1022},
    {"3-4-5 scaled into the smallest normals", 0x1.8p-1021, 0x1p-1020, 0x1.4p-1020},
    {"Euclid triple, 53-bit hypotenuse", 0x1.7fffff7fffffp+51, 0x1.000001c000006p+52,
     0x1.400001400000ap+52},
    {"exact 53-bit odd result (x^2+1)/2", 0x1.6a09e6cp+26, 0x1.0000007c84becp+52,
     0x1.0000007c84bedp+52},
    {"midpoint (x^2+1)/2 ties down to even", 0x1.0000002p+27, 0x1.0000004p+53, 0x1.0000004p+53},
    {"midpoint ties down, near the top", 0x1.0000002p+996, 0x1.0000004p+1022, 0x1.0000004p+1022},
    {"midpoint ties down, at 2^-978", 0x1.0000002p-1004, 0x1.0000004p-978, 0x1.0000004p-978},
    {"midpoint ties down, largest significand", 0x1.6a09e66p+27, 0x1.ffffffe98210ap+53,
     0x1.ffffffe98210ap+53},
    {"midpoint ties down, largest significand, near the top", 0x1.6a09e66p+995,
     0x1.ffffffe98210ap+1021, 0x1.ffffffe98210ap+1021},
    {"midpoint 3 (x^2+1)/2 ties up to even", 0x1.c9c3806p+27, 0x1.10d931e130ep+53,
     0x1.10d931e130e02p+53},
    {"midpoint ties up, near the top", 0x1.c9c3806p+995, 0x1.10d931e130ep+1021,
     0x1.10d931e130e02p+1021},
    {"midpoint ties up, at 2^-990", 0x1.c9c3806p-1016, 0x1.10d931e130ep-990,
     0x1.10d931e130e02p-990},
    {"midpoint ties up, second", 0x1.1e1a315p+28, 0x1.aa53612667aa4p+53, 0x1.aa53612667aa6p+53},
    {"just below a midpoint: hypot(j, j^2)", 0x1.0000004p+26, 0x1.0000008000001p+52,
     0x1.0000008000001p+52},
    {"just above a midpoint: hypot(j, j^2 - 1)", 0x1.0000004p+26, 0x1.0000008p+52,
     0x1.0000008000001p+52},
    {"hypot(j, j^2) near the top", 0x1.0000004p+976, 0x1.0000008000001p+1002,
     0x1.0000008000001p+1002},
    {"just below a midpoint, j^2 near 2^53", 0x1.6a09e64p+26, 0x1.ffffff8eff971p+52,
     0x1.ffffff8eff971p+52},
    {"just above a midpoint, j^2 near 2^53", 0x1.6a09e64p+26, 0x1.ffffff8eff97p+52,
     0x1.ffffff8eff971p+52},
    {"subnormal, just below k + 1/2 (j = 3)", 0x0.0000000000003p-1022, 0x0.0000000000009p-1022,
     0x0.0000000000009p-1022},
    {"subnormal, just above k - 1/2 (j = 3)", 0x0.0000000000003p-1022, 0x0.0000000000008p-1022,
     0x0.0000000000009p-1022},
    {"subnormal, just below k + 1/2 (j = 1000)", 0x0.00000000003e8p-1022, 0x0.00000000f424p-1022,
     0x0.00000000f424p-1022},
    {"subnormal, just above k - 1/2 (j = 1000)", 0x0.00000000003e8p-1022, 0x0.00000000f423fp-1022,
     0x0.00000000f424p-1022},
    {"subnormal, just below k + 1/2, largest j", 0x0.0000003ffffffp-1022, 0x0.ffffff8000001p-1022,
     0x0.ffffff8000001p-1022},
    {"subnormal, just above k - 1/2, largest j", 0x0.0000003ffffffp-1022, 0x0.ffffff8p-1022,
     0x0.ffffff8000001p-1022},
    {"smallest subnormals", 0x0.0000000000001p-1022, 0x0.0000000000001p-1022,
     0x0.0000000000001p-1022},
    {"result at the smallest normal", 0x1p-1022, 0x0.0000000000001p-1022, 0x1p-1022},
    {"y = 2^-27: the result is x", 0x1p+0, 0x1p-27, 0x1p+0},
    {"y = 2^-26: just below 1 + 2^-53", 0x1p+0, 0x1p-26, 0x1p+0},
    {"y just above 2^-26: rounds up", 0x1p+0, 0x1.0000000000001p-26, 0x1.0000000000001p+0},
    {"largest result below a power of two", 0x1.fffffffffffffp-1, 0x1p-27, 0x1.fffffffffffffp-1},
    {"largest finite result", 0x1.fffffffffffffp+1023, 0x1.6a09e667f3bcbp+997,
     0x1.fffffffffffffp+1023},
    {"overflow threshold, just below", 0x1.fffffffffffffp+1023, 0x1.6a09e667f3bccp+997,
     0x1.fffffffffffffp+1023},
    {"overflow threshold, just above", 0x1.fffffffffffffp+1023, 0x1.6a09e667f3bcdp+997, kInfinity},
    {"largest doubles overflow", 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023, kInfinity},
    {"largest double, y = 1", 0x1.fffffffffffffp+1023, 0x1p+0, 0x1.fffffffffffffp+1023},
    {"direct range, lower edge", 0x1p-400, 0x1.8p-401, 0x1.4p-400},
    {"direct range, upper edge", 0x1.6a09e667f3bcdp+499, 0x1p+470, 0x1.6a09e667f3bcdp+499},
    {"just past the direct range", 0x1.6a09e667f3bcdp+499, 0x1.6a09e667f3bcdp+499, 0x1p+500},
    {"a result this machine's C library rounds the other way", -0x1.f1be66f5815fp+8,
     -0x1.645615dafcdap+4, 0x1.f23de3b76e811p+8},
};

TEST(Hypot, HardCases)
{
    sweep::Reference reference;
    for (const Case& c : kHardCases) {
        expectInEveryOrderAndSign(c);
        EXPECT_EQ(bitsOf(reference(mpfr_hypot, c.x, c.y)), bitsOf(c.expected))
            << c.name << ": table entry";
    }
}

// C's Annex F: an infinity wins over a NaN, a NaN otherwise propagates, hypot(x, +-0) = |x|.
TEST(Hypot, SpecialValues)
{
    const double tiny = 0x0.0000000000001p-1022;
    const Case cases[] = {
        {"inf and NaN", kInfinity, kNaN, kInfinity},
        {"inf and finite", kInfinity, 1.0, kInfinity},
        {"inf and zero", kInfinity, 0.0, kInfinity},
        {"inf and inf", kInfinity, kInfinity, kInfinity},
        {"inf and largest double", kInfinity, DBL_MAX, kInfinity},
        {"NaN and finite", kNaN, 2.0, kNaN},
        {"NaN and zero", kNaN, 0.0, kNaN},
        {"NaN and subnormal", kNaN, tiny, kNaN},
        {"NaN and NaN", kNaN, kNaN, kNaN},
        {"zero and zero", 0.0, 0.0, 0.0},
        {"finite and zero", 3.5, 0.0, 3.5},
        {"subnormal and zero", tiny, 0.0, tiny},
        {"largest double and zero", DBL_MAX, 0.0, DBL_MAX},
        {"smallest normal and zero", DBL_MIN, 0.0, DBL_MIN},
    };
    for (const Case& c : cases) {
        expectInEveryOrderAndSign(c);
    }
}

// The fast phase's claim, checked where no rounding decision depends on it: for every input
// of the scaled path, hypot(x, y) * 2^-exponent lies within bound of hi + lo, measured with
// 300-bit arithmetic; every other input is refused.
TEST(HypotFastPhase, ExactRootLiesInsideTheClaimedInterval)
{
    mpfr_t x, y, exact, claim;
    mpfr_inits2(300, x, y, exact, claim, static_cast<mpfr_ptr>(nullptr));
    std::mt19937_64 rng(20260419);
    std::uniform_int_distribution<int> offset(-60, 60);
    std::uint64_t outside = 0;
    for (std::uint64_t i = 0; i < sweep::count(400000); ++i) {
        const int e = std::uniform_int_distribution<int>(-1074, 1023)(rng);
        const double a = randomDouble(rng, e, e);
        const int f = std::max(-1074, std::min(1023, e + offset(rng)));
        const double b = randomDouble(rng, f, f);
        norvex_elementary::phases::Estimate estimate{};
        int exponent = 0;
        if (!norvex_elementary::phases::hypotEstimate(a, b, estimate, exponent)) {
            const double larger = std::max(std::fabs(a), std::fabs(b));
            ASSERT_TRUE(larger < DBL_MIN || larger >= 0x1p1023) << hex(a) << ", " << hex(b);
            ++outside;
            continue;
        }
        mpfr_set_d(x, a, MPFR_RNDN);
        mpfr_set_d(y, b, MPFR_RNDN);
        mpfr_mul_2si(x, x, -exponent, MPFR_RNDN);
        mpfr_mul_2si(y, y, -exponent, MPFR_RNDN);
        mpfr_hypot(exact, x, y, MPFR_RNDN);
        mpfr_set_d(claim, estimate.hi, MPFR_RNDN);
        mpfr_add_d(claim, claim, estimate.lo, MPFR_RNDN);
        mpfr_sub(claim, exact, claim, MPFR_RNDN);
        mpfr_abs(claim, claim, MPFR_RNDN);
        ASSERT_LE(mpfr_cmp_d(claim, estimate.bound), 0) << hex(a) << ", " << hex(b);
        double fast = 0;
        if (norvex_elementary::phases::hypotFast(a, b, fast)) {
            ASSERT_EQ(bitsOf(fast), bitsOf(norvex_elementary::hypot(a, b)))
                << hex(a) << ", " << hex(b);
        }
    }
    EXPECT_GT(outside, 0U);
    mpfr_clears(x, y, exact, claim, static_cast<mpfr_ptr>(nullptr));

    const double refused[][2] = {{0.0, 0.0},  {0x1p-1030, 0x1p-1040}, {0x1p1023, 1.0},  {kNaN, 1.0},
                                 {1.0, kNaN}, {kInfinity, 1.0},       {1.0, -kInfinity}};
    for (const auto& r : refused) {
        norvex_elementary::phases::Estimate estimate{};
        int exponent = 0;
        double fast = 0;
        EXPECT_FALSE(norvex_elementary::phases::hypotEstimate(r[0], r[1], estimate, exponent))
            << hex(r[0]) << ", " << hex(r[1]);
        EXPECT_FALSE(norvex_elementary::phases::hypotFast(r[0], r[1], fast));
    }
}

} // namespace
