#!/usr/bin/env bash
# Builds the API reference with Doxygen (any undocumented public type, function or member,
# or any other Doxygen warning, fails), then checks the example picture: the SVG that
# examples/svg_example.cpp writes must equal the committed docs/example.svg and must render
# with rsvg-convert (the dev build's example_svg.up_to_date test checks the first part too).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/ci-docs
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVEX_MATH_WARNINGS_AS_ERRORS=ON \
  -DNORVEX_MATH_BUILD_TESTS=OFF -DNORVEX_MATH_BUILD_EXAMPLES=ON -DNORVEX_MATH_BUILD_DOCS=ON
cmake --build "$build" --target docs
[ -s "$build/docs/html/index.html" ] || { echo "no HTML written"; exit 1; }
echo "API reference: $build/docs/html/index.html"

cmake --build "$build" --target norvex_math_svg_example
"$build/examples/norvex_math_svg_example" "$build/example.svg"
if ! cmp -s "$build/example.svg" docs/example.svg; then
  diff "$build/example.svg" docs/example.svg | head -20 || true
  echo "docs/example.svg is out of date; regenerate it with:" \
    "$build/examples/norvex_math_svg_example docs/example.svg" >&2
  exit 1
fi
rsvg-convert --format=png --output="$build/example.png" docs/example.svg
# A PNG starts with the bytes 0x89 'P' 'N' 'G'.
[ "$(head -c 4 "$build/example.png" | tail -c 3)" = PNG ] || { echo "rsvg-convert wrote no PNG"; exit 1; }
echo "docs/example.svg renders: $build/example.png"
