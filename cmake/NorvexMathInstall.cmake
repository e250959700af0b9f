# SPDX-License-Identifier: MIT
# Install rules: the library, the public headers beside the generated export and version
# headers under include/Norvex_Math/, the licence, a CMake package (find_package(Norvex_Math)
# gives the target Norvex_Math::Norvex_Math, the same name as the in-tree alias) and a
# pkg-config file.
#
# Two components, so a distribution can split the runtime from the development files:
#   Norvex_Math_Runtime      libNorvex_Math.so.<version> and its SONAME link .so.<major>
#   Norvex_Math_Development  the .so link, headers, CMake package and norvex_math.pc
# e.g. cmake --install <build> --component Norvex_Math_Runtime

include(CMakePackageConfigHelpers)

set(NORVEX_MATH_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Norvex_Math")

install(TARGETS Norvex_Math
  EXPORT Norvex_MathTargets
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    COMPONENT Norvex_Math_Runtime
    NAMELINK_COMPONENT Norvex_Math_Development
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    COMPONENT Norvex_Math_Development
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    COMPONENT Norvex_Math_Runtime)
# A MinGW-w64 DLL loads the compiler's C++ runtime DLLs, which Windows looks for beside it
# (or beside the host program): they go into bin/ with the library.
if(NORVEX_MATH_RUNTIME_DLLS)
  install(FILES ${NORVEX_MATH_RUNTIME_DLLS}
    DESTINATION "${CMAKE_INSTALL_BINDIR}"
    COMPONENT Norvex_Math_Runtime)
endif()

install(FILES ${NORVEX_MATH_HEADERS} "${PROJECT_BINARY_DIR}/export/norvex_math_export.h"
    "${NORVEX_MATH_BUILD_INCLUDE}/Norvex_Math/version.h"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Norvex_Math"
  COMPONENT Norvex_Math_Development)
# Whoever ships the headers and the library ships the licence with them.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/Norvex_Math"
  COMPONENT Norvex_Math_Development)

# The exported target carries only what a host needs: the include directory and C++17. The
# library's warnings, -ffp-contract=off and -Werror are PRIVATE and stay out of it.
install(EXPORT Norvex_MathTargets
  NAMESPACE Norvex_Math::
  FILE Norvex_MathTargets.cmake
  DESTINATION "${NORVEX_MATH_CMAKE_DIR}"
  COMPONENT Norvex_Math_Development)

configure_package_config_file(
  "${PROJECT_SOURCE_DIR}/cmake/Norvex_MathConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/package/Norvex_MathConfig.cmake"
  INSTALL_DESTINATION "${NORVEX_MATH_CMAKE_DIR}")
# Binary compatibility holds within a major version, which is also the SOVERSION.
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/package/Norvex_MathConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}"
  COMPATIBILITY SameMajorVersion)
install(FILES
    "${PROJECT_BINARY_DIR}/package/Norvex_MathConfig.cmake"
    "${PROJECT_BINARY_DIR}/package/Norvex_MathConfigVersion.cmake"
  DESTINATION "${NORVEX_MATH_CMAKE_DIR}"
  COMPONENT Norvex_Math_Development)

# pkg-config: every path is relative to the .pc file's own folder, so the installed tree
# still works after it is moved or unpacked under another prefix. The way up from
# <libdir>/pkgconfig to the prefix is worked out from the relative GNUInstallDirs folders.
set(NORVEX_MATH_PC_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  message(FATAL_ERROR "norvex_math.pc needs CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_INCLUDEDIR "
    "relative to the prefix")
endif()
file(RELATIVE_PATH NORVEX_MATH_PC_TO_PREFIX "/prefix/${NORVEX_MATH_PC_DIR}" "/prefix")
string(REGEX REPLACE "/$" "" NORVEX_MATH_PC_TO_PREFIX "${NORVEX_MATH_PC_TO_PREFIX}")
set(NORVEX_MATH_PC_PREFIX "\${pcfiledir}/${NORVEX_MATH_PC_TO_PREFIX}")
# A distribution's package is installed where it says, and its tools expect the prefix
# written out (prefix=/usr); a sysroot is then PKG_CONFIG_SYSROOT_DIR's business.
option(NORVEX_MATH_PC_FIXED_PREFIX
  "Write CMAKE_INSTALL_PREFIX into norvex_math.pc instead of a prefix relative to the file" OFF)
if(NORVEX_MATH_PC_FIXED_PREFIX)
  set(NORVEX_MATH_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/norvex_math.pc.in"
  "${PROJECT_BINARY_DIR}/package/norvex_math.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/package/norvex_math.pc"
  DESTINATION "${NORVEX_MATH_PC_DIR}"
  COMPONENT Norvex_Math_Development)

# Debian packages of the two components.
include("${CMAKE_CURRENT_LIST_DIR}/NorvexMathPackaging.cmake")
