// SPDX-License-Identifier: MIT
// Finds inputs (y, x) whose atan2 lies extremely close to a midpoint between two doubles, for
// tests/elementary/hard_cases/atan2.txt (one line per case: y, x and the correctly rounded
// result; the finder prints y and x). Not part of the build.
//
//   g++ -std=c++17 -O2 tools/hard_cases/atan2_hard_cases.cpp -lmpfr -lgmp -o atan2_hard_cases
//   ./atan2_hard_cases [seed] [tries per range] [kept per range]
//
// For a random midpoint m, the continued fraction of tan(m) gives the best quotients p/q with
// p and q below 2^53; y = p 2^a, x = q 2^b (one of them negated for angles past pi/2) then
// have atan2(y, x) within about 2^-53 ulp of m, often much closer. Prints, per range of
// results, the closest ones found: y, x, the correctly rounded atan2, and the distance.

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr mpfr_prec_t kWorking = 800;

struct Found {
    double y;
    double x;
    double result;
    double ulpDistance; // from the midpoint, in ulps of the result
};

// Distance of atan2(y, x) from the nearest midpoint of doubles, in ulps, and the correctly
// rounded result.
Found measure(double y, double x)
{
    mpfr_t a, yy, xx, mid;
    mpfr_inits2(kWorking, a, yy, xx, mid, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(yy, y, MPFR_RNDN);
    mpfr_set_d(xx, x, MPFR_RNDN);
    mpfr_atan2(a, yy, xx, MPFR_RNDN);
    const double result = mpfr_get_d(a, MPFR_RNDN);
    // The truncation toward zero plus half an ulp is the midpoint the value lies near or
    // beyond; whichever is closer of that and its neighbours does not matter at this range.
    const double down = mpfr_get_d(a, MPFR_RNDZ);
    const double ulp = std::nextafter(std::fabs(down), INFINITY) - std::fabs(down);
    mpfr_set_d(mid, down, MPFR_RNDN);
    mpfr_add_d(mid, mid, std::copysign(ulp / 2, down), MPFR_RNDN);
    mpfr_sub(mid, a, mid, MPFR_RNDN);
    mpfr_abs(mid, mid, MPFR_RNDN);
    mpfr_div_d(mid, mid, ulp, MPFR_RNDN);
    const double distance = mpfr_get_d(mid, MPFR_RNDN);
    mpfr_clears(a, yy, xx, mid, static_cast<mpfr_ptr>(nullptr));
    return {y, x, result, distance};
}

// Best rational approximations p/q of v > 0 with p, q < 2^53, from the continued fraction.
std::vector<std::pair<std::uint64_t, std::uint64_t>> convergents(const mpfr_t v)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
    const double limit = 0x1p53;
    double p0 = 1, q0 = 0, p1 = 0, q1 = 1; // p_{k-1}/q_{k-1}, p_{k-2}/q_{k-2}
    mpfr_t r, f;
    mpfr_inits2(kWorking, r, f, static_cast<mpfr_ptr>(nullptr));
    mpfr_set(r, v, MPFR_RNDN);
    for (int k = 0; k < 200; ++k) {
        mpfr_floor(f, r);
        const double a = mpfr_get_d(f, MPFR_RNDN);
        const double p = a * p0 + p1;
        const double q = a * q0 + q1;
        if (!(p < limit && q < limit)) {
            // The largest semiconvergent that still fits is often close too.
            const double aFit =
                std::floor(std::min((limit - 1 - p1) / p0, q0 > 0 ? (limit - 1 - q1) / q0 : a));
            if (aFit >= 1 && aFit < a) {
                out.emplace_back(static_cast<std::uint64_t>(aFit * p0 + p1),
                                 static_cast<std::uint64_t>(aFit * q0 + q1));
            }
            break;
        }
        out.emplace_back(static_cast<std::uint64_t>(p), static_cast<std::uint64_t>(q));
        p1 = p0;
        q1 = q0;
        p0 = p;
        q0 = q;
        mpfr_sub(r, r, f, MPFR_RNDN);
        if (mpfr_zero_p(r)) {
            break;
        }
        mpfr_ui_div(r, 1, r, MPFR_RNDN);
    }
    mpfr_clears(r, f, static_cast<mpfr_ptr>(nullptr));
    return out;
}

// Angles uniform in [low, high), or with a uniform exponent where logarithmic is set.
void search(std::mt19937_64& rng, const char* name, double low, double high, bool logarithmic,
            int tries, int kept)
{
    std::vector<Found> best;
    std::uniform_real_distribution<double> pick(logarithmic ? std::log2(low) : low,
                                                logarithmic ? std::log2(high) : high);
    std::uniform_int_distribution<int> exponent(-900, 900);
    mpfr_t m, t;
    mpfr_inits2(kWorking, m, t, static_cast<mpfr_ptr>(nullptr));
    for (int n = 0; n < tries; ++n) {
        const double angle = logarithmic ? std::exp2(pick(rng)) : pick(rng);
        const double ulp = std::nextafter(angle, INFINITY) - angle;
        mpfr_set_d(m, angle, MPFR_RNDN);
        mpfr_add_d(m, m, ulp / 2, MPFR_RNDN);
        mpfr_tan(t, m, MPFR_RNDN);
        const bool xNegative = mpfr_sgn(t) < 0;
        mpfr_abs(t, t, MPFR_RNDN);
        // tan(m) = T 2^s with T in [1, 2): approximate T, then scale y back by 2^s.
        const long s = mpfr_get_exp(t) - 1;
        mpfr_div_2si(t, t, s, MPFR_RNDN);
        const auto list = convergents(t);
        // The last two (largest denominators) are the ones close enough to matter.
        for (std::size_t k = list.size() >= 2 ? list.size() - 2 : 0; k < list.size(); ++k) {
            const int e = exponent(rng);
            const double y =
                std::ldexp(static_cast<double>(list[k].first), static_cast<int>(s) + e - 52);
            double x = std::ldexp(static_cast<double>(list[k].second), e - 52);
            if (xNegative) {
                x = -x;
            }
            if (y == 0 || x == 0 || !std::isfinite(y) || !std::isfinite(x)) {
                continue;
            }
            const Found f = measure((rng() & 1) != 0 ? -y : y, x);
            best.push_back(f);
        }
        std::sort(best.begin(), best.end(),
                  [](const Found& a, const Found& b) { return a.ulpDistance < b.ulpDistance; });
        if (best.size() > static_cast<std::size_t>(kept)) {
            best.resize(static_cast<std::size_t>(kept));
        }
    }
    std::printf("// %s\n", name);
    for (const Found& f : best) {
        std::printf("    {%a, %a, %a}, // 2^%.1f ulp from a midpoint\n", f.y, f.x, f.result,
                    std::log2(f.ulpDistance));
    }
    mpfr_clears(m, t, static_cast<mpfr_ptr>(nullptr));
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned long seed = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1;
    const int tries = argc > 2 ? std::atoi(argv[2]) : 20000;
    const int kept = argc > 3 ? std::atoi(argv[3]) : 8;
    std::mt19937_64 rng(seed);
    search(rng, "results from 2^-60 to 2^-10", 0x1p-60, 0x1p-10, true, tries, kept);
    search(rng, "results up to pi/4", 0x1p-10, 0.785, false, tries, kept);
    search(rng, "results around pi/2", 0.786, 2.356, false, tries, kept);
    search(rng, "results up to pi", 2.357, 3.1415, false, tries, kept);
    return 0;
}
