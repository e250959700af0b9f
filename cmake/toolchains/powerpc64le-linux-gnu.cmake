# SPDX-License-Identifier: MIT
# Debian's powerpc64le-linux-gnu cross compiler; the tests run under qemu-ppc64le.
# Target: POWER8 and later, little-endian; has fused multiply-add.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(NORVEX_CROSS_TRIPLE powerpc64le-linux-gnu)
set(NORVEX_CROSS_QEMU qemu-ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake")
