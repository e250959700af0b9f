#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that are missing, and nothing when none is.
#
#   bash scripts/install-deps.sh tests   what the test suite needs (the README's second Quick-start
#                                    line, scripts/install-deps-and-run-tests.sh, runs this)
#   bash scripts/install-deps.sh python  what the Python module, its tests and its packaging need
#   bash scripts/install-deps.sh         everything CI needs: the tests' packages and those of the
#                                    other stages (clang, sanitizer runtimes, valgrind, Doxygen,
#                                    librsvg, abigail-tools, lintian, the benchmarks' peers)
#
#   bash scripts/install-deps.sh --check [tests]   installs nothing: fails when a package is missing
#
# apt-get runs through sudo only when the caller is not root.
set -euo pipefail

# The library alone needs only these three.
library_packages=(cmake ninja-build g++)
# The unit tests: GoogleTest and GoogleMock, RapidCheck for the property tests, MPFR for the
# accuracy and sweep tests and the table generators, clang-format-14 to lay the generators'
# output out as the committed tables are.
test_packages=(libgtest-dev libgmock-dev librapidcheck-dev libmpfr-dev clang-format-14)
# The Python module (python/): its build, its tests, pip, wheel and venv for the install
# checks of scripts/python.sh.
python_packages=(
  python3-dev pybind11-dev python3-numpy python3-pytest python3-skbuild python3-setuptools
  python3-build python3-wheel python3-venv python3-pip
)
# The other CI stages.
ci_packages=(
  clang-14 clang-format-14 libclang-rt-14-dev valgrind
  libbenchmark-dev libeigen3-dev libglm-dev libboost-dev
  pkgconf binutils python3 abigail-tools doxygen librsvg2-bin lintian dpkg-dev
)

# --check: install nothing; exit with status 1, naming them, when some are missing.
check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi

case "${1:-ci}" in
  tests) packages=("${library_packages[@]}" "${test_packages[@]}") ;;
  python) packages=("${library_packages[@]}" "${python_packages[@]}") ;;
  ci) packages=("${library_packages[@]}" "${test_packages[@]}" "${python_packages[@]}" "${ci_packages[@]}") ;;
  *) echo "usage: $0 [tests|python|ci]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} == 0)); then
  echo "install-deps: every package is installed (${packages[*]})"
  exit 0
fi

if $check; then
  echo "install-deps: missing ${missing[*]}" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "install-deps: not root and no sudo; install as root: apt-get install -y ${missing[*]}" >&2
    exit 1
  }
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists yet: update once when the first try fails.
"${SUDO[@]}" apt-get install -y "${missing[@]}" || {
  "${SUDO[@]}" apt-get update
  "${SUDO[@]}" apt-get install -y "${missing[@]}"
}
