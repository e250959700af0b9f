#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when one of the given WebAssembly files contains a fused multiply-add or any other
# relaxed-SIMD instruction: those round a*b+c once, or give results that depend on the
# engine and the CPU under it. Core WebAssembly has no fused multiply-add at all; relaxed
# SIMD brings one. Two disassemblers read each file: binaryen's wasm-dis must name no such
# instruction, and wabt's wasm-objdump, which decodes no relaxed-SIMD instruction, must read
# the whole file. The check must be able to see one: a control built with emscripten's
# -mrelaxed-simd comes first.
#   bash scripts/no-relaxed-simd.sh build/ci-cross/wasm-release/tests/*.wasm ...
set -euo pipefail
# An instruction as wasm-dis prints it, "(f64x2.relaxed_fma": every relaxed-SIMD one (relaxed_madd,
# relaxed_fma in older spellings, relaxed_swizzle, ...) and any fused multiply-add name.
relaxed='\((i8x16|i16x8|i32x4|i64x2|f32x4|f64x2)\.relaxed_'
pattern="$relaxed|\\((f32|f64)(x2|x4)?\\.[a-z_]*(fma|fms|madd|nmadd)\\b"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/control.c" <<'C'
typedef double f64x2 __attribute__((vector_size(16)));
f64x2 f(f64x2 a, f64x2 b, f64x2 c)
{
#if __has_builtin(__builtin_wasm_relaxed_madd_f64x2)
    return __builtin_wasm_relaxed_madd_f64x2(a, b, c);
#else
    return __builtin_wasm_fma_f64x2(a, b, c);
#endif
}
C
NODE_PATH=/usr/share/nodejs emcc -O2 -msimd128 -mrelaxed-simd --no-entry -sSTANDALONE_WASM \
  -sEXPORTED_FUNCTIONS=_f "$work/control.c" -o "$work/control.wasm"
control_text=$(wasm-dis "$work/control.wasm" 2>/dev/null)
if ! grep -qE "$pattern" <<<"$control_text"; then
  echo "no-relaxed-simd: wasm-dis shows no relaxed fused multiply-add in the control" >&2
  exit 1
fi
if wasm-objdump -d "$work/control.wasm" >/dev/null 2>&1; then
  echo "no-relaxed-simd: wasm-objdump reads the control's relaxed-SIMD instruction" >&2
  exit 1
fi
# One file; the files are read side by side, as many at once as there are cores.
check_one() {
  local file=$1 text hits errors
  errors=$(mktemp)
  if ! text=$(wasm-dis "$file" 2>"$errors"); then
    echo "no-relaxed-simd: wasm-dis cannot read $file:" >&2
    head -n 5 "$errors" >&2
  elif hits=$(grep -E "$pattern" <<<"$text"); then
    echo "no-relaxed-simd: $file contains relaxed-SIMD instructions:" >&2
    head -n 10 <<<"$hits" >&2
  elif ! wasm-objdump -d "$file" >/dev/null 2>"$errors"; then
    echo "no-relaxed-simd: wasm-objdump cannot decode all of $file:" >&2
    head -n 5 "$errors" >&2
  else
    echo "no-relaxed-simd: $file: none"
    rm -f "$errors"
    return 0
  fi
  rm -f "$errors"
  return 1
}
export -f check_one
export pattern
(($#)) || exit 0
printf '%s\0' "$@" | xargs -0 -n 1 -P "$(nproc)" bash -c 'check_one "$1"' _ || exit 1
