// SPDX-License-Identifier: MIT
// The bulk kernels in AVX2: four doubles per register. This file alone is compiled with
// -mavx2 (never -mfma), and its functions run only where the CPU reports AVX2 (see
// dispatch.cpp); every lane rounds as the SSE2 and scalar forms do.

#include "kernels/units.h"

#include "detail/curve_readings.h"
#include "detail/floating_point_guard.h"
#include "geometry_functions.h"
#include "kernels/lane_hypot.h"
#include "point2d.h"
#include "rect2d.h"

#if NORVEX_MATH_KERNELS_ACTIVE && defined(__x86_64__)

#if !defined(__AVX2__)
#error "the AVX2 kernels must be compiled with -mavx2"
#endif

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace norvex_kernels::avx2 {
namespace {

static_assert(sizeof(Point2D) == 2 * sizeof(double) && offsetof(Point2D, y) == sizeof(double),
              "a point is read as two adjacent doubles");
// Standard layout keeps the declared order: topLeft_ (left, top), then bottomRight_ (right,
// bottom), with no padding when the size is that of four doubles.
static_assert(std::is_standard_layout_v<Rect2D> && sizeof(Rect2D) == 4 * sizeof(double),
              "a rectangle is read as left, top, right, bottom");

// Two adjacent points: x0, y0, x1, y1.
__m256d loadTwo(const Point2D* p)
{
    return _mm256_loadu_pd(&p->x);
}

__m256d absolute(__m256d v)
{
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
}

unsigned maskOf(__m256d v)
{
    return static_cast<unsigned>(_mm256_movemask_pd(v));
}

// Unpacking two registers of two points each (see Split) leaves the elements in the lanes
// in the order 0, 2, 1, 3: this puts the mask bits back in element order.
unsigned inElementOrder(unsigned laneMask)
{
    return (laneMask & 9U) | ((laneMask & 2U) << 1) | ((laneMask & 4U) >> 1);
}

// Four points as x0, x2, x1, x3 and y0, y2, y1, y3: two unpacks, no lane crossing.
struct Split {
    __m256d x, y;
};

Split splitFour(const Point2D* p)
{
    const __m256d first = loadTwo(p);
    const __m256d second = loadTwo(p + 2);
    return Split{_mm256_unpacklo_pd(first, second), _mm256_unpackhi_pd(first, second)};
}

__m256d ge(__m256d a, __m256d b)
{
    return _mm256_cmp_pd(a, b, _CMP_GE_OQ);
}
__m256d le(__m256d a, __m256d b)
{
    return _mm256_cmp_pd(a, b, _CMP_LE_OQ);
}
__m256d lt(__m256d a, __m256d b)
{
    return _mm256_cmp_pd(a, b, _CMP_LT_OQ);
}
__m256d gt(__m256d a, __m256d b)
{
    return _mm256_cmp_pd(a, b, _CMP_GT_OQ);
}

__m256d within(__m256d v, __m256d low, __m256d high)
{
    const __m256d magnitude = absolute(v);
    return _mm256_and_pd(ge(magnitude, low), le(magnitude, high));
}

} // namespace

std::size_t transformPoints(const Affine& m, const Point2D* in, Point2D* out, std::size_t count)
{
    // Two points per register, lanes x0, y0, x1, y1: the x lanes form
    // (m00 * x + m01 * y) + m02 and the y lanes (m10 * x + m11 * y) + m12, rounded as
    // applyToPoint rounds them. Loaded before stored, so in place is safe.
    const __m256d byX = _mm256_set_pd(m.m10, m.m00, m.m10, m.m00);
    const __m256d byY = _mm256_set_pd(m.m11, m.m01, m.m11, m.m01);
    const __m256d shift = _mm256_set_pd(m.m12, m.m02, m.m12, m.m02);
    const auto apply = [&](__m256d p) {
        const __m256d x = _mm256_unpacklo_pd(p, p);
        const __m256d y = _mm256_unpackhi_pd(p, p);
        return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(byX, x), _mm256_mul_pd(byY, y)), shift);
    };
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d first = apply(loadTwo(in + i));
        const __m256d second = apply(loadTwo(in + i + 2));
        _mm256_storeu_pd(&out[i].x, first);
        _mm256_storeu_pd(&out[i + 2].x, second);
    }
    for (; i + 2 <= count; i += 2) {
        _mm256_storeu_pd(&out[i].x, apply(loadTwo(in + i)));
    }
    return i;
}

