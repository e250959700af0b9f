#!/usr/bin/env bash
# Installs a release build into a staging prefix and builds the consumers under
# tests/package/ against it the three ways a host can: find_package, pkg-config with a plain
# g++ line, and add_subdirectory/FetchContent of the source tree. Also checks that the
# installed tree still works after it is moved, that the exported target carries none of the
# library's own flags, and that a subproject build holds the library only. Then builds the
# Debian packages (cmake --workflow --preset deb), checks their names, contents and control
# data, runs lintian on them (no error allowed), unpacks them into a scratch root and builds
# the find_package and pkg-config hosts against that root.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$root/build/ci-package
prefix=$work/stage
rm -rf "$work"

echo "--- release build, installed into $prefix"
cmake -S . -B "$work/lib" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVEX_MATH_WARNINGS_AS_ERRORS=ON \
  -DNORVEX_MATH_BUILD_TESTS=OFF -DNORVEX_MATH_BUILD_EXAMPLES=OFF
cmake --build "$work/lib"
cmake --install "$work/lib" --prefix "$prefix"

echo "--- installed layout"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$work/lib/CMakeCache.txt")
expected=(
  "$libdir/libNorvex_Math.so.1.0.0" "$libdir/libNorvex_Math.so.1" "$libdir/libNorvex_Math.so"
  include/Norvex_Math/norvex_math.h include/Norvex_Math/norvex_math_export.h
  "$libdir/cmake/Norvex_Math/Norvex_MathConfig.cmake"
  "$libdir/cmake/Norvex_Math/Norvex_MathConfigVersion.cmake"
  "$libdir/cmake/Norvex_Math/Norvex_MathTargets.cmake"
  "$libdir/pkgconfig/norvex_math.pc"
)
for f in "${expected[@]}"; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ "$(readlink "$prefix/$libdir/libNorvex_Math.so")" = libNorvex_Math.so.1 ]
[ "$(readlink "$prefix/$libdir/libNorvex_Math.so.1")" = libNorvex_Math.so.1.0.0 ]
objdump -p "$prefix/$libdir/libNorvex_Math.so.1.0.0" | grep -q 'SONAME *libNorvex_Math\.so\.1$'
[ ! -e "$prefix/include/Norvex_Math/numeric_detail.h" ] || { echo "private header installed"; exit 1; }
# Every public header of the source tree is installed, and the umbrella header includes it.
for h in src/geometry/*.h; do
  name=$(basename "$h")
  case $name in numeric_detail.h | norvex_math.h) continue ;; esac
  [ -e "$prefix/include/Norvex_Math/$name" ] || { echo "public header not installed: $name"; exit 1; }
  grep -q "#include \"$name\"" src/geometry/norvex_math.h || { echo "norvex_math.h misses $name"; exit 1; }
done

echo "--- the exported target carries no flags of the library's own"
targets=$prefix/$libdir/cmake/Norvex_Math/Norvex_MathTargets.cmake
if grep -nE 'INTERFACE_COMPILE_OPTIONS|INTERFACE_LINK_OPTIONS|INTERFACE_COMPILE_DEFINITIONS|ffp-contract|-W' "$targets"; then
  echo "flags leak into $targets"
  exit 1
fi

echo "--- find_package host"
cmake -S tests/package/find_package -B "$work/find_package" -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$work/find_package"
"$work/find_package/host"

echo "--- pkg-config host, plain g++ line"
pc_host() { # <prefix> <output>
  local cflags libs pcdir=$1/$libdir/pkgconfig
  cflags=$(PKG_CONFIG_PATH=$pcdir pkg-config --cflags norvex_math)
  libs=$(PKG_CONFIG_PATH=$pcdir pkg-config --libs norvex_math)
  # shellcheck disable=SC2086
  g++ -std=c++17 -Wall -Wextra -Wpedantic -Werror tests/package/pkg_config/main.cpp \
    $cflags $libs -Wl,-rpath,"$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=libdir norvex_math)" \
    -o "$2"
  "$2"
}
pc_host "$prefix" "$work/pkg_config_host"

echo "--- the installed tree moved elsewhere"
moved=$work/moved/somewhere/else
mkdir -p "$moved"
cp -a "$prefix/." "$moved/"
rm -rf "$prefix" # nothing may still point into the old prefix
flags=$(PKG_CONFIG_PATH=$moved/$libdir/pkgconfig pkg-config --cflags --libs norvex_math)
case $flags in *"$moved"*) ;; *) echo "pkg-config does not follow the move: $flags"; exit 1 ;; esac
pc_host "$moved" "$work/pkg_config_host_moved"
cmake -S tests/package/find_package -B "$work/find_package_moved" -G Ninja -DCMAKE_PREFIX_PATH="$moved"
cmake --build "$work/find_package_moved"
"$work/find_package_moved/host"

echo "--- add_subdirectory and FetchContent hosts"
for fetch in OFF ON; do
  dir=$work/subdirectory-fetchcontent-$fetch
  cmake -S tests/package/subdirectory -B "$dir" -G Ninja -DNORVEX_MATH_FETCHCONTENT=$fetch
  cmake --build "$dir"
  "$dir/host"
  # A subproject builds the library only: no tests, examples, benchmarks, docs or install
  # rules.
  for option in BUILD_TESTS BUILD_EXAMPLES BUILD_BENCHMARKS BUILD_DOCS INSTALL; do
    grep -qx "NORVEX_MATH_$option:BOOL=OFF" "$dir/CMakeCache.txt" ||
      { echo "NORVEX_MATH_$option is not OFF in a subproject"; exit 1; }
  done
  if ninja -C "$dir" -t targets all | grep -E '_test|run_examples|norvex_math_example|install'; then
    echo "a subproject build has more than the library"
    exit 1
  fi
done
echo "--- a subproject host that asks for the install rules installs the library with it"
dir=$work/subdirectory-install
cmake -S tests/package/subdirectory -B "$dir" -G Ninja -DNORVEX_MATH_INSTALL=ON
cmake --build "$dir"
cmake --install "$dir" --prefix "$dir/stage" >/dev/null
[ -e "$dir/stage/$libdir/libNorvex_Math.so.1" ] && [ -e "$dir/stage/include/Norvex_Math/norvex_math.h" ] ||
  { echo "NORVEX_MATH_INSTALL=ON in a subproject installs nothing"; exit 1; }

echo "--- Debian packages: cmake --workflow --preset deb"
cmake --workflow --preset deb --fresh >"$work/deb.log" 2>&1 || { cat "$work/deb.log"; exit 1; }
deb_build=$root/build/deb
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$deb_build/CMakeCache.txt")
major=${version%%.*}
deb_libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$deb_build/CMakeCache.txt")
runtime_deb=$(ls "$deb_build"/libnorvex-math"$major"_"$version"-1_*.deb)
dev_deb=$(ls "$deb_build"/libnorvex-math-dev_"$version"-1_*.deb)

# The exact file lists: the runtime package holds the versioned library and its SONAME link,
# the development package everything a host builds against.
deb_files() { dpkg-deb -c "$1" | awk '{ print $6 }' | sed 's|^\./||; /\/$/d' | sort; }
expected_runtime=$(printf '%s\n' \
  "usr/$deb_libdir/libNorvex_Math.so.$major" "usr/$deb_libdir/libNorvex_Math.so.$version" \
  "usr/share/doc/libnorvex-math$major/changelog.Debian.gz" \
  "usr/share/doc/libnorvex-math$major/copyright" | sort)
expected_dev=$( {
  for h in src/geometry/*.h; do
    [ "$(basename "$h")" = numeric_detail.h ] || echo "usr/include/Norvex_Math/$(basename "$h")"
  done
  echo usr/include/Norvex_Math/norvex_math_export.h
  for f in Norvex_MathConfig.cmake Norvex_MathConfigVersion.cmake Norvex_MathTargets.cmake \
    Norvex_MathTargets-release.cmake; do
    echo "usr/$deb_libdir/cmake/Norvex_Math/$f"
  done
  echo "usr/$deb_libdir/libNorvex_Math.so"
  echo "usr/$deb_libdir/pkgconfig/norvex_math.pc"
  echo usr/share/doc/libnorvex-math-dev/changelog.Debian.gz
  echo usr/share/doc/libnorvex-math-dev/copyright
} | sort)
for pair in "$runtime_deb:$expected_runtime" "$dev_deb:$expected_dev"; do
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

echo "--- lintian"
lintian --fail-on error "$runtime_deb" "$dev_deb"

echo "--- hosts built against the packages unpacked into a scratch root"
deb_root=$work/deb-root
for deb in "$runtime_deb" "$dev_deb"; do dpkg-deb -x "$deb" "$deb_root"; done
cmake -S tests/package/find_package -B "$work/find_package_deb" -G Ninja -DCMAKE_PREFIX_PATH="$deb_root/usr"
cmake --build "$work/find_package_deb"
"$work/find_package_deb/host"
libdir=$deb_libdir pc_host "$deb_root/usr" "$work/pkg_config_host_deb"

echo "package checks passed"
