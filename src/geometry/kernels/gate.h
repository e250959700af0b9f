// SPDX-License-Identifier: MIT
#pragma once

// The one switch of the library's speed code. CMake's option NORVEX_MATH_KERNELS (ON by
// default) defines NORVEX_MATH_KERNELS for the library's own sources; the speed code is built
// where it is on and g++ or clang++ compiles, since it uses their vector extensions, intrinsics
// and builtins: NORVEX_MATH_KERNELS_ACTIVE is then 1, and every fast path tests this macro
// alone. The SSE2 and AVX2 units, which are x86-64 instructions, exist on x86-64 only (see
// bulk_kernels.h). With the switch off, every operation runs its plain form, with the same
// bits.

#if defined(NORVEX_MATH_KERNELS) && defined(__GNUC__)
#define NORVEX_MATH_KERNELS_ACTIVE 1
#else
#define NORVEX_MATH_KERNELS_ACTIVE 0
#endif
