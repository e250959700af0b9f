# SPDX-License-Identifier: MIT
# This machine's own g++ for x86-64, with the tests run under qemu-x86_64 emulating a Nehalem
# CPU: no AVX, AVX2 or FMA. The C library picks its code paths by CPU at run time, so this is
# the build that shows what a host on an older x86-64 computes. The library itself is the
# same x86-64 baseline code as a native build.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NORVEX_CROSS_TRIPLE x86_64-linux-gnu)
set(NORVEX_CROSS_COMPILER_PREFIX "")
set(NORVEX_CROSS_SYSROOT "/")
set(NORVEX_CROSS_QEMU qemu-x86_64)
set(NORVEX_CROSS_QEMU_OPTIONS -cpu Nehalem)
include("${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake")
