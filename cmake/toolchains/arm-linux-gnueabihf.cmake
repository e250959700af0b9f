# SPDX-License-Identifier: MIT
# Debian's arm-linux-gnueabihf cross compiler; the tests run under qemu-arm.
# Target: ARMv7-A with VFPv3-D16, 32-bit, hard float.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(NORVEX_CROSS_TRIPLE arm-linux-gnueabihf)
set(NORVEX_CROSS_QEMU qemu-arm)
include("${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake")
