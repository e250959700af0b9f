// SPDX-License-Identifier: MIT
// Finds doubles whose sin or cos lies extremely close to a rounding midpoint, for the table of
// hard cases in tests/elementary/sin_cos_test.cpp. The library's fast phase is the filter (its
// rounding test fails only close to a midpoint); MPFR at 320 bits then measures how close.
//
//   g++ -O2 -ffp-contract=off -pthread -Isrc/geometry tools/hard_cases/sin_cos_hard_cases.cpp
//       src/geometry/elementary/sin_cos.cpp src/geometry/elementary/argument_reduction.cpp
//       src/geometry/elementary/sin_cos_slow.cpp
//       -o sin_cos_hard_cases -lmpfr -lgmp
//   ./sin_cos_hard_cases [inputs per range] [minimum hardness] [seed] [small]
//
// Prints one line per input whose result lies within 2^-hardness ulps (default 28) of a
// midpoint: function, input as a hex float, and -log2 of that distance.
//
// For small x it also solves for them: a double x of ulp u has sin x = x - h u with
// h = (x - sin x)/u growing by only about x^2/2 from one double to the next, so where h
// crosses n + 1/2 the nearest double has sin x within about x^2/4 ulp of a midpoint (likewise
// cos x = 1 - h 2^-53 with h = (1 - cos x) 2^53 growing by about x 2^-52 u).
#include "elementary/phases.h"

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

std::mutex outputMutex;
double minimumHardness = 28;

double fromBits(std::uint64_t u)
{
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// -log2 of the distance from f(x) to the nearest midpoint between doubles, in ulps.
double hardness(bool cosine, double x)
{
    mpfr_t v, t;
    mpfr_inits2(320, v, t, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(v, x, MPFR_RNDN);
    if (cosine) {
        mpfr_cos(v, v, MPFR_RNDN);
    } else {
        mpfr_sin(v, v, MPFR_RNDN);
    }
    mpfr_abs(v, v, MPFR_RNDN);
    // Scale so that one ulp of the result is 1, then take the distance of the fraction to 1/2.
    mpfr_mul_2si(v, v, 53 - mpfr_get_exp(v), MPFR_RNDN);
    mpfr_frac(t, v, MPFR_RNDN);
    mpfr_sub_d(t, t, 0.5, MPFR_RNDN);
    mpfr_abs(t, t, MPFR_RNDN);
    double d = 400.0;
    if (!mpfr_zero_p(t)) {
        long e;
        const double m = mpfr_get_d_2exp(&e, t, MPFR_RNDN);
        d = -(static_cast<double>(e) + std::log2(m));
    }
    mpfr_clears(v, t, static_cast<mpfr_ptr>(nullptr));
    return d;
}

void scan(unsigned seed, std::uint64_t count, int minExponent, int maxExponent)
{
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t mantissa = rng() & ((std::uint64_t{1} << 52) - 1);
        const double x = fromBits((static_cast<std::uint64_t>(exponent(rng) + 1023) << 52) | mantissa);
        double r;
        for (int c = 0; c < 2; ++c) {
            const bool cosine = c == 1;
            const bool decided = cosine ? norvex_elementary::phases::cosFast(x, r) : norvex_elementary::phases::sinFast(x, r);
            if (decided) {
                continue;
            }
            const double h = hardness(cosine, x);
            if (h >= minimumHardness) {
                const std::lock_guard<std::mutex> lock(outputMutex);
                std::printf("%s %a %.1f\n", cosine ? "cos" : "sin", x, h);
                std::fflush(stdout);
            }
        }
    }
}

// Solves f(x) = target by Newton's method at 320 bits, f(x) = x - sin x or 1 - cos x.
double solve(bool cosine, mpfr_srcptr target, double start)
{
    mpfr_t x, f, d;
    mpfr_inits2(320, x, f, d, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(x, start, MPFR_RNDN);
    for (int i = 0; i < 60; ++i) {
        if (cosine) {
            mpfr_cos(f, x, MPFR_RNDN);
            mpfr_ui_sub(f, 1, f, MPFR_RNDN);
            mpfr_sin(d, x, MPFR_RNDN);
        } else {
            mpfr_sin(f, x, MPFR_RNDN);
            mpfr_sub(f, x, f, MPFR_RNDN);
            mpfr_cos(d, x, MPFR_RNDN);
            mpfr_ui_sub(d, 1, d, MPFR_RNDN);
        }
        mpfr_sub(f, f, target, MPFR_RNDN);
        mpfr_div(f, f, d, MPFR_RNDN);
        mpfr_sub(x, x, f, MPFR_RNDN);
    }
    const double r = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clears(x, f, d, static_cast<mpfr_ptr>(nullptr));
    return r;
}

// For each binade 2^e of small x, the crossings of h with n + 1/2 (up to perBinade of them).
void solveSmall(bool cosine, int minExponent, int maxExponent, int perBinade)
{
    mpfr_t target;
    mpfr_init2(target, 320);
    for (int e = minExponent; e <= maxExponent; ++e) {
        const double lo = std::ldexp(1.0, e);
        const double hi = std::ldexp(1.0, e + 1);
        // h at the ends of the binade, by the leading term of the series.
        const double unit = cosine ? std::ldexp(1.0, -53) : std::ldexp(1.0, e - 52);
        const auto h = [&](double x) { return cosine ? x * x / 2 / unit : x * x * x / 6 / unit; };
        const double first = std::ceil(h(lo) - 0.5);
        const double last = std::floor(h(hi) - 0.5);
        const double count = last - first + 1;
        const double stride = count > perBinade ? count / perBinade : 1;
        for (double n = first; n <= last; n = std::floor(n + stride)) {
            mpfr_set_d(target, n + 0.5, MPFR_RNDN);
            mpfr_mul_d(target, target, unit, MPFR_RNDN);
            const double start = cosine ? std::sqrt(2 * (n + 0.5) * unit) : std::cbrt(6 * (n + 0.5) * unit);
            const double x = solve(cosine, target, start);
            for (const double candidate : {std::nextafter(x, 0.0), x, std::nextafter(x, 1.0)}) {
                const double hardnessOfCandidate = hardness(cosine, candidate);
                if (hardnessOfCandidate >= minimumHardness) {
                    std::printf("%s %a %.1f\n", cosine ? "cos" : "sin", candidate, hardnessOfCandidate);
                }
            }
        }
    }
    mpfr_clear(target);
}

} // namespace

int main(int argc, char** argv)
{
    const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
    if (argc > 2) {
        minimumHardness = std::atof(argv[2]);
    }
    struct Range {
        int minExponent;
        int maxExponent;
    };
    const Range ranges[] = {{-26, -8}, {-8, 2}, {3, 10}, {11, 1023}};
    if (argc > 4 && std::strcmp(argv[4], "small") == 0) {
        solveSmall(false, -26, -14, 400);
        solveSmall(true, -27, -14, 400);
        return 0;
    }
    std::vector<std::thread> threads;
    unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1;
    for (const Range& r : ranges) {
        threads.emplace_back(scan, seed++, count, r.minExponent, r.maxExponent);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    return 0;
}
