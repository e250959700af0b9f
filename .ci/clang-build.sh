#!/usr/bin/env bash
# Builds everything with clang++ 14, warnings as errors, and runs the tests, so both
# supported compilers stay warning-free.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/ci-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVEX_MATH_WARNINGS_AS_ERRORS=ON
cmake --build build/ci-clang
ctest --test-dir build/ci-clang --output-on-failure --no-tests=error
