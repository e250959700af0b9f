#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks (bench preset: Release, with the Eigen, GLM and Boost.Geometry peers)
# in build/ci-bench, apart from bench/run.sh's build/bench, and runs every case once at a
# tiny size, as a smoke test: each must run and finish. Timings are not judged here;
# bench/run.sh measures.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench -B build/ci-bench
cmake --build build/ci-bench --target norvex_math_bench norvex_slow_phase_timing
NORVEX_BENCH_SIZES=16 build/ci-bench/bench/norvex_math_bench \
  --benchmark_min_time=0.0001 --benchmark_format=json >build/ci-bench/smoke.json
python3 bench/report.py build/ci-bench/smoke.json >/dev/null
build/ci-bench/bench/norvex_slow_phase_timing 1 >build/ci-bench/slow-phase-smoke.md
echo "benchmark smoke run: $(grep -c '"run_name"' build/ci-bench/smoke.json) cases ran"
