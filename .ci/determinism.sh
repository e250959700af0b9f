#!/usr/bin/env bash
# Results must be the same bits with every compiler and optimisation level. Builds the library
# and tests/determinism_test.cpp with g++ and clang++-14 at -O0 (Debug) and -O3 (Release, with
# the library's interprocedural optimisation) and, where the CPU has AVX2 and FMA, with
# -march=x86-64-v3; every build must compute the committed workload hash. The x86-64-v3
# libraries must also contain no fused multiply-add, which would round a*b+c once instead of
# twice.
set -euo pipefail
cd "$(dirname "$0")/.."

configs=(
  "gcc-O0 g++ Debug"
  "gcc-O3 g++ Release"
  "clang-O0 clang++-14 Debug"
  "clang-O3 clang++-14 Release"
)
if grep -qw avx2 /proc/cpuinfo && grep -qw fma /proc/cpuinfo; then
  configs+=("gcc-v3 g++ Release -march=x86-64-v3" "clang-v3 clang++-14 Release -march=x86-64-v3")
else
  echo "determinism: this CPU lacks AVX2 or FMA; skipping the -march=x86-64-v3 builds"
fi

build_one() {
  local name=$1 compiler=$2 type=$3 flags=${4:-}
  local dir=build/ci-determinism/$name
  cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_FLAGS="$flags" -DNORVEX_MATH_WARNINGS_AS_ERRORS=ON \
    -DNORVEX_MATH_BUILD_EXAMPLES=OFF -DNORVEX_MATH_BUILD_DOCS=OFF -DNORVEX_MATH_INSTALL=OFF \
    >"$dir.log" 2>&1 &&
    cmake --build "$dir" --target determinism_test >>"$dir.log" 2>&1
}

mkdir -p build/ci-determinism
pids=()
for config in "${configs[@]}"; do
  # shellcheck disable=SC2086
  build_one $config &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    name=${configs[$i]%% *}
    echo "determinism: build $name failed" >&2
    tail -n 30 "build/ci-determinism/$name.log" >&2
    exit 1
  fi
done

failed=0
for config in "${configs[@]}"; do
  name=${config%% *}
  dir=build/ci-determinism/$name
  if output=$(NORVEX_PRINT_DETERMINISM_HASH=1 "$dir/tests/determinism_test" 2>&1); then
    status=ok
  else
    status=MISMATCH
    failed=1
  fi
  echo "determinism: $name: $(grep -o 'determinism hash: 0x[0-9a-f]*' <<<"$output") $status"
done

# The check must be able to see a fused multiply-add: a control compiled to contract one.
fma='\bvfn?m(add|sub)[0-9]+[sp][sd]\b'
control=build/ci-determinism/fma-control.o
echo 'double f(double a, double b, double c) { return a * b + c; }' |
  g++ -O2 -march=x86-64-v3 -ffp-contract=fast -x c++ -c - -o "$control"
objdump -d "$control" | grep -qE "$fma" || {
  echo "determinism: the fused multiply-add check sees nothing in its control" >&2
  exit 1
}
for lib in build/ci-determinism/*-v3/libNorvex_Math.so; do
  [ -e "$lib" ] || continue
  if hits=$(objdump -d "$lib" | grep -E "$fma"); then
    echo "determinism: $lib contains fused multiply-add instructions:" >&2
    head -n 10 <<<"$hits" >&2
    failed=1
  else
    echo "determinism: $lib: no fused multiply-add"
  fi
done
exit "$failed"
