// SPDX-License-Identifier: MIT
#pragma once

// A point's coordinates read with one 8-byte load each. The compiler would otherwise join the
// two loads of x and y into one 16-byte load, which no store can forward to when the host has
// just written x and y with two 8-byte stores (what an ordinary loop compiles to): the load
// then waits until both stores have reached the cache: 19 ns a call instead of 5 on the
// development machine (call.distance in bench/results.md). The empty asm only keeps each value
// in a register of its own, so the bits are those of the plain reading.
// Private to the library; in force wherever the speed code is on (kernels/gate.h), on x86-64,
// whose SSE registers the asm names.

#include "kernels/gate.h"

namespace norvex_kernels {

#if NORVEX_MATH_KERNELS_ACTIVE && defined(__x86_64__)

inline double readAlone(const double& coordinate)
{
    double value = coordinate;
    __asm__("" : "+x"(value));
    return value;
}

#else

inline double readAlone(const double& coordinate)
{
    return coordinate;
}

#endif

} // namespace norvex_kernels
