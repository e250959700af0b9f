// SPDX-License-Identifier: MIT
// Compiled by CTest, not by the build: NORVEX_HEADER, one public header as a host includes it,
// must stop a compile below C++17 with the library's one-line message, and compile as C++17.
#ifndef NORVEX_HEADER
#error "define NORVEX_HEADER"
#endif
#include NORVEX_HEADER
