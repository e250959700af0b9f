# SPDX-License-Identifier: MIT
# Debian's riscv64-linux-gnu cross compiler; the tests run under qemu-riscv64.
# Target: RV64GC; has fused multiply-add.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(NORVEX_CROSS_TRIPLE riscv64-linux-gnu)
set(NORVEX_CROSS_QEMU qemu-riscv64)
include("${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake")
