// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Shared by every benchmark source: the problem sizes, seeded random data and the naming
// scheme "<workload>/<implementation>/<N>" that bench/report.py reads back.
namespace bench {

// A point of the hand-written baselines: two doubles and nothing else.
struct XY {
    double x;
    double y;
};

// A rectangle of the hand-written baselines, corners ordered as Rect2D orders them.
struct Box {
    XY topLeft;
    XY bottomRight;
};

// The sizes every workload runs at: 1,000, 1,000,000 and 8,000,000 unless the environment
// variable NORVEX_BENCH_SIZES holds a comma-separated list (CI uses a tiny one).
const std::vector<std::int64_t>& sizes();

// Uniform in [lo, hi) on both axes, reproducible from the seed.
std::vector<XY> randomPoints(std::size_t n, std::uint64_t seed, double lo, double hi);
std::vector<double> randomValues(std::size_t n, std::uint64_t seed, double lo, double hi);

using Function = void (*)(benchmark::State&);

// Registers "<workload>/<impl>/<N>" for every size.
void add(const std::string& workload, const std::string& impl, Function function);
// Registers "<workload>/<impl>/1", for one call per iteration.
void addSingle(const std::string& workload, const std::string& impl, Function function);

// Items per iteration, so that Google Benchmark's items_per_second means points per second.
inline void countItems(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

inline std::size_t count(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0));
}

void registerPolyline();
void registerQueries();
void registerRectangles();
void registerStreams();
void registerCalls();
void registerMemory();
void registerElementary();
void registerBulk();

} // namespace bench
