#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when one of the given x86-64 libraries contains a fused multiply-add instruction,
# which would round a*b+c once instead of twice. The check must be able to see one: a
# control compiled to contract one comes first.
#   bash scripts/no-fma.sh build/determinism-gcc-v3/libNorvex_Math.so ...
set -euo pipefail
fma='\bvfn?m(add|sub)[0-9]+[sp][sd]\b'
control=$(mktemp --suffix=.o)
trap 'rm -f "$control"' EXIT
echo 'double f(double a, double b, double c) { return a * b + c; }' |
  g++ -O2 -march=x86-64-v3 -ffp-contract=fast -x c++ -c - -o "$control"
objdump -d "$control" | grep -qE "$fma" || {
  echo "no-fma: the check sees no fused multiply-add in its control" >&2
  exit 1
}
failed=0
for lib in "$@"; do
  if hits=$(objdump -d "$lib" | grep -E "$fma"); then
    echo "no-fma: $lib contains fused multiply-add instructions:" >&2
    head -n 10 <<<"$hits" >&2
    failed=1
  else
    echo "no-fma: $lib: none"
  fi
done
exit "$failed"
