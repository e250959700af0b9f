#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The API reference (docs preset: Doxygen, where any undocumented public type, function or
# member, or any other Doxygen warning, fails the build), and the example picture renders
# with rsvg-convert (that docs/example.svg is what examples/svg_example.cpp writes is the dev
# build's example_svg.up_to_date test).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset docs
[ -s build/docs/docs/html/index.html ] || { echo "docs: no HTML written" >&2; exit 1; }
echo "API reference: build/docs/docs/html/index.html"
rsvg-convert --format=png --output=build/docs/example.png docs/example.svg
# A PNG starts with the bytes 0x89 'P' 'N' 'G'.
[ "$(head -c 4 build/docs/example.png | tail -c 3)" = PNG ] || { echo "docs: rsvg-convert wrote no PNG" >&2; exit 1; }
echo "docs/example.svg renders: build/docs/example.png"
