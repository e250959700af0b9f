#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Python module: the python preset (the module over a Debug build's library, its pytest
# tests beside that build's C++ tests), then the module installed as a Python user installs
# it, with Debian's python3 and no network: pip against an installed library, and a wheel
# that builds the library from this tree and ships it beside the module. Each install runs
# the pytest tests from outside the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$root/build/ci-python
python=/usr/bin/python3
rm -rf "$work" python/_skbuild python/dist python/*.egg-info
mkdir -p "$work"

echo "--- cmake --workflow --preset python"
cmake --workflow --preset python

echo "--- pip install against an installed library"
cmake -S . -B "$work/library" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVEX_MATH_BUILD_TESTS=OFF \
  -DNORVEX_MATH_BUILD_EXAMPLES=OFF -DNORVEX_MATH_BUILD_DOCS=OFF >"$work/library.log"
cmake --build "$work/library" >>"$work/library.log"
cmake --install "$work/library" --prefix "$work/prefix" >>"$work/library.log"
"$python" -m venv --system-site-packages "$work/venv-pip"
CMAKE_ARGS="-DCMAKE_PREFIX_PATH=$work/prefix" \
  "$work/venv-pip/bin/pip" install --no-build-isolation --no-index --quiet ./python
installed=$("$work/venv-pip/bin/python" -c 'import norvex_math, os; print(os.path.dirname(norvex_math.__file__))')
ldd "$installed"/_core*.so | grep -q "$work/prefix/lib/libNorvex_Math.so.1" ||
  { echo "the pip-installed module does not load the installed library"; ldd "$installed"/_core*.so; exit 1; }

echo "--- a wheel that builds the library and ships it beside the module"
rm -rf python/_skbuild
CMAKE_ARGS=-DCMAKE_DISABLE_FIND_PACKAGE_Norvex_Math=ON "$python" -m build --wheel --no-isolation --outdir "$work/dist" python >"$work/wheel.log" 2>&1 ||
  { cat "$work/wheel.log"; exit 1; }
wheel=$(ls "$work"/dist/norvex_math-*.whl)
contents=$("$python" -m zipfile -l "$wheel" | awk 'NR > 1 { print $1 }' | sort)
for file in __init__.py __init__.pyi py.typed libNorvex_Math.so.1; do
  grep -qx "norvex_math/$file" <<<"$contents" || { echo "the wheel lacks norvex_math/$file"; exit 1; }
done
grep -q '^norvex_math/_core\..*\.so$' <<<"$contents" || { echo "the wheel lacks the module"; exit 1; }
"$python" -m venv --system-site-packages "$work/venv-wheel"
"$work/venv-wheel/bin/pip" install --no-index --no-deps --quiet "$wheel"
installed=$("$work/venv-wheel/bin/python" -c 'import norvex_math, os; print(os.path.dirname(norvex_math.__file__))')
ldd "$installed"/_core*.so | grep -q "$installed/libNorvex_Math.so.1" ||
  { echo "the wheel's module does not load the library beside it"; ldd "$installed"/_core*.so; exit 1; }

for venv in venv-pip venv-wheel; do
  echo "--- the tests on the module of $venv"
  (cd "$work" && NORVEX_MATH_BIT_TABLE="$root/build/python/python/tests/norvex_math_bit_table" \
    NORVEX_MATH_README="$root/README.md" "$work/$venv/bin/python" -m pytest -q -p no:cacheprovider \
    "$root"/python/tests/test_*.py)
done
rm -rf python/_skbuild python/*.egg-info
echo "Python module checks passed"