namespace {

using Lanes = double __attribute__((vector_size(32)));
using LaneBits = std::int64_t __attribute__((vector_size(32)));

// hypot(p.x - q.x, p.y - q.y) for four points at a time (lane_hypot.h), then `finish` on each
// lane's hypot; the lanes it cannot decide take `single`. Every point of a group is read, and
// every doubtful lane computed, before the group's results are stored, so out may overlap the
// points it has read.
template <class Finish, class Single>
std::size_t distancePass(const Point2D* points, std::size_t count, const Point2D& q, double* out,
                         Finish finish, Single single)
{
    const __m256d qx = _mm256_set1_pd(q.x);
    const __m256d qy = _mm256_set1_pd(q.y);
    const auto root = [](Lanes v) { return reinterpret_cast<Lanes>(_mm256_sqrt_pd(v)); };
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Split p = splitFour(points + i);
        const auto dx = reinterpret_cast<Lanes>(_mm256_sub_pd(p.x, qx));
        const auto dy = reinterpret_cast<Lanes>(_mm256_sub_pd(p.y, qy));
        const lanes::Hypot<Lanes, LaneBits> h = lanes::hypot<Lanes, LaneBits>(dx, dy, root);
        // Lanes in the order 0, 2, 1, 3 until the permutation restores 0, 1, 2, 3.
        alignas(32) double results[4];
        _mm256_store_pd(results,
                        _mm256_permute4x64_pd(finish(reinterpret_cast<__m256d>(h.value)), 0xD8));
        unsigned doubtful = inElementOrder(~maskOf(reinterpret_cast<__m256d>(h.decided)) & 15U);
        while (doubtful != 0) {
            const auto k = static_cast<std::size_t>(__builtin_ctz(doubtful));
            results[k] = single(points[i + k]);
            doubtful &= doubtful - 1;
        }
        std::memcpy(out + i, results, sizeof results);
    }
    return i;
}

} // namespace

std::size_t pointDistances(const Point2D* points, std::size_t count, const Point2D& q, double* out)
{
    return distancePass(
        points, count, q, out, [](__m256d h) { return h; },
        [&q](const Point2D& p) { return norvex_detail::distanceAtRest(p, q); });
}

std::size_t circleDistances(const Point2D* points, std::size_t count, const Point2D& center,
                            double radius, double* out)
{
    const __m256d r = _mm256_set1_pd(radius);
    const norvex_detail::CircleReading circle{center, radius};
    return distancePass(
        points, count, center, out, [r](__m256d h) { return absolute(_mm256_sub_pd(h, r)); },
        [&circle](const Point2D& p) { return norvex_detail::circleDistanceFrom(p, circle); });
}

std::size_t lineDistances(const Point2D* points, std::size_t count, double originX, double originY,
                          double directionX, double directionY, double* out)
{
    const __m256d ox = _mm256_set1_pd(originX);
    const __m256d oy = _mm256_set1_pd(originY);
    const __m256d dx = _mm256_set1_pd(directionX);
    const __m256d dy = _mm256_set1_pd(directionY);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Split p = splitFour(points + i);
        // |(p.x - o.x) * d.y - (p.y - o.y) * d.x|, lanes in the order 0, 2, 1, 3 until the
        // permutation restores 0, 1, 2, 3.
        const __m256d px = _mm256_sub_pd(p.x, ox);
        const __m256d py = _mm256_sub_pd(p.y, oy);
        const __m256d result =
            absolute(_mm256_sub_pd(_mm256_mul_pd(px, dy), _mm256_mul_pd(py, dx)));
        _mm256_storeu_pd(out + i, _mm256_permute4x64_pd(result, 0xD8));
    }
    return i;
}

