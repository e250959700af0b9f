#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One answer on every CPU: builds the library and its tests with Debian's cross compilers for
# aarch64, ppc64le, s390x (big-endian), riscv64, armhf, i686 (SSE2 arithmetic), x86-64 run as
# a CPU without AVX2 or FMA, and a Windows DLL (MinGW-w64), each at -O0 (Debug) and -O2
# (Release), all in parallel from the cross presets (cmake/presets/cross.json). The tests run
# under qemu-user and Wine. Every build must pass its tests, compute the committed
# determinism hash, and have no fused multiply-add instruction in its library.
# WebAssembly (target wasm): emscripten's builds run their tests under Node and the
# determinism workload and the example page in headless Chromium; every hash, Node's and the
# browser's, must be the committed one, and no .wasm may hold a fused multiply-add or any
# relaxed-SIMD instruction (scripts/no-relaxed-simd.sh).
#
# NORVEX_CROSS_BUILD_DIR (default build/ci-cross) holds the builds, NORVEX_CROSS_JOBS (default:
# the number of cores) bounds the processes, NORVEX_CROSS_TARGETS (default: all) picks some
# of the targets below, as do the arguments: `bash scripts/cross.sh wasm` runs WebAssembly alone.
set -euo pipefail
cd "$(dirname "$0")/.."
if (($#)); then
  NORVEX_CROSS_TARGETS="$*"
fi
if [[ ${NORVEX_CROSS_TARGETS:-} == wasm ]]; then
  bash scripts/install-cross-deps.sh wasm
else
  bash scripts/install-cross-deps.sh
fi

root=${NORVEX_CROSS_BUILD_DIR:-build/ci-cross}
jobs=${NORVEX_CROSS_JOBS:-$(nproc)}
# target, binutils prefix, control flags that let the compiler contract a*b+c, and the
# fused multiply-add mnemonics of the architecture.
target_table=(
  "aarch64|aarch64-linux-gnu-||fn?madd|fn?msub|fml[as]"
  "ppc64le|powerpc64le-linux-gnu-||fn?m(add|sub)s?|xsn?m(add|sub)[am][ds]p|xvn?m(add|sub)[am][ds]p"
  "s390x|s390x-linux-gnu-||m[as][de]br?|[vw]fn?m[as][ds]b|vfn?m[as]"
  "riscv64|riscv64-linux-gnu-||fn?m(add|sub)\.[sdh]"
  "armhf|arm-linux-gnueabihf-|-mfpu=vfpv4|vfn?m[as]\.f(32|64)"
  "i686|i686-linux-gnu-|-mfma -mfpmath=sse|vfn?m(add|sub)([0-9]+)?[sp][sd]"
  "x86-64-nofma|x86_64-linux-gnu-|-mfma|vfn?m(add|sub)([0-9]+)?[sp][sd]"
  "mingw64|x86_64-w64-mingw32-|-mfma|vfn?m(add|sub)([0-9]+)?[sp][sd]"
  "wasm|||"
)
wanted=" ${NORVEX_CROSS_TARGETS:-aarch64 ppc64le s390x riscv64 armhf i686 x86-64-nofma mingw64 wasm} "

expected_hash=$(grep -o 'kExpectedHash = 0x[0-9a-f]*' tests/robustness/determinism_test.cpp | grep -o '0x.*')
mkdir -p "$root"
start=$(date +%s)

# Configures, builds and tests one preset; writes <root>/<name>.{log,test.log,result}.
run_one() {
  local name=$1 dir=$root/$1 per_job=$2
  local log=$dir.log t0 t1 t2 status=ok
  t0=$(date +%s)
  if cmake --preset "cross-$name" -B "$dir" >"$log" 2>&1 &&
    cmake --build "$dir" -j "$per_job" >>"$log" 2>&1; then
    t1=$(date +%s)
    if [[ $name == mingw64-* ]]; then
      # A new Wine prefix takes seconds to set up: once, before the tests start at once.
      WINEPREFIX="$PWD/$dir/wine-prefix" WINEDEBUG=-all /usr/lib/wine/wine64 wineboot --init \
        >>"$log" 2>&1 || true
      # One server for the whole run: by default it exits a few seconds after its last client,
      # and a test starting just then fails with "recvmsg: Connection reset by peer".
      WINEPREFIX="$PWD/$dir/wine-prefix" /usr/lib/wine/wineserver -p >>"$log" 2>&1 || true
    fi
    # Under Wine a test now and then dies before it starts ("wine client error: recvmsg:
    # Connection reset by peer", the server's socket, not the test): one more try there. A
    # real failure fails both tries.
    local retry=()
    if [[ $name == mingw64-* ]]; then
      retry=(--repeat until-pass:2)
    fi
    NORVEX_PRINT_DETERMINISM_HASH=1 ctest --test-dir "$dir" -V -j "$per_job" --timeout 900 \
      "${retry[@]}" >"$dir.test.log" 2>&1 || status=tests-failed
    if [[ $name == mingw64-* ]]; then
      WINEPREFIX="$PWD/$dir/wine-prefix" /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
    fi
  else
    t1=$(date +%s)
    status=build-failed
    : >"$dir.test.log"
  fi
  t2=$(date +%s)
  echo "$status $((t1 - t0)) $((t2 - t1))" >"$dir.result"
}

configs=()
for entry in "${target_table[@]}"; do
  target=${entry%%|*}
  [[ $wanted == *" $target "* ]] || continue
  configs+=("$target-debug" "$target-release")
done
if ((${#configs[@]} == 0)); then
  echo "cross: no target selected by NORVEX_CROSS_TARGETS=${NORVEX_CROSS_TARGETS:-}" >&2
  exit 1
fi

# Each build uses two processes; as many builds at once as the cores allow.
per_job=2
parallel=$((jobs / per_job))
((parallel >= 1)) || parallel=1
export -f run_one
export root
printf '%s\n' "${configs[@]}" |
  xargs -P "$parallel" -I{} bash -c 'run_one "$1" "$2"' _ {} "$per_job"

failed=0
hashes_differ=0
echo "cross: committed determinism hash $expected_hash"
for name in "${configs[@]}"; do
  read -r status build_s test_s <"$root/$name.result"
  summary=$(grep -E '^[0-9]+% tests passed' "$root/$name.test.log" | tail -n 1 || true)
  # Every hash the log shows (WebAssembly: Node's and the browser's) must be the committed one.
  hashes=$(grep -o 'determinism hash: 0x[0-9a-f]*' "$root/$name.test.log" | grep -o '0x.*' |
    sort -u || true)
  if [[ -z $hashes ]]; then
    hash_text="no hash"
  elif [[ $hashes == "$expected_hash" ]]; then
    hash_text="hash $hashes (committed)"
  else
    hash_text="hash ${hashes//$'\n'/ } DIFFERS"
    hashes_differ=1
  fi
  if [[ $name == wasm-* ]]; then
    if grep -q 'page: determinism hash: ' "$root/$name.test.log"; then
      hash_text+=", in Chromium too"
    else
      hash_text+=", NONE from Chromium"
      status=no-browser-hash
    fi
  fi
  echo "cross: $name: build ${build_s} s, tests ${test_s} s: $status; ${summary:-no test run}; $hash_text"
  if [[ $status != ok ]]; then
    failed=1
    if [[ $status == build-failed ]]; then
      tail -n 30 "$root/$name.log" >&2
    else
      grep -E '^\s*[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Subprocess aborted|Exception)' \
        "$root/$name.test.log" | head -n 20 >&2 || true
    fi
  fi
done

if ((hashes_differ)); then
  failed=1
  if grep -qE 'std::(sin|cos|atan2|hypot)\(' src/geometry/*.cpp; then
    echo "cross: the hashes differ between platforms while the library still takes sin, cos," \
      "atan2 or hypot from the platform's C library (std:: calls in src/geometry/*.cpp):" \
      "those results are the platform's, not the library's" >&2
  fi
fi

# Fused multiply-add: a control per architecture must show one, the library none.
for entry in "${target_table[@]}"; do
  IFS='|' read -r target prefix control_flags fma <<<"$entry"
  [[ $wanted == *" $target "* ]] || continue
  if [[ $target == wasm ]]; then
    mapfile -t wasm_files < <(find "$root"/wasm-debug "$root"/wasm-release -name '*.wasm' \
      -not -path '*/CMakeFiles/*' | sort)
    if ! bash scripts/no-relaxed-simd.sh "${wasm_files[@]}" >"$root/wasm-no-relaxed-simd.log" 2>&1; then
      grep -v ': none$' "$root/wasm-no-relaxed-simd.log" >&2
      failed=1
    else
      echo "cross: wasm: no fused multiply-add or relaxed SIMD in ${#wasm_files[@]} .wasm files"
    fi
    continue
  fi
  objdump=${prefix}objdump
  control=$root/fma-control-$target.o
  if [[ $target == x86-64-nofma ]]; then compiler=g++; else compiler=${prefix}g++; fi
  [[ $target == mingw64 ]] && compiler=${prefix}g++-posix
  # shellcheck disable=SC2086
  echo 'double f(double a, double b, double c) { return a * b + c; }' |
    $compiler -O2 -ffp-contract=fast $control_flags -x c++ -c - -o "$control"
  pattern="[[:space:]]($fma)[[:space:]]"
  if ! "$objdump" -d "$control" | grep -qE "$pattern"; then
    echo "cross: $target: the fused multiply-add check sees nothing in its control" >&2
    failed=1
    continue
  fi
  for type in debug release; do
    dir=$root/$target-$type
    lib=$dir/libNorvex_Math.so
    [[ $target == mingw64 ]] && lib=$dir/libNorvex_Math.dll
    [[ -e $lib ]] || continue
    if hits=$("$objdump" -d "$lib" | grep -E "$pattern"); then
      echo "cross: $target-$type: fused multiply-add in $lib:" >&2
      head -n 5 <<<"$hits" >&2
      failed=1
    else
      echo "cross: $target-$type: no fused multiply-add in $(basename "$lib")"
    fi
  done
done

echo "cross: stage took $(($(date +%s) - start)) s"
exit "$failed"
