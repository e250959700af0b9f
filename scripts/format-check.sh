#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ file under src/, tests/, examples/, bench/, fuzz/ or python/ is not clang-formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null || format=clang-format
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
  'examples/*.h' 'examples/*.cpp' 'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' \
  'python/*.h' 'python/*.cpp')
"$format" --dry-run -Werror "${files[@]}"