std::size_t containsPoints(const Edges& rect, const Point2D* points, std::size_t count, bool* out)
{
    const __m256d left = _mm256_set1_pd(rect.left);
    const __m256d top = _mm256_set1_pd(rect.top);
    const __m256d right = _mm256_set1_pd(rect.right);
    const __m256d bottom = _mm256_set1_pd(rect.bottom);
    // Four points: x >= left, top >= y, right >= x, y >= bottom, each false for a NaN.
    const auto inside = [&](const Point2D* p) {
        const Split s = splitFour(p);
        return inElementOrder(
            maskOf(_mm256_and_pd(_mm256_and_pd(ge(s.x, left), le(s.y, top)),
                                 _mm256_and_pd(le(s.x, right), ge(s.y, bottom)))));
    };
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        storeBools<8>(inside(points + i) | inside(points + i + 4) << 4, out + i);
    }
    for (; i + 4 <= count; i += 4) {
        storeBools<4>(inside(points + i), out + i);
    }
    return i;
}

namespace {

// The edges of four rectangles, one register per edge, in element order.
struct FourRects {
    __m256d left, top, right, bottom;
};

FourRects loadFour(const Rect2D* rects)
{
    const auto edges = [&](std::size_t k) {
        return _mm256_loadu_pd(reinterpret_cast<const double*>(rects + k));
    };
    const __m256d r0 = edges(0);
    const __m256d r1 = edges(1);
    const __m256d r2 = edges(2);
    const __m256d r3 = edges(3);
    // left0 left1 right0 right1, top0 top1 bottom0 bottom1, and the same for 2 and 3.
    const __m256d lr01 = _mm256_unpacklo_pd(r0, r1);
    const __m256d tb01 = _mm256_unpackhi_pd(r0, r1);
    const __m256d lr23 = _mm256_unpacklo_pd(r2, r3);
    const __m256d tb23 = _mm256_unpackhi_pd(r2, r3);
    return FourRects{
        _mm256_permute2f128_pd(lr01, lr23, 0x20), _mm256_permute2f128_pd(tb01, tb23, 0x20),
        _mm256_permute2f128_pd(lr01, lr23, 0x31), _mm256_permute2f128_pd(tb01, tb23, 0x31)};
}

template <class Test>
std::size_t rectPass(const Rect2D* rects, std::size_t count, bool* out, Test test)
{
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        storeBools<8>(test(loadFour(rects + i)) | test(loadFour(rects + i + 4)) << 4, out + i);
    }
    for (; i + 4 <= count; i += 4) {
        storeBools<4>(test(loadFour(rects + i)), out + i);
    }
    return i;
}

} // namespace

std::size_t intersectsRects(const Edges& rect, const Rect2D* rects, std::size_t count, bool* out)
{
    const __m256d left = _mm256_set1_pd(rect.left);
    const __m256d top = _mm256_set1_pd(rect.top);
    const __m256d right = _mm256_set1_pd(rect.right);
    const __m256d bottom = _mm256_set1_pd(rect.bottom);
    // Separated when other.left >= right, left >= other.right, bottom >= other.top or
    // other.bottom >= top; a NaN never separates.
    return rectPass(rects, count, out, [&](const FourRects& other) {
        const __m256d separated =
            _mm256_or_pd(_mm256_or_pd(ge(other.left, right), le(other.right, left)),
                         _mm256_or_pd(le(other.top, bottom), ge(other.bottom, top)));
        return ~maskOf(separated) & 15U;
    });
}

std::size_t containsRects(const Edges& rect, const Rect2D* rects, std::size_t count, bool* out)
{
    const __m256d left = _mm256_set1_pd(rect.left);
    const __m256d top = _mm256_set1_pd(rect.top);
    const __m256d right = _mm256_set1_pd(rect.right);
    const __m256d bottom = _mm256_set1_pd(rect.bottom);
    // other.left >= left, top >= other.top, right >= other.right, other.bottom >= bottom.
    return rectPass(rects, count, out, [&](const FourRects& other) {
        return maskOf(
            _mm256_and_pd(_mm256_and_pd(ge(other.left, left), le(other.top, top)),
                          _mm256_and_pd(le(other.right, right), ge(other.bottom, bottom))));
    });
}

