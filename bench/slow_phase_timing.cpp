// SPDX-License-Identifier: MIT
// Per-call times of the elementary functions where their slow phases run: the tests' hard
// cases, seeded arguments on which the fast phase's rounding test fails (found with the phase
// hooks), and hypot pairs constructed next to a midpoint; with Matrix3::rotate and
// calculateAngle on the same inputs, and the C library's functions beside them.
//
//   taskset -c 7 build/bench/bench/norvex_slow_phase_timing [rounds]
//
// Each call is timed alone (time stamp counter, else steady clock), the inputs of a row in a
// fresh random order every round (so no input is repeated back to back), and the counter's own
// cost, measured the same way on an empty call, subtracted. A call's time is the mean of its
// fastest four fifths of the rounds; a row gives the mean, median and worst of these over its
// inputs, and the worst input.
#include "call_forms.h"
#include "elementary_inputs.h"

#include "elementary/correctly_rounded.h"
#include "elementary/phases.h"

#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/vector2d.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace {

using bench::XY;
using Clock = std::chrono::steady_clock;

// Calls go through these volatile pointers, so that the compiler can neither inline them
// nor move their work out from between the two readings of the clock.
using Unary = double (*)(double);
using Binary = double (*)(double, double);

volatile double sink;

double nothing(double x)
{
    return x;
}

double rotate(double x)
{
    const Matrix3 m = Matrix3::rotate(x);
    return m.m00 + m.m10;
}

double rotateOnSincos(double x)
{
    const bare::Matrix m = bare::rotationOnSincos(x);
    return m.m00 + m.m10;
}

double libmSin(double x)
{
    return std::sin(x);
}
double libmCos(double x)
{
    return std::cos(x);
}
double libmAtan2(double y, double x)
{
    return std::atan2(y, x);
}
double libmHypot(double x, double y)
{
    return std::hypot(x, y);
}

// Inputs of a row: pairs, or single arguments in x with y unused.
struct Row {
    std::string name;
    std::vector<XY> inputs;
};

// The time stamp counter where there is one: the steady clock ticks in 10 ns on some
// virtual machines, too coarse for the fast calls.
#if defined(__x86_64__)
std::uint64_t ticks()
{
    _mm_lfence();
    const std::uint64_t t = __rdtsc();
    _mm_lfence();
    return t;
}

double nsPerTick()
{
    static const double ratio = [] {
        const Clock::time_point start = Clock::now();
        const std::uint64_t first = ticks();
        while (Clock::now() - start < std::chrono::milliseconds(100)) {
        }
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        return ns / static_cast<double>(ticks() - first);
    }();
    return ratio;
}

template <class Call>
double elapsedNs(const Call& call)
{
    const std::uint64_t start = ticks();
    sink = call();
    const std::uint64_t stop = ticks();
    return static_cast<double>(stop - start) * nsPerTick();
}
#else
template <class Call>
double elapsedNs(const Call& call)
{
    const Clock::time_point start = Clock::now();
    sink = call();
    const Clock::time_point stop = Clock::now();
    return std::chrono::duration<double, std::nano>(stop - start).count();
}
#endif

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The mean of the fastest four fifths: it drops interruptions, and unlike a median it resolves
// times finer than the counter's step (10 ns on some virtual machines).
double trimmedMean(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t kept = std::max<std::size_t>(1, v.size() * 4 / 5);
    return std::accumulate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(kept), 0.0) /
           static_cast<double>(kept);
}

// One time per input over the rounds, in input order.
template <class Call>
std::vector<double> perInput(const std::vector<XY>& inputs, int rounds, const Call& call)
{
    std::vector<std::vector<double>> times(inputs.size());
    std::vector<std::size_t> order(inputs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::mt19937_64 shuffle(2024);
    for (int r = 0; r < rounds; ++r) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (const std::size_t i : order) {
            times[i].push_back(elapsedNs([&] { return call(inputs[i]); }));
        }
    }
    std::vector<double> result;
    for (const std::vector<double>& t : times) {
        result.push_back(trimmedMean(t));
    }
    return result;
}

double clockCost(int rounds)
{
    static volatile Unary empty = nothing;
    const std::vector<XY> inputs(1000, XY{1, 1});
    return median(perInput(inputs, rounds, [](const XY& v) { return empty(v.x); }));
}

