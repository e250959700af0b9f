// SPDX-License-Identifier: MIT
// The library's own correctly rounded sin, cos, sinCos, atan2 and hypot beside the C
// library's, and Matrix3::rotate beside the same function built on the C library's sincos:
// throughput over seeded sets of 65,536 distinct arguments (elementary_inputs.h) and over the
// tests' hard cases. Every call's result is summed into a sink, so no call is folded away and
// the calls overlap as they do in a loop; ns per item is the time per call.
#include "bench_common.h"
#include "call_forms.h"
#include "elementary_inputs.h"

#include "elementary/correctly_rounded.h"

#include <Norvex_Math/matrix3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace bench {
namespace {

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

double librarySinCos(double x)
{
    double s;
    double c;
    norvex_elementary::sinCos(x, s, c);
    return s + c;
}

double libmSinCos(double x)
{
    double s;
    double c;
#ifdef __GLIBC__
    ::sincos(x, &s, &c);
#else
    s = std::sin(x);
    c = std::cos(x);
#endif
    return s + c;
}

double libraryRotate(double x)
{
    const Matrix3 m = Matrix3::rotate(x);
    return m.m00 + m.m10;
}

double libmRotate(double x)
{
    const bare::Matrix m = bare::rotationOnSincos(x);
    return m.m00 + m.m10;
}

using Arguments = const std::vector<double>& (*)();
using Pairs = const std::vector<XY>& (*)();

template <double (*F)(double)>
void overArguments(benchmark::State& state, const std::vector<double>& x)
{
    if (x.empty()) {
        state.SkipWithError(("no arguments: " + hardCases().problem).c_str());
        return;
    }
    for (auto _ : state) {
        double sum = 0;
        for (const double v : x) {
            sum += F(v);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(x.size()));
}

template <double (*F)(double, double)>
void overPairs(benchmark::State& state, const std::vector<XY>& p, bool yFirst)
{
    if (p.empty()) {
        state.SkipWithError(("no arguments: " + hardCases().problem).c_str());
        return;
    }
    for (auto _ : state) {
        double sum = 0;
        for (const XY& v : p) {
            sum += yFirst ? F(v.y, v.x) : F(v.x, v.y);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(p.size()));
}

// The hard cases of sin (or cos), with both signs.
std::vector<double> sinCosHard(bool cosine)
{
    std::vector<double> x;
    for (const SinCosHardCase& c : hardCases().sinCos) {
        if (c.cosine == cosine) {
            x.push_back(c.x);
            x.push_back(-c.x);
        }
    }
    return x;
}

// Every hard case of sin or cos, both signs: sinCos goes to its slow phase for each.
std::vector<double> anySinCosHard()
{
    std::vector<double> x = sinCosHard(false);
    const std::vector<double> cosines = sinCosHard(true);
    x.insert(x.end(), cosines.begin(), cosines.end());
    return x;
}

// The hard cases of atan2(y, x) with y of both signs: atan2(-y, x) = -atan2(y, x), as close to
// a midpoint.
std::vector<XY> atan2Hard()
{
    std::vector<XY> p;
    for (const XY& c : hardCases().atan2) {
        p.push_back(c);
        p.push_back({c.x, -c.y});
    }
    return p;
}

void registerSet(const std::string& workload, std::size_t n, const std::string& impl,
                 const std::function<void(benchmark::State&)>& run)
{
    // An empty set (a table not found) still gets its row, which reports why it skipped.
    const std::size_t items = std::max<std::size_t>(n, 1);
    benchmark::RegisterBenchmark((workload + "/" + impl + "/" + std::to_string(items)).c_str(),
                                 [run](benchmark::State& state) { run(state); })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

template <double (*Library)(double), double (*Libm)(double)>
void unarySet(const std::string& workload, const std::vector<double>& x)
{
    registerSet(workload, x.size(), "libm",
                [&x](benchmark::State& s) { overArguments<Libm>(s, x); });
    registerSet(workload, x.size(), "library",
                [&x](benchmark::State& s) { overArguments<Library>(s, x); });
}

template <double (*Library)(double, double), double (*Libm)(double, double)>
void binarySet(const std::string& workload, const std::vector<XY>& p, bool yFirst)
{
    registerSet(workload, p.size(), "libm",
                [&p, yFirst](benchmark::State& s) { overPairs<Libm>(s, p, yFirst); });
    registerSet(workload, p.size(), "library",
                [&p, yFirst](benchmark::State& s) { overPairs<Library>(s, p, yFirst); });
}

} // namespace

void registerElementary()
{
    using norvex_elementary::atan2;
    using norvex_elementary::cos;
    using norvex_elementary::hypot;
    using norvex_elementary::sin;
    static const std::vector<double> sinHard = sinCosHard(false);
    static const std::vector<double> cosHard = sinCosHard(true);
    static const std::vector<double> eitherHard = anySinCosHard();
    static const std::vector<XY> atan2HardPairs = atan2Hard();

    unarySet<sin, libmSin>("elementary.sin.pi", anglesWithinPi());
    unarySet<cos, libmCos>("elementary.cos.pi", anglesWithinPi());
    unarySet<sin, libmSin>("elementary.sin.thousand", anglesWithinThousand());
    unarySet<sin, libmSin>("elementary.sin.huge", hugeAngles());
    unarySet<sin, libmSin>("elementary.sin.small", smallAngles());
    unarySet<cos, libmCos>("elementary.cos.small", smallAngles());
    unarySet<librarySinCos, libmSinCos>("elementary.sincos.pi", anglesWithinPi());
    unarySet<librarySinCos, libmSinCos>("elementary.sincos.small", smallAngles());
    binarySet<atan2, libmAtan2>("elementary.atan2.thousand", pairsWithinThousand(), true);
    binarySet<hypot, libmHypot>("elementary.hypot.thousand", pairsWithinThousand(), false);
    binarySet<hypot, libmHypot>("elementary.hypot.spread", pairsWithSpreadExponents(), false);
    unarySet<libraryRotate, libmRotate>("elementary.rotate.pi", anglesWithinPi());
    unarySet<libraryRotate, libmRotate>("elementary.rotate.small", smallAngles());
    unarySet<sin, libmSin>("elementary.sin.hard", sinHard);
    unarySet<cos, libmCos>("elementary.cos.hard", cosHard);
    unarySet<librarySinCos, libmSinCos>("elementary.sincos.hard", eitherHard);
    unarySet<libraryRotate, libmRotate>("elementary.rotate.hard", eitherHard);
    binarySet<atan2, libmAtan2>("elementary.atan2.hard", atan2HardPairs, true);
    binarySet<hypot, libmHypot>("elementary.hypot.hard", hardCases().hypot, false);
}

} // namespace bench
