#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages (cmake --workflow --preset deb): checks their names, contents and
# control data, runs lintian on them (no error allowed), unpacks them into a scratch root and
# builds the find_package and pkg-config hosts of tests/package/ against that root. The
# install tree and the other host forms are ctest tests: ctest --preset package.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$root/build/ci-deb
rm -rf "$work"
mkdir -p "$work"

echo "--- Debian packages: cmake --workflow --preset deb"
cmake --workflow --preset deb --fresh >"$work/deb.log" 2>&1 || { cat "$work/deb.log"; exit 1; }
deb_build=$root/build/deb
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$deb_build/CMakeCache.txt")
major=${version%%.*}
deb_libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$deb_build/CMakeCache.txt")
runtime_deb=$(ls "$deb_build"/libnorvex-math"$major"_"$version"-1_*.deb)
dev_deb=$(ls "$deb_build"/libnorvex-math-dev_"$version"-1_*.deb)
python_deb=$(ls "$deb_build"/python3-norvex-math_"$version"-1_*.deb)

# The exact file lists: the runtime package holds the versioned library and its SONAME link,
# the development package everything a host builds against.
deb_files() { dpkg-deb -c "$1" | awk '{ print $6 }' | sed 's|^\./||; /\/$/d' | sort; }
expected_runtime=$(printf '%s\n' \
  "usr/$deb_libdir/libNorvex_Math.so.$major" "usr/$deb_libdir/libNorvex_Math.so.$version" \
  "usr/share/doc/libnorvex-math$major/changelog.Debian.gz" \
  "usr/share/doc/libnorvex-math$major/copyright" | sort)
expected_dev=$( {
  for h in src/geometry/*.h; do
    echo "usr/include/Norvex_Math/$(basename "$h")"
  done
  echo usr/include/Norvex_Math/norvex_math_export.h
  echo usr/include/Norvex_Math/version.h
  for f in Norvex_MathConfig.cmake Norvex_MathConfigVersion.cmake Norvex_MathTargets.cmake \
    Norvex_MathTargets-release.cmake; do
    echo "usr/$deb_libdir/cmake/Norvex_Math/$f"
  done
  echo "usr/$deb_libdir/libNorvex_Math.so"
  echo "usr/$deb_libdir/pkgconfig/norvex_math.pc"
  echo usr/share/doc/Norvex_Math/LICENSE
  echo usr/share/doc/libnorvex-math-dev/changelog.Debian.gz
  echo usr/share/doc/libnorvex-math-dev/copyright
} | sort)
python_dir=usr/lib/python3/dist-packages/norvex_math
expected_python=$(printf '%s\n' "$python_dir/__init__.py" "$python_dir/__init__.pyi" "$python_dir/py.typed" \
  "$python_dir/$(cd "$deb_build/python/norvex_math" && ls _core.*.so)" \
  usr/share/doc/python3-norvex-math/changelog.Debian.gz usr/share/doc/python3-norvex-math/copyright | sort)
for pair in "$runtime_deb:$expected_runtime" "$dev_deb:$expected_dev" "$python_deb:$expected_python"; do
  deb=${pair%%:*}
  if [ "$(deb_files "$deb")" != "${pair#*:}" ]; then
    diff <(echo "${pair#*:}") <(deb_files "$deb") || true
    echo "$(basename "$deb") does not hold the expected files (< expected, > packaged)" >&2
    exit 1
  fi
done
# The runtime package declares its SONAME and updates the linker cache; the development
# package needs the runtime package of exactly its version.
dpkg-deb -f "$runtime_deb" Depends | grep -q 'libstdc++6' || { echo "runtime package: no libstdc++6 dependency"; exit 1; }
[ "$(dpkg-deb -I "$runtime_deb" shlibs)" = "libNorvex_Math $major libnorvex-math$major (>= $version-1)" ] ||
  { echo "runtime package: unexpected shlibs"; exit 1; }
dpkg-deb -I "$runtime_deb" triggers | grep -qx 'activate-noawait ldconfig' || { echo "runtime package: no ldconfig trigger"; exit 1; }
[ "$(dpkg-deb -f "$dev_deb" Depends)" = "libnorvex-math$major (= $version-1)" ] ||
  { echo "development package: unexpected Depends: $(dpkg-deb -f "$dev_deb" Depends)"; exit 1; }

# The Python module needs the runtime package of exactly its version.
dpkg-deb -f "$python_deb" Depends | grep -q "^libnorvex-math$major (= $version-1), python3 (>= " ||
  { echo "Python package: unexpected Depends: $(dpkg-deb -f "$python_deb" Depends)"; exit 1; }
# The .pc names the prefix the package installs under; the maintainer is the project's role
# address.
pc_prefix=$(dpkg-deb --fsys-tarfile "$dev_deb" | tar -xO "./usr/$deb_libdir/pkgconfig/norvex_math.pc" | sed -n 's/^prefix=//p')
[ "$pc_prefix" = /usr ] || { echo "development package: norvex_math.pc says prefix=$pc_prefix"; exit 1; }
for deb in "$runtime_deb" "$dev_deb"; do
  [ "$(dpkg-deb -f "$deb" Maintainer)" = "Norvex_Math maintainers <maintainers@norvex-math.org>" ] ||
    { echo "$(basename "$deb"): unexpected Maintainer: $(dpkg-deb -f "$deb" Maintainer)"; exit 1; }
done

echo "--- lintian"
lintian --fail-on error "$runtime_deb" "$dev_deb" "$python_deb"

echo "--- hosts built against the packages unpacked into a scratch root"
deb_root=$work/deb-root
for deb in "$runtime_deb" "$dev_deb" "$python_deb"; do dpkg-deb -x "$deb" "$deb_root"; done
# The packaged module loads the packaged library (the system library folder, here under the
# scratch root) and gives the README's first result.
LD_LIBRARY_PATH="$deb_root/usr/$deb_libdir" PYTHONPATH="$deb_root/usr/lib/python3/dist-packages" \
  /usr/bin/python3 -c 'import norvex_math as nm; assert str(nm.Point2D(1, 2) * nm.Matrix3.rotate(nm.degreesToRadians(90))) == "{ -2 ; 1 }"'
ctest --build-and-test tests/package/find_package "$work/find_package" --build-generator Ninja \
  --build-options -DCMAKE_PREFIX_PATH="$deb_root/usr" --test-command host
# The .pc says prefix=/usr: pkg-config reads the scratch root as a sysroot.
PKG_CONFIG_SYSROOT_DIR=$deb_root \
  ctest --build-and-test tests/package/pkg_config "$work/pkg_config" --build-generator Ninja \
    --build-options -DNORVEX_MATH_PREFIX="$deb_root/usr" -DNORVEX_MATH_LIBDIR="$deb_libdir" \
    --test-command host

echo "Debian package checks passed"
