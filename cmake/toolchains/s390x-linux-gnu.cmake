# SPDX-License-Identifier: MIT
# Debian's s390x-linux-gnu cross compiler; the tests run under qemu-s390x.
# Target: IBM Z, big-endian; has fused multiply-add.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(NORVEX_CROSS_TRIPLE s390x-linux-gnu)
set(NORVEX_CROSS_QEMU qemu-s390x)
include("${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake")
