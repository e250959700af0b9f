# SPDX-License-Identifier: MIT
# Installs a build into STAGE and checks the installed layout and that its versions agree; installs it once more and moves
# that tree to MOVED, removing the original, so that a host built against MOVED shows that
# nothing points into the prefix it was installed under.
# Usage: cmake -DBUILD=<build> -DSTAGE=<dir> -DMOVED=<dir> -DLIBDIR=<lib> -DINCLUDEDIR=<include>
#              -DHEADERS=<a.h|b.h|...> -DVERSION=<x.y.z> -DSOVERSION=<major>
#              -DUMBRELLA=<norvex_math.h> -DOBJDUMP=<objdump> -P install_tree.cmake
cmake_policy(VERSION 3.25)

function(install_into prefix)
  file(REMOVE_RECURSE "${prefix}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
    OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${prefix} failed")
  endif()
endfunction()

install_into("${STAGE}")

string(REPLACE "|" ";" headers "${HEADERS}")
set(expected
  "${LIBDIR}/libNorvex_Math.so.${VERSION}" "${LIBDIR}/libNorvex_Math.so.${SOVERSION}"
  "${LIBDIR}/libNorvex_Math.so" "${INCLUDEDIR}/Norvex_Math/norvex_math_export.h"
  "${INCLUDEDIR}/Norvex_Math/version.h" share/doc/Norvex_Math/LICENSE
  "${LIBDIR}/cmake/Norvex_Math/Norvex_MathConfig.cmake"
  "${LIBDIR}/cmake/Norvex_Math/Norvex_MathConfigVersion.cmake"
  "${LIBDIR}/cmake/Norvex_Math/Norvex_MathTargets.cmake"
  "${LIBDIR}/pkgconfig/norvex_math.pc")
file(READ "${UMBRELLA}" umbrella)
foreach(header IN LISTS headers)
  list(APPEND expected "${INCLUDEDIR}/Norvex_Math/${header}")
  # The umbrella header includes every other public header.
  if(NOT header STREQUAL "norvex_math.h" AND NOT umbrella MATCHES "#include \"${header}\"")
    message(FATAL_ERROR "norvex_math.h does not include ${header}")
  endif()
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${STAGE}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Nothing else under include/: the public headers and the export header, no private one.
file(GLOB_RECURSE installed_headers RELATIVE "${STAGE}/${INCLUDEDIR}/Norvex_Math"
  "${STAGE}/${INCLUDEDIR}/*")
list(APPEND headers norvex_math_export.h version.h)
list(SORT installed_headers)
list(SORT headers)
if(NOT installed_headers STREQUAL headers)
  message(FATAL_ERROR "installed headers: ${installed_headers}\nexpected: ${headers}")
endif()
# The SONAME link chain: .so -> .so.<major> -> .so.<version>.
file(READ_SYMLINK "${STAGE}/${LIBDIR}/libNorvex_Math.so" link)
file(READ_SYMLINK "${STAGE}/${LIBDIR}/libNorvex_Math.so.${SOVERSION}" soname_link)
if(NOT link STREQUAL "libNorvex_Math.so.${SOVERSION}" OR
   NOT soname_link STREQUAL "libNorvex_Math.so.${VERSION}")
  message(FATAL_ERROR "unexpected links: libNorvex_Math.so -> ${link}, "
    "libNorvex_Math.so.${SOVERSION} -> ${soname_link}")
endif()

# One version everywhere a host can read it: the version header, the CMake package, the .pc
# file and the SONAME all say what project() says.
file(STRINGS "${STAGE}/${INCLUDEDIR}/Norvex_Math/version.h" macros REGEX "^#define NORVEX_MATH_VERSION")
string(REGEX REPLACE "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" "\\1;\\2;\\3" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
math(EXPR number "${major} * 10000 + ${minor} * 100 + ${patch}")
set(expected_macros
  "#define NORVEX_MATH_VERSION_MAJOR ${major}" "#define NORVEX_MATH_VERSION_MINOR ${minor}"
  "#define NORVEX_MATH_VERSION_PATCH ${patch}" "#define NORVEX_MATH_VERSION ${number}"
  "#define NORVEX_MATH_VERSION_STRING \"${VERSION}\"")
if(NOT macros STREQUAL expected_macros)
  message(FATAL_ERROR "version.h says ${macros}, not ${expected_macros}")
endif()
set(PACKAGE_FIND_VERSION "${VERSION}")
include("${STAGE}/${LIBDIR}/cmake/Norvex_Math/Norvex_MathConfigVersion.cmake")
file(STRINGS "${STAGE}/${LIBDIR}/pkgconfig/norvex_math.pc" pc_version REGEX "^Version: ")
execute_process(COMMAND "${OBJDUMP}" -p "${STAGE}/${LIBDIR}/libNorvex_Math.so.${VERSION}"
  OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "SONAME +[^\n]+" soname "${dynamic}")
if(NOT PACKAGE_VERSION STREQUAL VERSION OR NOT PACKAGE_VERSION_EXACT OR
   NOT pc_version STREQUAL "Version: ${VERSION}" OR
   NOT soname MATCHES "^SONAME +libNorvex_Math\\.so\\.${major}$" OR NOT major STREQUAL SOVERSION)
  message(FATAL_ERROR "versions disagree: project ${VERSION}, CMake package "
    "${PACKAGE_VERSION}, ${pc_version}, ${soname}")
endif()

get_filename_component(scratch "${MOVED}/../../to-be-moved" ABSOLUTE)
install_into("${scratch}")
file(REMOVE_RECURSE "${MOVED}")
get_filename_component(moved_parent "${MOVED}" DIRECTORY)
file(MAKE_DIRECTORY "${moved_parent}")
file(RENAME "${scratch}" "${MOVED}")
message(STATUS "installed into ${STAGE}; a second copy moved to ${MOVED}")
