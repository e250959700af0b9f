# SPDX-License-Identifier: MIT
# Debian packages of the install components, built by CPack's DEB generator:
#   libnorvex-math<major>  Norvex_Math_Runtime: libNorvex_Math.so.<version> and its SONAME link
#   libnorvex-math-dev     Norvex_Math_Development: headers, the .so link, the CMake package
#                          and norvex_math.pc; depends on the runtime package of its version
#   python3-norvex-math    Norvex_Math_Python (with NORVEX_MATH_BUILD_PYTHON): the Python
#                          module; depends on the runtime package of its version
# The runtime package is named after the SONAME (libNorvex_Math.so.1 -> libnorvex-math1) as
# Debian names library packages, so a new major version installs beside the old one.
# `cmake --workflow --preset deb` configures the release build for /usr and writes both
# packages to build/deb; scripts/deb.sh checks them. Included from NorvexMathInstall.cmake.

# A host that adds the library as a subproject keeps its own CPack settings.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

# Debian puts each package's copyright and changelog under /usr/share/doc/<package>; a plain
# install needs neither, so only the deb preset turns them on.
option(NORVEX_MATH_DEBIAN_DOCS "Install the copyright and changelog files of the Debian packages" OFF)

set(NORVEX_MATH_DEBIAN_RELEASE 1)
set(NORVEX_MATH_DEBIAN_MAINTAINER "Norvex_Math maintainers <maintainers@norvex-math.org>")
set(NORVEX_MATH_DEBIAN_RUNTIME "libnorvex-math${PROJECT_VERSION_MAJOR}")
set(NORVEX_MATH_DEBIAN_DEV "libnorvex-math-dev")

if(NORVEX_MATH_DEBIAN_DOCS)
  find_program(NORVEX_MATH_GZIP gzip REQUIRED)
  configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in"
    "${PROJECT_BINARY_DIR}/debian/changelog.Debian" @ONLY)
  # -n: no name or time stamp in the archive, so the packages are reproducible.
  execute_process(
    COMMAND "${NORVEX_MATH_GZIP}" -9 -n -c "${PROJECT_BINARY_DIR}/debian/changelog.Debian"
    OUTPUT_FILE "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz"
    COMMAND_ERROR_IS_FATAL ANY)
  foreach(pair IN ITEMS "Runtime;${NORVEX_MATH_DEBIAN_RUNTIME}" "Development;${NORVEX_MATH_DEBIAN_DEV}")
    list(GET pair 0 component)
    list(GET pair 1 package)
    install(FILES "${PROJECT_SOURCE_DIR}/cmake/debian/copyright"
        "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz"
      DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}"
      COMPONENT "Norvex_Math_${component}")
  endforeach()
  if(NORVEX_MATH_BUILD_PYTHON)
    install(FILES "${PROJECT_SOURCE_DIR}/cmake/debian/copyright"
        "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz"
      DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/python3-norvex-math"
      COMPONENT Norvex_Math_Python)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libnorvex-math)
set(CPACK_PACKAGE_VENDOR "Norvex_Math")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# Each package's description below starts with its own synopsis line. CPack would put the
# project's description in front of it as a second one unless the summary is CPack's own
# default, which it leaves out.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_COMPONENTS_ALL Norvex_Math_Runtime Norvex_Math_Development)
set(CPACK_COMPONENT_NORVEX_MATH_DEVELOPMENT_DEPENDS Norvex_Math_Runtime)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${NORVEX_MATH_DEBIAN_RELEASE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NORVEX_MATH_DEBIAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SOURCE libnorvex-math)
# The development package depends on the runtime package of exactly its version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_NORVEX_MATH_RUNTIME_PACKAGE_NAME "${NORVEX_MATH_DEBIAN_RUNTIME}")
set(CPACK_DEBIAN_NORVEX_MATH_RUNTIME_PACKAGE_SECTION libs)
# dpkg-shlibdeps works out the C and C++ runtime dependencies; the shlibs file and the
# ldconfig trigger tell dpkg and hosts' packages about the SONAME.
set(CPACK_DEBIAN_NORVEX_MATH_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_NORVEX_MATH_RUNTIME_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/cmake/debian/triggers")
set(CPACK_DEBIAN_NORVEX_MATH_RUNTIME_DESCRIPTION
  "Planar geometry with bit-exact results - shared library
Norvex_Math is a C++17 library of planar geometry: points, vectors, an affine
matrix, lines, circles, bounded curves, rectangles and polylines, with distance
and angle queries. Its results are the same to the last bit with every
supported compiler, optimisation level and processor.
.
This package holds the shared library.")

set(CPACK_DEBIAN_NORVEX_MATH_DEVELOPMENT_PACKAGE_NAME "${NORVEX_MATH_DEBIAN_DEV}")
set(CPACK_DEBIAN_NORVEX_MATH_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_NORVEX_MATH_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_NORVEX_MATH_DEVELOPMENT_DESCRIPTION
  "Planar geometry with bit-exact results - development files
Norvex_Math is a C++17 library of planar geometry: points, vectors, an affine
matrix, lines, circles, bounded curves, rectangles and polylines, with distance
and angle queries. Its results are the same to the last bit with every
supported compiler, optimisation level and processor.
.
This package holds the headers, the CMake package (find_package(Norvex_Math))
and the pkg-config file (norvex_math).")

# The Python module, over the runtime package of its version and Debian's python3 of the
# version it was built for (the module's file name carries that version).
if(NORVEX_MATH_BUILD_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL Norvex_Math_Python)
  set(CPACK_COMPONENT_NORVEX_MATH_PYTHON_DEPENDS Norvex_Math_Runtime)
  set(CPACK_DEBIAN_NORVEX_MATH_PYTHON_PACKAGE_NAME python3-norvex-math)
  set(CPACK_DEBIAN_NORVEX_MATH_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_NORVEX_MATH_PYTHON_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}")
  list(GET NORVEX_MATH_PYTHON3_MINOR 0 major)
  list(GET NORVEX_MATH_PYTHON3_MINOR 1 minor)
  math(EXPR next_minor "${minor} + 1")
  set(CPACK_DEBIAN_NORVEX_MATH_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${major}.${minor}), python3 (<< ${major}.${next_minor}), python3-numpy")
  set(CPACK_DEBIAN_NORVEX_MATH_PYTHON_DESCRIPTION
    "Planar geometry with bit-exact results - Python 3 module
Norvex_Math is a C++17 library of planar geometry: points, vectors, an affine
matrix, lines, circles, bounded curves, rectangles and polylines, with distance
and angle queries. Its results are the same to the last bit with every
supported compiler, optimisation level and processor.
.
This package holds the Python 3 module norvex_math, a thin layer over the
shared library with bulk forms over NumPy arrays: the same bits as from C++.")
endif()

include(CPack)
