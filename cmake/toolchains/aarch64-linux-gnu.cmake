# SPDX-License-Identifier: MIT
# Debian's aarch64-linux-gnu cross compiler; the tests run under qemu-aarch64.
# Target: ARMv8-A, 64-bit; has fused multiply-add.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(NORVEX_CROSS_TRIPLE aarch64-linux-gnu)
set(NORVEX_CROSS_QEMU qemu-aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake")
