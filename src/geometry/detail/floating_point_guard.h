// SPDX-License-Identifier: MIT
#pragma once

// Refuses the compiler settings under which the library's results would not be its own
// bits. Every source of the library includes it, directly or through another private header,
// so such a build stops at its first file instead of computing other bits.

#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error                                                                                             \
    "Norvex_Math must not be compiled with -ffast-math or -ffinite-math-only: its results are defined bit for bit, NaN and infinities included"
#endif

#include <cfloat>

// x87 arithmetic keeps intermediate results in 80-bit registers and rounds them to double only
// when the compiler spills them, so the same formula gives other bits at -O0 and -O2 (a double
// rounding); 32-bit x86 must compute in SSE2 registers, e.g. with -msse2 -mfpmath=sse.
#if (defined(__i386__) && !defined(__SSE2_MATH__)) ||                                              \
    (defined(_M_IX86) && (!defined(_M_IX86_FP) || _M_IX86_FP < 2)) ||                              \
    (defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0)
#error                                                                                             \
    "Norvex_Math must not be compiled for x87 arithmetic: on 32-bit x86 use SSE2 (-msse2 -mfpmath=sse); every double operation must round once, to double"
#endif
