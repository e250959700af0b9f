// SPDX-License-Identifier: MIT
// The library's own atan2 against MPFR's correctly rounded one, bit for bit: sweeps over the
// input families where an implementation goes wrong, the hard cases, each phase on its own,
// and C's Annex F special values.
#include "elementary/correctly_rounded.h"
#include "elementary/phases.h"
#include "sweep_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinSubnormal = 0x1p-1074;

using Function = double (*)(double, double);

// Compares every pair with MPFR and reports the first few misses in full.
class Checker {
public:
    explicit Checker(Function f = norvex_elementary::atan2) : f_(f) {}

    void check(double y, double x)
    {
        ++count_;
        const double expected = reference_(mpfr_atan2, y, x);
        const double actual = f_(y, x);
        if (sweep::bitsOf(actual) != sweep::bitsOf(expected)) {
            if (++misses_ <= 10) {
                ADD_FAILURE() << "atan2(" << sweep::hex(y) << ", " << sweep::hex(x)
                              << ") = " << sweep::hex(actual) << ", correctly rounded "
                              << sweep::hex(expected);
            }
        }
    }

    ~Checker()
    {
        EXPECT_EQ(misses_, 0u) << "of " << count_ << " pairs";
    }

    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

private:
    Function f_;
    sweep::Reference reference_;
    std::uint64_t count_ = 0;
    std::uint64_t misses_ = 0;
};

// A random double: mantissa uniform, binary exponent uniform in [low, high] (ldexp makes the
// low end subnormal where it has to).
class Doubles {
public:
    explicit Doubles(std::uint64_t seed) : rng_(seed) {}

    double withExponent(int low, int high)
    {
        std::uniform_int_distribution<int> exponent(low, high);
        const double m = mantissa_(rng_);
        return std::ldexp(m, exponent(rng_));
    }
    double uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(rng_);
    }
    int integer(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(rng_);
    }
    double withRandomSign(double v)
    {
        return (rng_() & 1) != 0 ? -v : v;
    }
    std::uint64_t bits()
    {
        return rng_();
    }

private:
    std::mt19937_64 rng_;
    std::uniform_real_distribution<double> mantissa_{1.0, 2.0};
};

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

struct Family {
    const char* name;
    Generator generate;
    std::uint64_t pairs; // per shard, in the CI-sized run
};

const Family kFamilies[] = {
    {"OrdinaryRange", ordinaryRange, 2'000'000},
    {"AllOctantsAndSigns", allOctantsAndSigns, 2'000'000},
    {"QuotientsFromTinyToHuge", quotientsFromTinyToHuge, 2'000'000},
    {"NearDiagonals", nearDiagonals, 2'000'000},
    {"NearTableGridPoints", nearTableGridPoints, 2'000'000},
    {"TinyAndSubnormalInputs", tinyAndSubnormalInputs, 2'000'000},
    {"HugeInputs", hugeInputs, 2'000'000},
    {"RandomBitPatterns", randomBitPatterns, 3'000'000},
};

// Each family in shards of its own seed, so that ctest runs them side by side.
constexpr int kShards = 2;

struct Shard {
    const Family* family;
    int index;
    std::uint64_t seed;
};

std::vector<Shard> allShards()
{
    std::vector<Shard> shards;
    for (const Family& f : kFamilies) {
        for (int i = 0; i < kShards; ++i) {
            shards.push_back({&f, i, shards.size() + 1});
        }
    }
    return shards;
}

// Names the shard in test listings (instead of its bytes).
void PrintTo(const Shard& shard, std::ostream* out)
{
    *out << shard.family->name << " " << shard.index;
}

class Atan2Sweep : public ::testing::TestWithParam<Shard> {};

