// SPDX-License-Identifier: MIT
#pragma once

// Shared by the correct-rounding sweeps of the library's own sin, cos, atan2 and hypot: how
// many inputs a sweep takes, the correctly rounded reference from MPFR (which also checks
// the fast phases' error bounds), and the one shape of a sweep: families of inputs, each run
// in kShards shards of its own seed, so that ctest runs them side by side.
//
// NORVEX_MATH_SWEEP=short runs a thousandth of each sweep (sanitizer and valgrind builds),
// NORVEX_MATH_SWEEP=long ten times as many (the opt-in long run); unset, the CI-sized run.

#include "elementary/phases.h"
#include "support/random_doubles.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace sweep {

inline std::uint64_t count(std::uint64_t ciSized)
{
    const char* mode = std::getenv("NORVEX_MATH_SWEEP");
    if (mode != nullptr && std::strcmp(mode, "short") == 0) {
        return ciSized / 1000 + 1;
    }
    if (mode != nullptr && std::strcmp(mode, "long") == 0) {
        return ciSized * 10;
    }
    return ciSized;
}

inline std::uint64_t bitsOf(double d)
{
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

inline double fromBits(std::uint64_t u)
{
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// MPFR's value of f at 129 bits, rounded to odd (truncated to 128 bits, then half a unit of
// the 128th bit toward the exact value when that was inexact): no midpoint of any coarser
// grid lies between it and the exact value, so rounding it once to a double gives the
// correctly rounded result, subnormal results included; and it lies within 2^-127 of the
// exact value, close enough to check a fast phase's error bound (contains).
class Reference {
public:
    Reference()
    {
        mpfr_inits2(53, x_, y_, static_cast<mpfr_ptr>(nullptr));
        mpfr_inits2(129, r_, s_, c_, difference_, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(wide_, 256);
        mpfr_init2(half_, 2);
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    ~Reference()
    {
        mpfr_clears(x_, y_, r_, s_, c_, difference_, wide_, half_, static_cast<mpfr_ptr>(nullptr));
    }

    using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

    double operator()(Unary f, double x)
    {
        mpfr_set_d(x_, x, MPFR_RNDN);
        roundToOdd(r_, f(r_, x_, MPFR_RNDZ));
        return mpfr_get_d(r_, MPFR_RNDN);
    }

    double operator()(Binary f, double x, double y)
    {
        mpfr_set_d(x_, x, MPFR_RNDN);
        mpfr_set_d(y_, y, MPFR_RNDN);
        roundToOdd(r_, f(r_, x_, y_, MPFR_RNDZ));
        return mpfr_get_d(r_, MPFR_RNDN);
    }

    // Both at once (the sin and cos sweeps spend most of their time here); contains then
    // asks about the sine, containsCosine about the cosine.
    void sinCos(double x, double& sine, double& cosine)
    {
        mpfr_set_d(x_, x, MPFR_RNDN);
        // The result packs both ternary values: s + 4 c, 1 for above and 2 for below.
        const int t = mpfr_sin_cos(s_, c_, x_, MPFR_RNDZ);
        roundToOdd(s_, t & 3);
        roundToOdd(c_, t >> 2);
        mpfr_set(r_, s_, MPFR_RNDN);
        sine = mpfr_get_d(s_, MPFR_RNDN);
        cosine = mpfr_get_d(c_, MPFR_RNDN);
    }

    // Whether the exact value of the last call lies within e.bound of e.hi + e.lo (allowing
    // this reference's own 2^-127).
    bool contains(const norvex_elementary::phases::Estimate& e)
    {
        return within(r_, e);
    }
    bool containsCosine(const norvex_elementary::phases::Estimate& e)
    {
        return within(c_, e);
    }

private:
    void roundToOdd(mpfr_ptr v, int ternary)
    {
        if (ternary == 0 || mpfr_zero_p(v) != 0) {
            return;
        }
        // Truncated: the exact value lies further from zero.
        mpfr_prec_round(v, 128, MPFR_RNDZ);
        mpfr_set_si_2exp(half_, mpfr_sgn(v), mpfr_get_exp(v) - 129, MPFR_RNDN);
        mpfr_prec_round(v, 129, MPFR_RNDN);
        mpfr_add(v, v, half_, MPFR_RNDN); // exact at 129 bits
    }

    bool within(mpfr_srcptr exact, const norvex_elementary::phases::Estimate& e)
    {
        mpfr_set(wide_, exact, MPFR_RNDN);
        mpfr_sub_d(wide_, wide_, e.hi, MPFR_RNDN);
        mpfr_sub_d(wide_, wide_, e.lo, MPFR_RNDN);
        mpfr_abs(wide_, wide_, MPFR_RNDN);
        mpfr_set(difference_, exact, MPFR_RNDN);
        mpfr_abs(difference_, difference_, MPFR_RNDN);
        mpfr_mul_2si(difference_, difference_, -126, MPFR_RNDN);
        mpfr_add_d(difference_, difference_, e.bound, MPFR_RNDU);
        return mpfr_cmp(wide_, difference_) <= 0;
    }

    mpfr_t x_, y_, r_, s_, c_, difference_, wide_, half_;
};

inline std::string hex(double d)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", d);
    return buffer;
}

// A family of inputs: draw(random, k, checker) hands the checker the inputs of draw k (one,
// or a few around one point); draws is their number in the CI-sized run, split over the
// shards.
template <class Checker>
struct Family {
    const char* name;
    void (*draw)(test_random::Doubles& random, std::uint64_t k, Checker& checker);
    std::uint64_t draws;
};

constexpr int kShards = 2;

template <class Checker>
struct Shard {
    const Family<Checker>* family;
    int index;
    std::uint64_t seed;
};

// Every family's shards, seeded firstSeed, firstSeed + 1, ...
template <class Checker, std::size_t N>
std::vector<Shard<Checker>> shardsOf(const Family<Checker> (&families)[N], std::uint64_t firstSeed)
{
    std::vector<Shard<Checker>> shards;
    for (const Family<Checker>& f : families) {
        for (int i = 0; i < kShards; ++i) {
            shards.push_back({&f, i, firstSeed + shards.size()});
        }
    }
    return shards;
}

// Draws k of the shard's slice of [0, count(draws)).
template <class Checker>
void run(const Shard<Checker>& shard, Checker& checker)
{
    const std::uint64_t n = count(shard.family->draws);
    const std::uint64_t begin = n * static_cast<std::uint64_t>(shard.index) / kShards;
    const std::uint64_t end = n * static_cast<std::uint64_t>(shard.index + 1) / kShards;
    test_random::Doubles random(shard.seed);
    for (std::uint64_t k = begin; k < end; ++k) {
        shard.family->draw(random, k, checker);
    }
}

// Names the shard in test listings: Family_index.
template <class Checker>
std::string shardName(const ::testing::TestParamInfo<Shard<Checker>>& info)
{
    return std::string(info.param.family->name) + "_" + std::to_string(info.param.index);
}

template <class Checker>
void PrintTo(const Shard<Checker>& shard, std::ostream* out)
{
    *out << shard.family->name << " " << shard.index;
}

} // namespace sweep
