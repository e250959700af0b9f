// SPDX-License-Identifier: MIT
#pragma once

// The arguments of the elementary-function benchmarks: seeded sets of 65,536 distinct values
// (too many for a branch predictor to learn), and the hard cases of the tests. Both
// benchmark sources read them from here, so that each set is defined once (bench/README.md
// lists the definitions).

#include "bench_common.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

constexpr std::size_t kElementaryArguments = 65'536;

// Uniform in [-pi, pi].
const std::vector<double>& anglesWithinPi();
// Uniform in [-1000, 1000].
const std::vector<double>& anglesWithinThousand();
// m 2^e, m uniform in [1, 2), e uniform in [27, 996] (1.3e8 to 1e300), either sign: past
// the reductions for moderate arguments of both libraries.
const std::vector<double>& hugeAngles();
// m 2^e, m uniform in [1, 2), e uniform in [-30, -5] (9.3e-10 to 0.0625), either sign.
const std::vector<double>& smallAngles();
// Both coordinates uniform in [-1000, 1000].
const std::vector<XY>& pairsWithinThousand();
// x = m 2^e with e uniform in [-1000, 1000], and y = m' 2^(e + d) with d uniform in
// [-30, 30], either sign: exponents from end to end of the range, with the smaller
// coordinate still part of the result.
const std::vector<XY>& pairsWithSpreadExponents();

// The hard cases of the tests, read from their data files (tests/elementary/hard_cases/): sin
// or cos arguments near a rounding midpoint, and atan2 and hypot pairs. An empty set, with
// the reason in `problem`, when a file is missing.
struct SinCosHardCase {
    bool cosine;
    double x;
};
struct HardCases {
    std::vector<SinCosHardCase> sinCos;
    std::vector<XY> atan2; // x, y of atan2(y, x)
    std::vector<XY> hypot;
    std::string problem;
};
const HardCases& hardCases();

} // namespace bench
