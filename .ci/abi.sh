#!/usr/bin/env bash
# Compares the ABI of the library with the committed baseline abi/Norvex_Math.abi and fails
# on any difference that abidiff reports (exit status non-zero): a changed, added or
# removed function, a changed layout or vtable of a public type.
#
#   bash .ci/abi.sh            check
#   bash .ci/abi.sh --update   rebuild and overwrite the baseline (a deliberate ABI change;
#                              commit it together with the change, and bump the major
#                              version in CMakeLists.txt when the change is incompatible)
#
# The baseline is taken from one fixed build: g++, RelWithDebInfo (-O2 -g), the library
# target only. abidw only sees what the dynamic symbol table exports and the types reachable
# from it, filtered to the public headers, so changes inside the library (hidden functions,
# inlining, the private numeric_detail.h) do not show up.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/ci-abi
baseline=$root/abi/Norvex_Math.abi

update=false
case "${1:-}" in
  --update) update=true ;;
  "") ;;
  *) echo "usage: $0 [--update]" >&2; exit 2 ;;
esac

rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNORVEX_MATH_BUILD_TESTS=OFF -DNORVEX_MATH_BUILD_EXAMPLES=OFF \
  -DNORVEX_MATH_BUILD_BENCHMARKS=OFF -DNORVEX_MATH_INSTALL=OFF
cmake --build "$build" --target Norvex_Math

public_headers=(--hf "$build/export/norvex_math_export.h")
for h in src/geometry/*.h; do
  [ "$(basename "$h")" = numeric_detail.h ] || public_headers+=(--hf "$root/$h")
done

# No paths and no source locations in the output: the baseline depends neither on where the
# tree is nor on edits of comments that move declarations to other lines.
abidw --drop-private-types "${public_headers[@]}" --no-corpus-path --no-comp-dir-path \
  --no-show-locs --type-id-style hash --out-file "$build/Norvex_Math.abi" "$build/libNorvex_Math.so"

if $update; then
  cp "$build/Norvex_Math.abi" "$baseline"
  echo "baseline written to abi/Norvex_Math.abi"
  exit 0
fi

if ! abidiff "$baseline" "$build/Norvex_Math.abi"; then
  echo "The ABI differs from abi/Norvex_Math.abi (see above). If the change is deliberate," \
    "run: bash .ci/abi.sh --update" >&2
  exit 1
fi
echo "ABI matches abi/Norvex_Math.abi"
