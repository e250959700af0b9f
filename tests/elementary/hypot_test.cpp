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
#include <utility>

namespace {

using sweep::bitsOf;
using sweep::fromBits;
using sweep::hex;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Pair = std::pair<double, double>;

// Compares each pair with MPFR's correctly rounded hypot, bit for bit, reports the first
// misses with their inputs, and checks that the fast phase's estimate holds its bound.
class Checker {
public:
    Checker() = default;
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;
    ~Checker()
    {
        EXPECT_EQ(misses_, 0U) << "of " << count_ << " pairs";
    }

    void check(double x, double y)
    {
        ++count_;
        const double got = norvex_elementary::hypot(x, y);
        const double want = reference_(mpfr_hypot, x, y);
        if (bitsOf(got) != bitsOf(want) && ++misses_ <= 10) {
            ADD_FAILURE() << "hypot(" << hex(x) << ", " << hex(y) << ") = " << hex(got)
                          << ", correctly rounded " << hex(want);
        }
        norvex_elementary::phases::Estimate e{};
        int exponent = 0;
        if (!norvex_elementary::phases::hypotEstimate(x, y, e, exponent) ||
            !scaledExactly(e, exponent)) {
            return;
        }
        if (!reference_.contains(e) && ++misses_ <= 10) {
            ADD_FAILURE() << "hypot(" << hex(x) << ", " << hex(y)
                          << "): the exact value lies outside the fast phase's " << hex(e.hi)
                          << " + " << hex(e.lo) << " +- " << hex(e.bound);
        }
    }

private:
    // The estimate of 2^-exponent hypot scaled back by 2^exponent, where that is exact (the
    // sweeps check the scaled paths' estimates wherever their values stay normal).
    static bool scaledExactly(norvex_elementary::phases::Estimate& e, int exponent)
    {
        double* parts[] = {&e.hi, &e.lo, &e.bound};
        for (double* part : parts) {
            const double scaled = std::ldexp(*part, exponent);
            if (!std::isfinite(scaled) || std::ldexp(scaled, -exponent) != *part) {
                return false;
            }
            *part = scaled;
        }
        return true;
    }

