#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages of the cross stage (scripts/cross.sh), only when some are missing:
# the cross compilers of every CPU the stage builds for, qemu-user to run their programs,
# MinGW-w64 and Wine for the Windows DLL, and GoogleTest's sources, which the cross builds
# compile for their target (libgtest-dev holds host libraries only); for WebAssembly,
# emscripten with the acorn parser its optimiser runs under Node, Node for the tests, Chromium
# for the pages, and the disassemblers of scripts/no-relaxed-simd.sh (wabt, binaryen).
#   bash scripts/install-cross-deps.sh        every target's packages
#   bash scripts/install-cross-deps.sh wasm   WebAssembly's alone
set -euo pipefail

wasm_packages=(googletest emscripten node-acorn nodejs chromium wabt binaryen)
packages=(
  qemu-user googletest
  g++-aarch64-linux-gnu g++-powerpc64le-linux-gnu g++-s390x-linux-gnu
  g++-riscv64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu
  g++-mingw-w64-x86-64-posix wine64
  "${wasm_packages[@]:1}"
)
if [ "${1:-}" = wasm ]; then
  packages=("${wasm_packages[@]}")
fi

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
  # Wine's recommendations (fonts, sound, GStreamer, a desktop) serve no console test program.
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}" || {
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  }
fi