TEST_P(Atan2Sweep, MatchesMpfr)
{
    const Shard& shard = GetParam();
    Checker checker;
    Doubles d(shard.seed);
    for (std::uint64_t k = sweep::count(shard.family->pairs); k > 0; --k) {
        double y = 0;
        double x = 0;
        if (shard.family->generate(d, k, y, x)) {
            checker.check(y, x);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, Atan2Sweep, ::testing::ValuesIn(allShards()),
                         [](const ::testing::TestParamInfo<Shard>& shardInfo) {
                             return std::string(shardInfo.param.family->name) + "_" +
                                    std::to_string(shardInfo.param.index);
                         });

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
        for (const Family& f : kFamilies) {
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
    for (const Family& f : kFamilies) {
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

struct HardCase {
    double y;
    double x;
    double expected;
};

// Found by tools/hard_cases/atan2_hard_cases.cpp: atan2 within 2^-63 to 2^-73 ulp of a midpoint,
// so the fast phase's bound cannot decide them and the slow phase must.
constexpr HardCase kHardCases[] = {
    // Results from 2^-60 to 2^-10.
    {0x1.640ee9d871502p-17, 0x1.428305b7f88b9p+0, 0x1.1aa0ce1b7ef82p-17},      // 2^-71.8 ulp
    {-0x1.f52fc0e6329a8p+740, 0x1.4c54a1686c3cep+760, -0x1.821299bc9568bp-20}, // 2^-65.6 ulp
    {-0x1.564432cdd69b1p-635, 0x1.8ce1a0708558ap-606, -0x1.b98b253ac6168p-30}, // 2^-65.6 ulp
    {0x1.fa5b0d5774bbcp+588, 0x1.b0eff010dd944p+609, 0x1.2b69bbc3bd05cp-21},   // 2^-65.0 ulp
    {0x1.5dc6d08394e9p-394, 0x1.185493cae06ap-359, 0x1.3f6b3b5bca22dp-35},     // 2^-65.0 ulp
    {0x1.9b970c50589cfp+10, 0x1.6708a25ef5d0ep+28, 0x1.2579552183f99p-18},     // 2^-64.9 ulp
    {0x1.85799e82401a2p-95, 0x1.7cb685eff2f4dp-82, 0x1.05e44ed9b1dd7p-13},     // 2^-64.6 ulp
    {-0x1.677bfdbc36a44p-181, 0x1.59a0a3e5ecb3ep-145, -0x1.0a43755178921p-36}, // 2^-64.0 ulp
    {0x1.d82468c92d775p-626, 0x1.6ed2d187fe3dbp-591, 0x1.49800b3bb9bcp-35},    // 2^-64.0 ulp
    {-0x1.7f49745bdac9ep+177, 0x1.c8791723db1f8p+191, -0x1.ade94b88be302p-15}, // 2^-63.8 ulp
    // Results up to pi/4.
    {-0x1.a841d7991b7cap-346, 0x1.414892be2258ap-342, -0x1.5149136f40596p-4}, // 2^-68.0 ulp
    {0x1.65e0a58f1c83p+813, 0x1.4e25244d07b2ep+816, 0x1.108fc151f5be9p-3},    // 2^-66.5 ulp
    {-0x1.a407af044479bp-34, 0x1.8aeb70f2807a7p-31, -0x1.0eb0a1421dbbfp-3},   // 2^-66.2 ulp
    {-0x1.30d9c0542210fp-273, 0x1.fff6d6845061cp-272, -0x1.285086919cd42p-2}, // 2^-66.1 ulp
    {0x1.bfa3116475ba1p-869, 0x1.57042ca01e55ep-868, 0x1.2800d6dc425cp-1},    // 2^-66.0 ulp
    {-0x1.75b82f2a8d354p-226, 0x1.3b410a6297445p-225, -0x1.11f2b63756dfcp-1}, // 2^-65.8 ulp
    {0x1.b4dee61c9e1fdp-415, 0x1.06b4c570f6a99p-414, 0x1.63255fe970f01p-1},   // 2^-65.8 ulp
    {0x1.cfd842c83cb5fp+151, 0x1.9dd530154f7ffp+154, 0x1.1d15040929613p-3},   // 2^-65.6 ulp
    {0x1.b662e28b797e3p-186, 0x1.41b8f5eead008p-183, 0x1.5983f5cbb2acep-3},   // 2^-65.4 ulp
    {0x1.6c9fecc6d1e0fp+62, 0x1.fa102424a7d9p+65, 0x1.6fe8e3a7ad13cp-4},      // 2^-65.3 ulp
    // Results around pi/2.
    {0x1.d9300a906254bp-696, -0x1.38007e9846c8dp-710, 0x1.92225874092fbp+0},   // 2^-72.5 ulp
    {0x1.af64010b3f364p-405, -0x1.284eed7f9bbc9p-406, 0x1.e6cfe3da26ddep+0},   // 2^-71.6 ulp
    {-0x1.ec42b9a70f094p+29, -0x1.3483a2bca588cp+23, -0x1.94a1755ba95f8p+0},   // 2^-70.9 ulp
    {0x1.31eb68a357dd5p-339, -0x1.f76a3d4ea12b2p-345, 0x1.98b4690f8f6dcp+0},   // 2^-70.8 ulp
    {0x1.f4ec2559705fap-327, -0x1.565b0a362fa97p-331, 0x1.9d0d6b8382047p+0},   // 2^-70.3 ulp
    {0x1.a8329edf0061p-858, 0x1.7cca11025ec88p-861, 0x1.7584a1e2eb73dp+0},     // 2^-70.1 ulp
    {-0x1.a2891bbd99176p+631, -0x1.1097dd5781566p+615, -0x1.92205c00039ccp+0}, // 2^-70.1 ulp
    {0x1.d6b6a63f525e5p-845, -0x1.c2bbc9d614d51p-856, 0x1.923e598c4e03cp+0},   // 2^-69.9 ulp
    {0x1.706e5e000004ap+678, -0x1.93d11f14f01b4p+676, 0x1.d69716e1a727ep+0},   // 2^-69.4 ulp
    {-0x1.68e652a5b0a99p-867, -0x1.5c6db962907d7p-868, -0x1.02a09c1ad522fp+1}, // 2^-69.1 ulp
    // Results up to pi.
    {0x1.465cca7d2838cp+67, -0x1.e526302e0bd94p+70, 0x1.8762c61058bafp+1},     // 2^-73.1 ulp
    {0x1.f17bdb5b814e2p-911, -0x1.562e4468a72ep-899, 0x1.921413c181217p+1},    // 2^-71.6 ulp
    {-0x1.5535164cbe395p-822, -0x1.6d004cc4e7e44p-818, -0x1.8aa7633cadb68p+1}, // 2^-70.9 ulp
    {0x1.5bfac609a6211p+252, -0x1.4d9ae33c9d0d1p+262, 0x1.91fe5449cb7b6p+1},   // 2^-70.7 ulp
    {0x1.9deba7869cdbep-640, -0x1.c21651c8b9156p-633, 0x1.9134486f6001ep+1},   // 2^-70.6 ulp
    {0x1.a27f341d7fda2p+662, -0x1.03fd2504f7685p+673, 0x1.9205f40caf6ap+1},    // 2^-70.4 ulp
    {-0x1.d300883426cfcp+607, -0x1.9cbaeb1569969p+608, -0x1.5039019ba510ep+1}, // 2^-70.4 ulp
    {0x1.73ff084c7b77ap-726, -0x1.5d31751c5e44cp-719, 0x1.910eff3e8318dp+1},   // 2^-70.1 ulp
    {0x1.be77b33c6b0dap+496, -0x1.6cdd8416b9395p+504, 0x1.918314fe9d81ap+1},   // 2^-70.1 ulp
    {-0x1.eb3cd482e9d12p-96, -0x1.b85a1ac1ea359p-91, -0x1.8da9d72297108p+1},   // 2^-69.9 ulp
};

TEST(Atan2, HardCasesRoundCorrectly)
{
    sweep::Reference reference;
    for (const HardCase& c : kHardCases) {
        SCOPED_TRACE("atan2(" + sweep::hex(c.y) + ", " + sweep::hex(c.x) + ")");
        ASSERT_EQ(sweep::bitsOf(reference(mpfr_atan2, c.y, c.x)), sweep::bitsOf(c.expected));
        EXPECT_EQ(sweep::bitsOf(norvex_elementary::atan2(c.y, c.x)), sweep::bitsOf(c.expected));
        EXPECT_EQ(sweep::bitsOf(norvex_elementary::phases::atan2Slow(c.y, c.x)),
                  sweep::bitsOf(c.expected));
        double fast = 0;
        EXPECT_FALSE(norvex_elementary::phases::atan2Quick(c.y, c.x, fast))
            << "decided " << sweep::hex(fast);
        EXPECT_FALSE(norvex_elementary::phases::atan2Fast(c.y, c.x, fast))
            << "decided " << sweep::hex(fast);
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
