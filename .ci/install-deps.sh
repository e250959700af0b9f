#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the CI stages need, only when
# some are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang-14 clang-format-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev pkgconf binutils
  libeigen3-dev libglm-dev libboost-dev python3
  abigail-tools doxygen librsvg2-bin
  librapidcheck-dev libmpfr-dev valgrind
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get install -y "${missing[@]}" || {
    $SUDO apt-get update
    $SUDO apt-get install -y "${missing[@]}"
  }
fi
