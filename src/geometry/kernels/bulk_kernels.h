// SPDX-License-Identifier: MIT
#pragma once

// Vector-unit kernels of the bulk queries. Private to the library: never installed, never
// exported.
//
// Each kernel handles a prefix of the arrays and returns its length; the caller finishes the
// rest with its plain loop of single-call bodies. The prefix takes in every whole group of the
// unit's lanes (two doubles for SSE2, four for AVX2): only the last partial group, and for the
// segments a radius outside the lanes' range, is left to the caller. Every lane
// rounds exactly as the single call does: only +, -, *, /, sqrt and comparisons, no fused
// multiply-add, and any element the lanes cannot decide with certainty goes to the exported
// single function. Point2D is read as two adjacent doubles (x, y) and Rect2D as four
// (left, top, right, bottom); the kernels check both layouts where they read them.
//
// Built where the speed code is on (kernels/gate.h) for x86-64: SSE2 everywhere there, AVX2
// where the CPU has it, chosen on the first call. Elsewhere the inline forms below handle
// nothing and the plain loops do all the work. The entry points are listed once, in
// kernel_list.h.

#include "kernels/gate.h"
#include "kernels/kernel_list.h"

#include <cstddef>

struct Point2D;
class Rect2D;

namespace norvex_kernels {

// The six elements of a matrix that the application to a point reads.
struct Affine {
    double m00, m01, m02;
    double m10, m11, m12;
};

// A rectangle's edges, as its accessors give them.
struct Edges {
    double left, top, right, bottom;
};

enum class Isa { plain, sse2, avx2 };

#if NORVEX_MATH_KERNELS_ACTIVE && defined(__x86_64__)

// The best unit this CPU offers, found on the first call (thread-safe) and kept.
Isa activeIsa();

// The kernels of one unit, for the bulk forms and for tests that compare each unit with the
// single calls. `isa` must be one the CPU has; Isa::plain handles nothing.
#define NORVEX_MATH_DECLARE_DISPATCHER(name, parameters, arguments)                                \
    std::size_t name(Isa isa, NORVEX_MATH_UNWRAP parameters);
NORVEX_MATH_BULK_KERNELS(NORVEX_MATH_DECLARE_DISPATCHER)
#undef NORVEX_MATH_DECLARE_DISPATCHER

#else

inline Isa activeIsa()
{
    return Isa::plain;
}

// Reads its arguments, so that the forms below keep their parameters' names without a warning.
template <class... Arguments>
constexpr void unused(const Arguments&...)
{
}

#define NORVEX_MATH_HANDLE_NOTHING(name, parameters, arguments)                                    \
    inline std::size_t name(Isa isa, NORVEX_MATH_UNWRAP parameters)                                \
    {                                                                                              \
        unused(isa);                                                                               \
        unused arguments;                                                                          \
        return 0;                                                                                  \
    }
NORVEX_MATH_BULK_KERNELS(NORVEX_MATH_HANDLE_NOTHING)
#undef NORVEX_MATH_HANDLE_NOTHING

#endif

} // namespace norvex_kernels
