// SPDX-License-Identifier: MIT
// The library's own correctly rounded sin, cos, atan2 and hypot beside the C library's, per
// call over arrays of seeded inputs, so that neither side is a constant the optimiser folds.
#include "bench_common.h"

#include "elementary/correctly_rounded.h"

#include <cmath>

namespace bench {
namespace {

constexpr std::int64_t kInputs = 4096;

const std::vector<double>& angles()
{
    static const std::vector<double> values =
        randomValues(static_cast<std::size_t>(kInputs), 11, -10, 10);
    return values;
}

const std::vector<XY>& pairs()
{
    static const std::vector<XY> values =
        randomPoints(static_cast<std::size_t>(kInputs), 12, -1000, 1000);
    return values;
}

template <double (*F)(double)>
void unary(benchmark::State& state)
{
    const std::vector<double>& x = angles();
    for (auto _ : state) {
        double sum = 0;
        for (const double v : x) {
            sum += F(v);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInputs));
}

template <double (*F)(double, double)>
void binary(benchmark::State& state)
{
    const std::vector<XY>& p = pairs();
    for (auto _ : state) {
        double sum = 0;
        for (const XY& v : p) {
            sum += F(v.y, v.x);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInputs));
}

double libSin(double x)
{
    return std::sin(x);
}
double libCos(double x)
{
    return std::cos(x);
}
double libAtan2(double y, double x)
{
    return std::atan2(y, x);
}
double libHypot(double x, double y)
{
    return std::hypot(x, y);
}

void registerOne(const char* name, Function function)
{
    benchmark::RegisterBenchmark(name, function)
        ->Arg(kInputs)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

} // namespace

void registerElementary()
{
    registerOne("elementary.sin/libm", unary<libSin>);
    registerOne("elementary.sin/norvex", unary<norvex_elementary::sin>);
    registerOne("elementary.cos/libm", unary<libCos>);
    registerOne("elementary.cos/norvex", unary<norvex_elementary::cos>);
    registerOne("elementary.atan2/libm", binary<libAtan2>);
    registerOne("elementary.atan2/norvex", binary<norvex_elementary::atan2>);
    registerOne("elementary.hypot/libm", binary<libHypot>);
    registerOne("elementary.hypot/norvex", binary<norvex_elementary::hypot>);
}

} // namespace bench