    sweep::Reference reference_;
    std::uint64_t count_ = 0;
    std::uint64_t misses_ = 0;
};

using Random = test_random::Doubles;

// Random sign and significand, binary exponent uniform in [lowest, highest]; exponents below
// -1022 give subnormals with the significand shifted down accordingly.
double randomDouble(Random& random, int lowest, int highest)
{
    return random.withRandomSign(random.withExponent(lowest, highest));
}

std::uint64_t between(Random& random, std::uint64_t lowest, std::uint64_t highest)
{
    return lowest + random.bits() % (highest - lowest + 1);
}

// x * 2^k when that is exact, otherwise NaN.
double scaledExactly(double x, int k)
{
    const double scaled = std::ldexp(x, k);
    return std::ldexp(scaled, -k) == x ? scaled : kNaN;
}

// --- the sweeps: one family of inputs each, sharded ---------------------------------------

void ordinaryRanges(Random& random, std::uint64_t k, Checker& checker)
{
    if (k % 2 == 0) {
        checker.check(random.uniform(-1000.0, 1000.0), random.uniform(-1000.0, 1000.0));
    } else {
        checker.check(randomDouble(random, -40, 40), randomDouble(random, -40, 40));
    }
}

void veryDifferentMagnitudes(Random& random, std::uint64_t k, Checker& checker)
{
    if (k % 5 < 3) {
        // |x / y| up to 2^1100, anywhere in the range of doubles.
        const int ex = random.integer(-1074, 1023);
        const int gap = random.integer(0, 1100);
        const int ey = ex - gap < -1074 ? -1074 : ex - gap;
        checker.check(randomDouble(random, ex, ex), randomDouble(random, ey, ey));
    } else {
        // Around a ratio of 2^-27, below which the result is the larger input.
        const int ex = random.integer(-990, 1023);
        const int gap = random.integer(24, 30);
        checker.check(randomDouble(random, ex, ex), randomDouble(random, ex - gap, ex - gap));
    }
}

void nearOverflowAndLargestResults(Random& random, std::uint64_t k, Checker& checker)
{
    if (k % 5 < 3) {
        const int ex = random.integer(1000, 1023);
        checker.check(randomDouble(random, ex, ex), randomDouble(random, ex - 60, ex));
    } else {
        // x within a million ulps of the largest double, y around 2^997.5, where the result
        // crosses the overflow threshold 2^1024 - 2^970.
        const double x = fromBits(bitsOf(DBL_MAX) - between(random, 0, 1000000));
        checker.check(random.withRandomSign(x), randomDouble(random, 985, 1010));
    }
}

void tinyAndSubnormal(Random& random, std::uint64_t k, Checker& checker)
{
    if (k % 8 < 3) {
        // Subnormal inputs and results, and results at the smallest normals.
        checker.check(randomDouble(random, -1074, -1022), randomDouble(random, -1074, -1022));
    } else if (k % 8 < 6) {
        checker.check(randomDouble(random, -1074, -990), randomDouble(random, -1074, -990));
    } else {
        // Both inputs subnormal with close magnitudes: results near the top of the subnormals.
        const double x = randomDouble(random, -1024, -1023);
        checker.check(x, fromBits(bitsOf(x) ^ (random.bits() & 0xffffffffULL)));
    }
}

// x^2 + y^2 near 2^-800 and 2^1000, where the direct computation gives way to scaling.
void scalingBoundaries(Random& random, std::uint64_t k, Checker& checker)
{
    const int ex = k % 2 == 0 ? random.integer(-410, -390) : random.integer(490, 510);
    checker.check(randomDouble(random, ex, ex), randomDouble(random, ex - 40, ex));
}

// Exact results, exact midpoints (x^2 + y^2 = m^2 with m of 54 bits) and results within
// 2^-50 ulp of a midpoint, built from integer identities and scaled by powers of two:
//   x odd in [2^27, 2^27.5), y = (x^2 - 1) / 2: hypot = y + 1, a midpoint that ties down;
//   three times such a triple for x in [2^27 / sqrt 3, 2^27.5 / sqrt 3): m = 3 mod 4 ties up;
//   j in [2^26, 2^26.5): hypot(j, j^2) = j^2 + 1/2 - 1/(8 j^2), hypot(j, j^2 - 1) just above
//   j^2 - 1/2; x odd in [2^26, 2^26.5), y = (x^2 - 1) / 2: hypot = y + 1 exactly.
// Each is also tried with one input one ulp away.
Pair constructedFamily(Random& random)
{
    auto odd = [&](std::uint64_t lo, std::uint64_t hi) { return between(random, lo, hi) | 1U; };
    switch (random.bits() % 5) {
    case 0: {
        const std::uint64_t x = odd(134217728, 189812531);
        return {static_cast<double>(x), static_cast<double>((x * x - 1) / 2)};
    }
    case 1: {
        const std::uint64_t x = odd(77491001, 109588000);
        return {3.0 * static_cast<double>(x), 3.0 * static_cast<double>((x * x - 1) / 2)};
    }
    case 2: {
        const std::uint64_t j = odd(67108864, 94906265);
        return {static_cast<double>(j), static_cast<double>(j * j)};
    }
    case 3: {
        const std::uint64_t j = odd(67108864, 94906265);
        return {static_cast<double>(j), static_cast<double>(j * j - 1)};
    }
    default: {
        const std::uint64_t x = odd(67108864, 94906265);
        return {static_cast<double>(x), static_cast<double>((x * x - 1) / 2)};
    }
    }
}

void constructedMidpointsAndExactResults(Random& random, std::uint64_t, Checker& checker)
{
    for (;;) {
        Pair p = constructedFamily(random);
        switch (random.bits() % 4) {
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
        const int k = random.integer(-1080, 968);
        const double x = scaledExactly(p.first, k);
        const double y = scaledExactly(p.second, k);
        if (!std::isnan(x) && !std::isnan(y)) {
            if (random.bits() % 2 == 0) {
                checker.check(x, y);
            } else {
                checker.check(-y, x);
            }
            return;
        }
    }
}

// Subnormal results closest to a rounding boundary: in units of 2^-1074, hypot(j, j^2) lies
// 1/(8 j^2) below j^2 + 1/2 and hypot(j, j^2 - 1) about 3/(8 j^2) above j^2 - 1/2.
void subnormalResultsNextToRoundingBoundaries(Random& random, std::uint64_t, Checker& checker)
{
    const std::uint64_t j = between(random, 1, 67108863);
    const std::uint64_t square = random.bits() % 2 == 0 ? j * j : j * j - 1;
    checker.check(fromBits(j), fromBits(square));
}

const sweep::Family<Checker> kFamilies[] = {
    {"OrdinaryRanges", ordinaryRanges, 6'000'000},
    {"VeryDifferentMagnitudes", veryDifferentMagnitudes, 5'000'000},
    {"NearOverflowAndLargestResults", nearOverflowAndLargestResults, 5'000'000},
    {"TinyAndSubnormal", tinyAndSubnormal, 4'000'000},
    {"ScalingBoundaries", scalingBoundaries, 4'000'000},
    {"ConstructedMidpointsAndExactResults", constructedMidpointsAndExactResults, 4'000'000},
    {"SubnormalResultsNextToRoundingBoundaries", subnormalResultsNextToRoundingBoundaries,
     2'000'000},
};

class HypotSweep : public ::testing::TestWithParam<sweep::Shard<Checker>> {};

TEST_P(HypotSweep, MatchesMpfr)
{
    Checker checker;
    sweep::run(GetParam(), checker);
}

INSTANTIATE_TEST_SUITE_P(Families, HypotSweep, ::testing::ValuesIn(sweep::shardsOf(kFamilies, 1)),
                         sweep::shardName<Checker>);

TEST(HypotSweep, SymmetricInOrderAndSigns)
{
    Random rng(8);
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
    Random rng(20260419);
    std::uint64_t outside = 0;
    for (std::uint64_t i = 0; i < sweep::count(400000); ++i) {
        const int e = rng.integer(-1074, 1023);
        const double a = randomDouble(rng, e, e);
        const int f = std::max(-1074, std::min(1023, e + rng.integer(-60, 60)));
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