std::string hex(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// One line of the table; `label` names an input by its index.
template <class Label>
void print(const std::string& row, const std::string& impl, std::vector<double> ns, double overhead,
           const Label& label)
{
    for (double& t : ns) {
        t = std::max(0.0, t - overhead);
    }
    const std::size_t worst =
        static_cast<std::size_t>(std::max_element(ns.begin(), ns.end()) - ns.begin());
    const double mean = std::accumulate(ns.begin(), ns.end(), 0.0) / static_cast<double>(ns.size());
    std::printf("| %s | %s | %zu | %.0f | %.0f | %.0f | %s |\n", row.c_str(), impl.c_str(),
                ns.size(), mean, median(ns), ns[worst], label(worst).c_str());
}

void timeUnary(const Row& row, const char* impl, Unary f, int rounds, double overhead)
{
    static volatile Unary call;
    call = f;
    print(row.name, impl, perInput(row.inputs, rounds, [](const XY& v) { return call(v.x); }),
          overhead, [&row](std::size_t i) { return hex(row.inputs[i].x); });
}

// f(y, x) for atan2, f(x, y) for hypot; the worst input in the order of the call.
void timeBinary(const Row& row, const char* impl, Binary f, bool yFirst, int rounds,
                double overhead)
{
    static volatile Binary call;
    call = f;
    print(row.name, impl,
          yFirst ? perInput(row.inputs, rounds, [](const XY& v) { return call(v.y, v.x); })
                 : perInput(row.inputs, rounds, [](const XY& v) { return call(v.x, v.y); }),
          overhead, [&row, yFirst](std::size_t i) {
              const XY& v = row.inputs[i];
              return yFirst ? hex(v.y) + ", " + hex(v.x) : hex(v.x) + ", " + hex(v.y);
          });
}

// Seeded arguments of every set on which the fast phase of sin (or cos) cannot decide.
std::vector<XY> fastPhaseFailures(bool cosine, std::size_t wanted)
{
    std::vector<XY> found;
    const std::vector<double>* sets[] = {&bench::anglesWithinPi(), &bench::anglesWithinThousand(),
                                         &bench::hugeAngles(), &bench::smallAngles()};
    std::mt19937_64 generator(cosine ? 77 : 78);
    for (std::uint64_t n = 0; found.size() < wanted && n < (std::uint64_t{1} << 26); ++n) {
        const std::vector<double>& set = *sets[n % 4];
        // A fresh argument within 2^-30 of one of the set's, relatively.
        const double base = set[(n / 4) % set.size()];
        const double x = base * (1 + static_cast<double>(generator() >> 11) * 0x1p-83);
        if (!(std::fabs(x) >= 0x1p-26)) {
            continue;
        }
        double unused;
        const bool decided = cosine ? norvex_elementary::phases::cosFast(x, unused)
                                    : norvex_elementary::phases::sinFast(x, unused);
        if (!decided) {
            found.push_back({x, 0});
        }
    }
    return found;
}

// Pairs whose hypot lies within about 2^-52 units of the last place of the midpoint
// y + u/2 (u the unit of y's last place): with x = RN(sqrt(y u)), x^2 = y u (1 + d), |d| below
// 2^-52, and hypot(x, y) = y + x^2 / (2y) - ..., = y + u/2 + u d/2 - u^2 / (8y).
std::vector<XY> hypotNextToMidpoints(std::size_t count)
{
    std::vector<XY> pairs;
    std::mt19937_64 generator(79);
    std::uniform_int_distribution<int> exponent(-300, 300);
    while (pairs.size() < count) {
        const double m = 1 + static_cast<double>(generator() >> 12) * 0x1p-52;
        const int e = exponent(generator);
        const double y = std::ldexp(m, e);
        const double u = std::ldexp(1.0, e - 52);
        pairs.push_back({std::sqrt(y * u), y});
    }
    return pairs;
}

std::vector<XY> withBothSigns(const std::vector<bench::SinCosHardCase>& cases, bool cosine)
{
    std::vector<XY> x;
    for (const bench::SinCosHardCase& c : cases) {
        if (c.cosine == cosine) {
            x.push_back({c.x, 0});
            x.push_back({-c.x, 0});
        }
    }
    return x;
}

std::vector<XY> joined(std::vector<XY> a, const std::vector<XY>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

double angleBetweenNeighbours(const std::vector<XY>& list, std::size_t i)
{
    const XY& a = list[i];
    const XY& b = list[(i + 1) % list.size()];
    return calculateAngle(Vector2D{a.x, a.y}, Vector2D{b.x, b.y});
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const bench::HardCases& hard = bench::hardCases();
    if (!hard.problem.empty()) {
        std::fprintf(stderr, "hard cases: %s\n", hard.problem.c_str());
        return 1;
    }
    const double overhead = clockCost(rounds);

    std::vector<XY> atan2Hard;
    for (const XY& c : hard.atan2) {
        atan2Hard.push_back(c);
        atan2Hard.push_back({c.x, -c.y});
    }
    const std::vector<XY> sinHard = withBothSigns(hard.sinCos, false);
    const std::vector<XY> cosHard = withBothSigns(hard.sinCos, true);
    const std::vector<XY> sinFound = fastPhaseFailures(false, 256);
    const std::vector<XY> cosFound = fastPhaseFailures(true, 256);
    std::vector<XY> typical;
    for (std::size_t i = 0; i < 512; ++i) {
        typical.push_back({bench::anglesWithinPi()[i], 0});
    }

    const Row rows[] = {
        {"sin, hard cases", sinHard},
        {"sin, fast phase undecided", sinFound},
        {"cos, hard cases", cosHard},
        {"cos, fast phase undecided", cosFound},
        {"rotate, hard cases", joined(sinHard, cosHard)},
        {"rotate, fast phase undecided", joined(sinFound, cosFound)},
        {"rotate, typical [-pi, pi]", typical},
    };
    std::printf("Per call, ns: mean of the fastest 4/5 of %d rounds per input, clock cost %.0f ns "
                "taken off; "
                "mean, median and worst over the inputs.\n\n",
                rounds, overhead);
    std::printf("| inputs | function | count | mean | median | worst | worst input |\n");
    std::printf("|---|---|---:|---:|---:|---:|---|\n");
    for (const Row& row : rows) {
        if (row.name.rfind("sin", 0) == 0) {
            timeUnary(row, "library sin", norvex_elementary::sin, rounds, overhead);
            timeUnary(row, "libm sin", libmSin, rounds, overhead);
        } else if (row.name.rfind("cos", 0) == 0) {
            timeUnary(row, "library cos", norvex_elementary::cos, rounds, overhead);
            timeUnary(row, "libm cos", libmCos, rounds, overhead);
        } else {
            timeUnary(row, "Matrix3::rotate", rotate, rounds, overhead);
            timeUnary(row, "rotate on libm sincos", rotateOnSincos, rounds, overhead);
        }
    }

    const Row atan2Row{"atan2, hard cases", atan2Hard};
    timeBinary(atan2Row, "library atan2", norvex_elementary::atan2, true, rounds, overhead);
    timeBinary(atan2Row, "libm atan2", libmAtan2, true, rounds, overhead);
    {
        // calculateAngle(a, b) with a and b consecutive entries of the list: both atan2 slow.
        static const std::vector<XY>* list;
        list = &atan2Hard;
        std::vector<XY> index;
        for (std::size_t i = 0; i < atan2Hard.size(); ++i) {
            index.push_back({static_cast<double>(i), 0});
        }
        static volatile Unary call;
        call = [](double i) { return angleBetweenNeighbours(*list, static_cast<std::size_t>(i)); };
        print("calculateAngle, hard cases", "calculateAngle",
              perInput(index, rounds, [](const XY& v) { return call(v.x); }), overhead,
              [](std::size_t i) {
                  const XY& a = (*list)[i];
                  const XY& b = (*list)[(i + 1) % list->size()];
                  return "a = (" + hex(a.x) + ", " + hex(a.y) + "), b = (" + hex(b.x) + ", " +
                         hex(b.y) + ")";
              });
    }

    const Row hypotRows[] = {{"hypot, hard cases", hard.hypot},
                             {"hypot, next to a midpoint", hypotNextToMidpoints(512)},
                             {"hypot, typical [-1000, 1000]^2",
                              std::vector<XY>(bench::pairsWithinThousand().begin(),
                                              bench::pairsWithinThousand().begin() + 512)}};
    for (const Row& row : hypotRows) {
        timeBinary(row, "library hypot", norvex_elementary::hypot, false, rounds, overhead);
        timeBinary(row, "libm hypot", libmHypot, false, rounds, overhead);
    }
    return 0;
}
