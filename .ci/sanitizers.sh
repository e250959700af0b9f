#!/usr/bin/env bash
# The whole test suite under the instruments the asan preset (g++, address, undefined and
# float-cast-overflow) does not cover:
#   - clang++-14 with -fsanitize=address,undefined, no recovery;
#   - valgrind memcheck: every test program, no error and no byte definitely or indirectly
#     lost;
#   - ThreadSanitizer (clang++-14 -fsanitize=thread) on tests/concurrency_test.cpp.
# Tests labelled build_check (compile-fail, nm and readelf checks of the build product) are
# not programs of the library's own and are left out here.
set -euo pipefail
cd "$(dirname "$0")/.."

root=build/ci-sanitizers
mkdir -p "$root"
common=(-G Ninja -DNORVEX_MATH_WARNINGS_AS_ERRORS=ON -DNORVEX_MATH_BUILD_EXAMPLES=OFF
  -DNORVEX_MATH_BUILD_DOCS=OFF -DNORVEX_MATH_INSTALL=OFF)

configure_and_build() {
  local name=$1
  shift
  cmake -S . -B "$root/$name" "${common[@]}" "$@" >"$root/$name.log" 2>&1 &&
    cmake --build "$root/$name" ${target:+--target "$target"} >>"$root/$name.log" 2>&1
}

san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
configure_and_build clang -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" &
pid_clang=$!
configure_and_build valgrind -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug &
pid_valgrind=$!
target=concurrency_test configure_and_build tsan -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" &
pid_tsan=$!
for build in clang:$pid_clang valgrind:$pid_valgrind tsan:$pid_tsan; do
  if ! wait "${build#*:}"; then
    echo "sanitizers: build ${build%%:*} failed" >&2
    tail -n 30 "$root/${build%%:*}.log" >&2
    exit 1
  fi
done

echo "::: clang++-14 address + undefined"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/clang" -LE build_check -j "$(nproc)" --output-on-failure --no-tests=error

echo "::: ThreadSanitizer"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "$root/tsan/tests/concurrency_test"

echo "::: valgrind memcheck"
# One valgrind per test program (all its cases), the programs side by side.
mapfile -t programs < <(ctest --test-dir "$root/valgrind" -N -V -LE build_check |
  sed -n 's/^.*Test command: \([^ ]*\).*$/\1/p' | sort -u | grep "/$root/valgrind/")
((${#programs[@]})) || {
  echo "sanitizers: found no test programs for valgrind" >&2
  exit 1
}
mkdir -p "$root/memcheck"
printf '%s\n' "${programs[@]}" | xargs -P "$(nproc)" -I{} sh -c '
  log="$1/memcheck/$(basename "$2").log"
  if valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
       --quiet "$2" --gtest_brief=1 >"$log" 2>&1; then
    echo "memcheck: $(basename "$2") clean"
  else
    echo "memcheck: $(basename "$2") FAILED" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi' _ "$root" {}