std::size_t segmentsIntersectCircle(const Point2D* a, const Point2D* b, std::size_t count,
                                    const Point2D& c, double r, bool* out)
{
    if (!radiusInLaneRange(r)) {
        return 0;
    }
    const __m256d zero = _mm256_setzero_pd();
    const __m256d centerX = _mm256_set1_pd(c.x);
    const __m256d centerY = _mm256_set1_pd(c.y);
    const __m256d surelyInside = _mm256_set1_pd(r * r * kSquaredBelow);
    const __m256d surelyOutside = _mm256_set1_pd(r * r * kSquaredAbove);
    const __m256d low = _mm256_set1_pd(kSegmentLow);
    const __m256d high = _mm256_set1_pd(kSegmentHigh);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Split pa = splitFour(a + i);
        const Split pb = splitFour(b + i);
        // The quantities of the SSE2 form (see there), four segments at a time.
        const __m256d sx = _mm256_sub_pd(pb.x, pa.x);
        const __m256d sy = _mm256_sub_pd(pb.y, pa.y);
        const __m256d cx = _mm256_sub_pd(centerX, pa.x);
        const __m256d cy = _mm256_sub_pd(centerY, pa.y);
        const __m256d ex = _mm256_sub_pd(pb.x, centerX);
        const __m256d ey = _mm256_sub_pd(pb.y, centerY);
        const __m256d squaredLength = _mm256_add_pd(_mm256_mul_pd(sx, sx), _mm256_mul_pd(sy, sy));
        const __m256d projection = _mm256_add_pd(_mm256_mul_pd(cx, sx), _mm256_mul_pd(cy, sy));
        const __m256d cross = _mm256_sub_pd(_mm256_mul_pd(sx, cy), _mm256_mul_pd(sy, cx));
        const __m256d crossSquared = _mm256_mul_pd(cross, cross);
        const __m256d lineFar = gt(crossSquared, _mm256_mul_pd(squaredLength, surelyOutside));
        const __m256d lineClose = lt(crossSquared, _mm256_mul_pd(squaredLength, surelyInside));

        const __m256d before = lt(projection, zero);
        const __m256d past = _mm256_or_pd(before, gt(projection, squaredLength));
        const __m256d footOnSegment =
            _mm256_and_pd(ge(projection, zero), le(projection, squaredLength));
        const __m256d lineNear = _mm256_andnot_pd(lineFar, footOnSegment);
        const __m256d endSquared =
            _mm256_blendv_pd(_mm256_add_pd(_mm256_mul_pd(ex, ex), _mm256_mul_pd(ey, ey)),
                             _mm256_add_pd(_mm256_mul_pd(cx, cx), _mm256_mul_pd(cy, cy)), before);
        const __m256d inside = lt(endSquared, surelyInside);
        const __m256d outside = gt(endSquared, surelyOutside);
        const __m256d answer = _mm256_blendv_pd(lineNear, inside, past);

        const __m256d inRange = _mm256_and_pd(
            _mm256_and_pd(_mm256_and_pd(within(sx, low, high), within(sy, low, high)),
                          _mm256_and_pd(within(cx, low, high), within(cy, low, high))),
            _mm256_and_pd(_mm256_and_pd(within(ex, low, high), within(ey, low, high)),
                          within(cross, low, high)));
        const __m256d decided =
            _mm256_blendv_pd(_mm256_or_pd(lineFar, lineClose), _mm256_or_pd(inside, outside), past);
        unsigned doubtful = inElementOrder((~maskOf(inRange) | ~maskOf(decided)) & 15U);

        storeBools<4>(inElementOrder(maskOf(answer)), out + i);
        while (doubtful != 0) {
            const auto k = static_cast<std::size_t>(__builtin_ctz(doubtful));
            out[i + k] = segmentIntersectsCircle(a[i + k], b[i + k], c, r);
            doubtful &= doubtful - 1;
        }
    }
    return i;
}

} // namespace norvex_kernels::avx2

#endif
