#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's second Quick-start line: installs the Debian packages the tests need that are
# missing (with sudo only when not root; nothing when all are there), then configures, builds
# and runs the whole test suite with the dev preset in build/dev, sweep tests included.
#
# Tests run in parallel, one per core; CTEST_PARALLEL_LEVEL chooses another number, and
# CMAKE_BUILD_PARALLEL_LEVEL the number of compile jobs. Run again, it installs nothing and
# rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh tests

jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# The dev workflow (cmake --workflow --preset dev) with ctest's job count given on the command
# line, which a workflow cannot take.
cmake --preset dev
cmake --build --preset dev
ctest --preset dev -j "$jobs"
