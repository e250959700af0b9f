// SPDX-License-Identifier: MIT
#include "bench_common.h"

#include <cstdlib>
#include <random>
#include <sstream>

namespace bench {

// Starts the benchmark program and supplies what its sources share. main first lets each group
// register its workloads; add turns one function into one benchmark per entry of sizes(), while
// addSingle registers a single run. Google Benchmark then parses the flags and runs what was
// registered. The random helpers build a new generator from the seed on each call, so equal
// arguments give equal data.
const std::vector<std::int64_t>& sizes()
{
    // The environment is read once, at the first call; later changes have no effect.
    static const std::vector<std::int64_t> chosen = [] {
        std::vector<std::int64_t> result;
        if (const char* text = std::getenv("NORVEX_BENCH_SIZES")) {
            std::stringstream list(text);
            std::string item;
            while (std::getline(list, item, ',')) {
                // Empty items are skipped, so "10,,20," gives the two sizes 10 and 20.
                if (!item.empty()) {
                    result.push_back(std::stoll(item));
                }
            }
        }
        if (result.empty()) {
            result = {1'000, 1'000'000, 8'000'000};
        }
        return result;
    }();
    return chosen;
}

std::vector<XY> randomPoints(std::size_t n, std::uint64_t seed, double lo, double hi)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> coordinate(lo, hi);
    std::vector<XY> points(n);
    for (XY& p : points) {
        // x is drawn before y; swapping them would change the data sets.
        p.x = coordinate(generator);
        p.y = coordinate(generator);
    }
    return points;
}

std::vector<double> randomValues(std::size_t n, std::uint64_t seed, double lo, double hi)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> value(lo, hi);
    std::vector<double> values(n);
    for (double& v : values) {
        v = value(generator);
    }
    return values;
}

void add(const std::string& workload, const std::string& impl, Function function)
{
    for (const std::int64_t n : sizes()) {
        benchmark::RegisterBenchmark((workload + "/" + impl).c_str(), function)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
}

void addSingle(const std::string& workload, const std::string& impl, Function function)
{
    benchmark::RegisterBenchmark((workload + "/" + impl).c_str(), function)
        ->Arg(1)
        ->Unit(benchmark::kNanosecond)
        ->UseRealTime();
}

} // namespace bench

int main(int argc, char** argv)
{
    bench::registerPolyline();
    bench::registerQueries();
    bench::registerRectangles();
    bench::registerStreams();
    bench::registerCalls();
    bench::registerMemory();
    bench::registerElementary();
    bench::registerBulk();
    // Initialize removes the flags it knows from argv, so whatever is left over is unknown and
    // ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
