// SPDX-License-Identifier: MIT
#pragma once

// Vector-unit forms of BrokenLine2D's passes. Private to the library, like the bulk kernels
// (see bulk_kernels.h for the rules every kernel keeps): each handles a prefix of the points
// and returns its length, the caller's plain loop does the rest, and every lane rounds as the
// scalar step does. SSE2 only, which every x86-64 CPU has: no choice at run time is needed;
// elsewhere the forms below handle nothing.
// Inline, so that each pass compiles into the class's own loop as one function.

#include "kernels/bulk_kernels.h"
#include "point2d.h"

#include <array>
#include <cstddef>

#if NORVEX_MATH_KERNELS_ACTIVE && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace norvex_kernels {

// The extremes of the points seen so far, as BrokenLine2D::center keeps them.
struct Bounds {
    double minX, minY, maxX, maxY;
};

#if NORVEX_MATH_KERNELS_ACTIVE && defined(__x86_64__)

// widenBounds moves the bounds out to every point of the prefix, with the strict tests of the
// plain loop to the bit (a tie, -0 against +0 included, and a NaN keep the bound held).
// transformPointsInTurn applies the three matrices in turn to each point of the prefix, in
// place: the bits of three whole passes, one matrix after the other, in a single pass over
// memory.

static_assert(sizeof(Point2D) == 2 * sizeof(double) && offsetof(Point2D, y) == sizeof(double),
              "a point is read as two adjacent doubles");

inline std::size_t widenBounds(const Point2D* points, std::size_t count, Bounds& bounds)
{
    // Both axes at once, x in one lane and y in the other. minpd(v, lo) is, lane by lane,
    // v < lo ? v : lo and maxpd(v, hi) is v > hi ? v : hi: the plain loop's tests.
    __m128d lo = _mm_set_pd(bounds.minY, bounds.minX);
    __m128d hi = _mm_set_pd(bounds.maxY, bounds.maxX);
    // Two points a round, one after the other: the same order of tests, half the loop's own
    // instructions, which would otherwise cost as much as the tests.
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d first = _mm_loadu_pd(&points[i].x);
        const __m128d second = _mm_loadu_pd(&points[i + 1].x);
        lo = _mm_min_pd(first, lo);
        hi = _mm_max_pd(first, hi);
        lo = _mm_min_pd(second, lo);
        hi = _mm_max_pd(second, hi);
    }
    bounds.minX = _mm_cvtsd_f64(lo);
    bounds.minY = _mm_cvtsd_f64(_mm_unpackhi_pd(lo, lo));
    bounds.maxX = _mm_cvtsd_f64(hi);
    bounds.maxY = _mm_cvtsd_f64(_mm_unpackhi_pd(hi, hi));
    return i;
}

inline std::size_t transformPointsInTurn(const std::array<Affine, 3>& matrices, Point2D* points,
                                         std::size_t count)
{
    // Two points at a time, the x of both in one register and the y of both in another: each
    // lane forms (m00 * x + m01 * y) + m02 and (m10 * x + m11 * y) + m12 exactly as
    // applyToPoint does, rounded in the same order, so the lanes hold the scalar results.
    struct Lanes {
        __m128d m00, m01, m02, m10, m11, m12;
    };
    std::array<Lanes, 3> lanes{};
    for (std::size_t k = 0; k < 3; ++k) {
        const Affine& m = matrices[k];
        lanes[k] = Lanes{_mm_set1_pd(m.m00), _mm_set1_pd(m.m01), _mm_set1_pd(m.m02),
                         _mm_set1_pd(m.m10), _mm_set1_pd(m.m11), _mm_set1_pd(m.m12)};
    }
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d first = _mm_loadu_pd(&points[i].x);
        const __m128d second = _mm_loadu_pd(&points[i + 1].x);
        __m128d xs = _mm_unpacklo_pd(first, second);
        __m128d ys = _mm_unpackhi_pd(first, second);
        for (const Lanes& m : lanes) {
            const __m128d x =
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(m.m00, xs), _mm_mul_pd(m.m01, ys)), m.m02);
            const __m128d y =
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(m.m10, xs), _mm_mul_pd(m.m11, ys)), m.m12);
            xs = x;
            ys = y;
        }
        _mm_storeu_pd(&points[i].x, _mm_unpacklo_pd(xs, ys));
        _mm_storeu_pd(&points[i + 1].x, _mm_unpackhi_pd(xs, ys));
    }
    return i;
}

#else

inline std::size_t widenBounds(const Point2D*, std::size_t, Bounds&)
{
    return 0;
}

inline std::size_t transformPointsInTurn(const std::array<Affine, 3>&, Point2D*, std::size_t)
{
    return 0;
}

#endif

} // namespace norvex_kernels
