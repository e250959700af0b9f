# SPDX-License-Identifier: MIT
# Debian's i686-linux-gnu cross compiler. The library refuses x87 arithmetic, whose 80-bit
# intermediates make results depend on the optimisation level: doubles are computed in SSE2
# registers, as on x86-64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(NORVEX_CROSS_TRIPLE i686-linux-gnu)
set(NORVEX_CROSS_QEMU qemu-i386)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include("${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake")

# An x86-64 kernel runs 32-bit programs itself, started through the sysroot's dynamic loader:
# the tests then run on the real CPU. qemu-i386 is the fallback, though its emulation of
# 32-bit atomics spins forever in the multi-threaded tests.
set(NORVEX_I686_LOADER "${NORVEX_CROSS_SYSROOT}/lib/ld-linux.so.2")
execute_process(COMMAND "${NORVEX_I686_LOADER}" --version
  RESULT_VARIABLE NORVEX_I686_LOADER_STATUS OUTPUT_QUIET ERROR_QUIET)
if(NORVEX_I686_LOADER_STATUS EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${NORVEX_I686_LOADER};--library-path;${NORVEX_CROSS_SYSROOT}/lib")
endif()
