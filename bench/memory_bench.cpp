// SPDX-License-Identifier: MIT
// Memory bandwidth for the bytes a polyline pass moves: N points of 16 bytes copied, and
// read, modified and written back in place.

#include "bench_common.h"

#include <cstring>

namespace bench {
namespace {

constexpr std::uint64_t seed = 0x5eed0401;

void copyPass(benchmark::State& state)
{
    // Both buffers are filled before the timed loop, so neither generation nor allocation is
    // measured.
    const std::vector<XY> source = randomPoints(count(state), seed, -1, 1);
    std::vector<XY> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(XY));
        benchmark::ClobberMemory();
    }
    // Each point counts once: 1000 points give 16000 bytes per iteration, although memcpy both
    // reads and writes them.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                            static_cast<std::int64_t>(sizeof(XY)));
    countItems(state);
}

void readModifyWritePass(benchmark::State& state)
{
    std::vector<XY> points = randomPoints(count(state), seed, -1, 1);
    double step = 0.5;
    for (auto _ : state) {
        for (XY& p : points) {
            p.x = p.x + step;
            p.y = p.y - step;
        }
        // Flipping the sign makes the next iteration undo this one: an x of 0.25 goes to 0.75 and
        // back, so the values do not drift however many iterations run.
        step = -step;
        benchmark::ClobberMemory();
    }
    // Counted as in copyPass, once per point, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                            static_cast<std::int64_t>(sizeof(XY)));
    countItems(state);
}

} // namespace

void registerMemory()
{
    add("memory.copy", "memcpy", copyPass);
    add("memory.rmw", "loop", readModifyWritePass);
}

} // namespace bench
