#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz preset: clang++-14, library and harnesses under address
# and undefined-behaviour sanitizers) and runs all of them at once, each from its committed
# seed corpus for NORVEX_FUZZ_RUNS executions (default 2,000,000) with a fixed seed, so a
# CI run is reproducible. Any crash, sanitizer report, leak or broken invariant fails the
# stage and leaves the input under build/ci-fuzz/artifacts/; turn it into a test in tests/.
#
# Longer runs: NORVEX_FUZZ_RUNS=-1 NORVEX_FUZZ_SECONDS=3600 bash .ci/fuzz.sh (no run limit,
# an hour per harness) and NORVEX_FUZZ_SEED=0 for a fresh seed each time.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${NORVEX_FUZZ_RUNS:-2000000}
seconds=${NORVEX_FUZZ_SECONDS:-0}
seed=${NORVEX_FUZZ_SEED:-1}
build=build/ci-fuzz

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"

rm -rf "$build/corpus" "$build/artifacts" "$build/logs"
mkdir -p "$build/artifacts" "$build/logs"

harnesses=(values curves rects polylines queries stream)
pids=()
for name in "${harnesses[@]}"; do
  # libFuzzer adds what it finds to the first directory: a scratch copy, never the seeds.
  mkdir -p "$build/corpus/$name"
  cp fuzz/corpus/"$name"/* "$build/corpus/$name/"
  # Short inputs keep each execution cheap: 128 bytes are some twenty operations, 64 bytes
  # a few stream insertions, each with its own streams.
  max_len=128
  [ "$name" = stream ] && max_len=64
  "$build/fuzz/${name}_fuzzer" -runs="$runs" -max_total_time="$seconds" -seed="$seed" \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$build/corpus/$name" >"$build/logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!harnesses[@]}"; do
  name=${harnesses[$i]}
  if wait "${pids[$i]}"; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log")
    echo "$name: ${execs:-?} executions, no findings"
  else
    failed=1
    echo "$name: FAILED" >&2
    tail -n 40 "$build/logs/$name.log" >&2
  fi
done
exit "$failed"
