#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmark preset (Release, benchmarks on), runs the whole suite pinned to one
# core with random interleaving and repetitions, and prints the table of medians and ratios.
#
#   bench/run.sh                      # everything, 5 repetitions, core 2
#   NORVEX_BENCH_CORE=7 NORVEX_BENCH_REPETITIONS=9 bench/run.sh
#   bench/run.sh --benchmark_filter='^rect'   # extra arguments go to the benchmark binary
#
# NORVEX_BENCH_SIZES (comma-separated) replaces the sizes 1000,1000000,8000000.
# The raw JSON is kept in build/bench/bench-results.json. The table also replaces a section of
# bench/results.md, with the machine, date and command: "suite" for a run without arguments,
# else the one named by NORVEX_BENCH_SECTION (e.g. bulk, elementary; "none" writes nothing).
set -euo pipefail
cd "$(dirname "$0")/.."

core=${NORVEX_BENCH_CORE:-2}
repetitions=${NORVEX_BENCH_REPETITIONS:-5}
min_time=${NORVEX_BENCH_MIN_TIME:-0.2}
json=build/bench/bench-results.json
section=${NORVEX_BENCH_SECTION:-}
if [[ -z $section && $# -eq 0 ]]; then
  section=suite
fi
command="NORVEX_BENCH_CORE=$core NORVEX_BENCH_REPETITIONS=$repetitions NORVEX_BENCH_MIN_TIME=$min_time"
if [[ -n ${NORVEX_BENCH_SIZES:-} ]]; then
  command+=" NORVEX_BENCH_SIZES=$NORVEX_BENCH_SIZES"
fi
command+=" bench/run.sh"
if [[ $# -gt 0 ]]; then
  command+=$(printf ' %q' "$@")
fi

cmake --preset bench >/dev/null
cmake --build --preset bench

pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c "$core")
fi
"${pin[@]}" build/bench/bench/norvex_math_bench \
  --benchmark_enable_random_interleaving=true \
  --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true \
  --benchmark_min_time="$min_time" \
  --benchmark_format=json "$@" >"$json"
if [[ -n $section && $section != none ]]; then
  python3 bench/report.py "$json" | python3 bench/results.py "$section" "$command"
else
  python3 bench/report.py "$json"
fi
