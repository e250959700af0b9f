// SPDX-License-Identifier: MIT
// MinGW-w64 on x86: the C runtime's sqrt computes in x87 registers and rounds twice, so about
// one result in 5000 is one ulp off the correctly rounded square root. g++ computes
// std::sqrt with the SSE2 instruction when optimising, but an unoptimised build calls the
// runtime's. This definition, linked ahead of the runtime's, makes every call the SSE2
// instruction, which IEEE 754 requires to round correctly, as on every other platform.
#include "detail/floating_point_guard.h"

#if defined(__x86_64__) || defined(__i386__)

#include <emmintrin.h>

extern "C" double sqrt(double x)
{
    const __m128d value = _mm_set_sd(x);
    return _mm_cvtsd_f64(_mm_sqrt_sd(value, value));
}

#endif
