# SPDX-License-Identifier: MIT
# Shared part of the Linux cross toolchain files: Debian's cross compilers (g++-<triple>),
# their target libraries under /usr/<triple>, and qemu-user (Debian package qemu-user) to run
# the target's programs, so that CTest and gtest_discover_tests run the tests on this machine.
# The including file sets NORVEX_CROSS_TRIPLE, NORVEX_CROSS_QEMU and CMAKE_SYSTEM_PROCESSOR.

set(CMAKE_SYSTEM_NAME Linux)

if(NOT DEFINED NORVEX_CROSS_COMPILER_PREFIX)
  set(NORVEX_CROSS_COMPILER_PREFIX "${NORVEX_CROSS_TRIPLE}-")
endif()
set(CMAKE_C_COMPILER "${NORVEX_CROSS_COMPILER_PREFIX}gcc")
set(CMAKE_CXX_COMPILER "${NORVEX_CROSS_COMPILER_PREFIX}g++")

if(NOT DEFINED NORVEX_CROSS_SYSROOT)
  set(NORVEX_CROSS_SYSROOT "/usr/${NORVEX_CROSS_TRIPLE}")
endif()
set(CMAKE_FIND_ROOT_PATH "${NORVEX_CROSS_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(NORVEX_CROSS_QEMU_PROGRAM "${NORVEX_CROSS_QEMU}")
if(NORVEX_CROSS_QEMU_PROGRAM)
  # -L: the target's dynamic loader and C library come from the cross sysroot.
  set(CMAKE_CROSSCOMPILING_EMULATOR "${NORVEX_CROSS_QEMU_PROGRAM};-L;${NORVEX_CROSS_SYSROOT}"
      ${NORVEX_CROSS_QEMU_OPTIONS})
else()
  message(WARNING "${NORVEX_CROSS_QEMU} not found (Debian package qemu-user): the tests of this "
    "build cannot run")
endif()
