// SPDX-License-Identifier: MIT
#pragma once

// Vector-unit kernels of the bulk queries. Private to the library: never installed, never
// exported.
//
// Each kernel handles a prefix of the arrays and returns its length; the caller finishes the
// rest with its plain loop of single-call bodies, so a kernel may stop wherever its vector
// width stops fitting, and "handled nothing" (0) is always a correct answer. Every lane
// rounds exactly as the single call does: only +, -, *, /, sqrt and comparisons, no fused
// multiply-add, and any element the lanes cannot decide with certainty goes to the exported
// single function. Point2D is read as two adjacent doubles (x, y) and Rect2D as four
// (left, top, right, bottom); the kernels check both layouts where they read them.
//
// Built only when the NORVEX_MATH_KERNELS option is on, for x86-64 with g++ or clang++:
// SSE2 everywhere there, AVX2 where the CPU has it, chosen on the first call. Elsewhere the
// inline definitions below handle nothing and the plain loops do all the work.

#include <cstddef>

struct Point2D;
class Rect2D;

#if defined(NORVEX_MATH_KERNELS) && defined(__x86_64__) && defined(__GNUC__)
#define NORVEX_MATH_KERNELS_ACTIVE 1
#else
#define NORVEX_MATH_KERNELS_ACTIVE 0
#endif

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

#if NORVEX_MATH_KERNELS_ACTIVE

// The best unit this CPU offers, found on the first call (thread-safe) and kept.
Isa activeIsa();

// The kernels of one unit, for the dispatcher below and for tests that compare each unit
// with the single calls. `isa` must be one the CPU has; Isa::plain handles nothing.
std::size_t transformPoints(Isa isa, const Affine& m, const Point2D* in, Point2D* out,
                            std::size_t count);
std::size_t lineDistances(Isa isa, const Point2D* points, std::size_t count, double originX,
                          double originY, double directionX, double directionY, double* out);
std::size_t containsPoints(Isa isa, const Edges& rect, const Point2D* points, std::size_t count,
                           bool* out);
std::size_t intersectsRects(Isa isa, const Edges& rect, const Rect2D* rects, std::size_t count,
                            bool* out);
std::size_t containsRects(Isa isa, const Edges& rect, const Rect2D* rects, std::size_t count,
                          bool* out);
std::size_t segmentsIntersectCircle(Isa isa, const Point2D* a, const Point2D* b, std::size_t count,
                                    const Point2D& c, double r, bool* out);

#else

inline Isa activeIsa()
{
    return Isa::plain;
}

inline std::size_t transformPoints(Isa, const Affine&, const Point2D*, Point2D*, std::size_t)
{
    return 0;
}
inline std::size_t lineDistances(Isa, const Point2D*, std::size_t, double, double, double, double,
                                 double*)
{
    return 0;
}
inline std::size_t containsPoints(Isa, const Edges&, const Point2D*, std::size_t, bool*)
{
    return 0;
}
inline std::size_t intersectsRects(Isa, const Edges&, const Rect2D*, std::size_t, bool*)
{
    return 0;
}
inline std::size_t containsRects(Isa, const Edges&, const Rect2D*, std::size_t, bool*)
{
    return 0;
}
inline std::size_t segmentsIntersectCircle(Isa, const Point2D*, const Point2D*, std::size_t,
                                           const Point2D&, double, bool*)
{
    return 0;
}

#endif

} // namespace norvex_kernels
