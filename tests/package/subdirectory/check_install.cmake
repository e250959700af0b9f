# SPDX-License-Identifier: MIT
# Run in the build folder of the subdirectory host configured with -DNORVEX_MATH_INSTALL=ON:
# the host's install then holds the library and its headers.
# Usage: cmake -DLIBDIR=<lib> -DSOVERSION=<major> -P check_install.cmake
cmake_policy(VERSION 3.25)
set(stage "${CMAKE_CURRENT_BINARY_DIR}/stage")
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install . --prefix "${stage}" OUTPUT_QUIET
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file IN ITEMS "${LIBDIR}/libNorvex_Math.so.${SOVERSION}" include/Norvex_Math/norvex_math.h)
  if(NOT EXISTS "${stage}/${file}")
    message(FATAL_ERROR "NORVEX_MATH_INSTALL=ON in a subproject does not install ${file}")
  endif()
endforeach()
message(STATUS "the subproject host installs the library")
