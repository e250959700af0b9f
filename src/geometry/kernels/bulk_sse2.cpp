// SPDX-License-Identifier: MIT
// The bulk kernels in SSE2, which every x86-64 CPU has: two doubles per register.

#include "kernels/units.h"

#include "detail/curve_readings.h"
#include "detail/floating_point_guard.h"
#include "geometry_functions.h"
#include "kernels/lane_hypot.h"
#include "point2d.h"
#include "rect2d.h"

#if NORVEX_MATH_KERNELS_ACTIVE && defined(__x86_64__)

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace norvex_kernels::sse2 {
namespace {

static_assert(sizeof(Point2D) == 2 * sizeof(double) && offsetof(Point2D, y) == sizeof(double),
              "a point is read as two adjacent doubles");
// Standard layout keeps the declared order: topLeft_ (left, top), then bottomRight_ (right,
// bottom), with no padding when the size is that of four doubles.
static_assert(std::is_standard_layout_v<Rect2D> && sizeof(Rect2D) == 4 * sizeof(double),
              "a rectangle is read as left, top, right, bottom");

__m128d load(const Point2D& p)
{
    return _mm_loadu_pd(&p.x);
}

const double* edgesOf(const Rect2D& rect)
{
    return reinterpret_cast<const double*>(&rect);
}

// Clears the sign bit, as std::fabs does, a NaN's included.
__m128d absolute(__m128d v)
{
    return _mm_andnot_pd(_mm_set1_pd(-0.0), v);
}

unsigned maskOf(__m128d v)
{
    return static_cast<unsigned>(_mm_movemask_pd(v));
}

__m128d within(__m128d v, __m128d low, __m128d high)
{
    const __m128d magnitude = absolute(v);
    return _mm_and_pd(_mm_cmpge_pd(magnitude, low), _mm_cmple_pd(magnitude, high));
}

} // namespace

std::size_t transformPoints(const Affine& m, const Point2D* in, Point2D* out, std::size_t count)
{
    // One point per register, x in lane 0 and y in lane 1: lane 0 forms
    // (m00 * x + m01 * y) + m02 and lane 1 (m10 * x + m11 * y) + m12, each product and sum
    // rounded as applyToPoint rounds it. Loaded before stored, so in place is safe.
    const __m128d byX = _mm_set_pd(m.m10, m.m00);
    const __m128d byY = _mm_set_pd(m.m11, m.m01);
    const __m128d shift = _mm_set_pd(m.m12, m.m02);
    for (std::size_t i = 0; i < count; ++i) {
        const __m128d p = load(in[i]);
        const __m128d x = _mm_unpacklo_pd(p, p);
        const __m128d y = _mm_unpackhi_pd(p, p);
        const __m128d result =
            _mm_add_pd(_mm_add_pd(_mm_mul_pd(byX, x), _mm_mul_pd(byY, y)), shift);
        _mm_storeu_pd(&out[i].x, result);
    }
    return count;
}

namespace {

using Lanes = double __attribute__((vector_size(16)));
using LaneBits = std::int64_t __attribute__((vector_size(16)));

// hypot(p.x - q.x, p.y - q.y) for two points at a time (lane_hypot.h), then `finish` on each
// lane's hypot; the lanes it cannot decide take `single`. Every point of a pair is read, and
// every doubtful lane computed, before the pair's results are stored, so out may overlap the
// points it has read.
template <class Finish, class Single>
std::size_t distancePass(const Point2D* points, std::size_t count, const Point2D& q, double* out,
                         Finish finish, Single single)
{
    const __m128d qx = _mm_set1_pd(q.x);
    const __m128d qy = _mm_set1_pd(q.y);
    const auto root = [](Lanes v) { return reinterpret_cast<Lanes>(_mm_sqrt_pd(v)); };
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d p0 = load(points[i]);
        const __m128d p1 = load(points[i + 1]);
        const auto dx = reinterpret_cast<Lanes>(_mm_sub_pd(_mm_unpacklo_pd(p0, p1), qx));
        const auto dy = reinterpret_cast<Lanes>(_mm_sub_pd(_mm_unpackhi_pd(p0, p1), qy));
        const lanes::Hypot<Lanes, LaneBits> h = lanes::hypot<Lanes, LaneBits>(dx, dy, root);
        alignas(16) double results[2];
        _mm_store_pd(results, finish(reinterpret_cast<__m128d>(h.value)));
        unsigned doubtful = ~maskOf(reinterpret_cast<__m128d>(h.decided)) & 3U;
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
        points, count, q, out, [](__m128d h) { return h; },
        [&q](const Point2D& p) { return norvex_detail::distanceAtRest(p, q); });
}

std::size_t circleDistances(const Point2D* points, std::size_t count, const Point2D& center,
                            double radius, double* out)
{
    const __m128d r = _mm_set1_pd(radius);
    const norvex_detail::CircleReading circle{center, radius};
    return distancePass(
        points, count, center, out, [r](__m128d h) { return absolute(_mm_sub_pd(h, r)); },
        [&circle](const Point2D& p) { return norvex_detail::circleDistanceFrom(p, circle); });
}

std::size_t lineDistances(const Point2D* points, std::size_t count, double originX, double originY,
                          double directionX, double directionY, double* out)
{
    const __m128d ox = _mm_set1_pd(originX);
    const __m128d oy = _mm_set1_pd(originY);
    const __m128d dx = _mm_set1_pd(directionX);
    const __m128d dy = _mm_set1_pd(directionY);
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d p0 = load(points[i]);
        const __m128d p1 = load(points[i + 1]);
        // |(p.x - o.x) * d.y - (p.y - o.y) * d.x| for two points.
        const __m128d px = _mm_sub_pd(_mm_unpacklo_pd(p0, p1), ox);
        const __m128d py = _mm_sub_pd(_mm_unpackhi_pd(p0, p1), oy);
        _mm_storeu_pd(out + i, absolute(_mm_sub_pd(_mm_mul_pd(px, dy), _mm_mul_pd(py, dx))));
    }
    return i;
}

std::size_t containsPoints(const Edges& rect, const Point2D* points, std::size_t count, bool* out)
{
    const __m128d left = _mm_set1_pd(rect.left);
    const __m128d top = _mm_set1_pd(rect.top);
    const __m128d right = _mm_set1_pd(rect.right);
    const __m128d bottom = _mm_set1_pd(rect.bottom);
    // Two points: x >= left, top >= y, right >= x, y >= bottom, each false for a NaN.
    const auto inside = [&](const Point2D* p) {
        const __m128d p0 = load(p[0]);
        const __m128d p1 = load(p[1]);
        const __m128d x = _mm_unpacklo_pd(p0, p1);
        const __m128d y = _mm_unpackhi_pd(p0, p1);
        return maskOf(_mm_and_pd(_mm_and_pd(_mm_cmpge_pd(x, left), _mm_cmple_pd(y, top)),
                                 _mm_and_pd(_mm_cmple_pd(x, right), _mm_cmpge_pd(y, bottom))));
    };
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const unsigned mask = inside(points + i) | inside(points + i + 2) << 2 |
                              inside(points + i + 4) << 4 | inside(points + i + 6) << 6;
        storeBools<8>(mask, out + i);
    }
    for (; i + 2 <= count; i += 2) {
        storeBools<2>(inside(points + i), out + i);
    }
    return i;
}

namespace {

// The edges of two rectangles, one register per edge.
struct TwoRects {
    __m128d left, top, right, bottom;
};

TwoRects loadTwo(const Rect2D* rects)
{
    const double* first = edgesOf(rects[0]);
    const double* second = edgesOf(rects[1]);
    const __m128d firstTopLeft = _mm_loadu_pd(first);
    const __m128d firstBottomRight = _mm_loadu_pd(first + 2);
    const __m128d secondTopLeft = _mm_loadu_pd(second);
    const __m128d secondBottomRight = _mm_loadu_pd(second + 2);
    return TwoRects{_mm_unpacklo_pd(firstTopLeft, secondTopLeft),
                    _mm_unpackhi_pd(firstTopLeft, secondTopLeft),
                    _mm_unpacklo_pd(firstBottomRight, secondBottomRight),
                    _mm_unpackhi_pd(firstBottomRight, secondBottomRight)};
}

template <class Test>
std::size_t rectPass(const Rect2D* rects, std::size_t count, bool* out, Test test)
{
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const unsigned mask = test(loadTwo(rects + i)) | test(loadTwo(rects + i + 2)) << 2 |
                              test(loadTwo(rects + i + 4)) << 4 | test(loadTwo(rects + i + 6)) << 6;
        storeBools<8>(mask, out + i);
    }
    for (; i + 2 <= count; i += 2) {
        storeBools<2>(test(loadTwo(rects + i)), out + i);
    }
    return i;
}

} // namespace

std::size_t intersectsRects(const Edges& rect, const Rect2D* rects, std::size_t count, bool* out)
{
    const __m128d left = _mm_set1_pd(rect.left);
    const __m128d top = _mm_set1_pd(rect.top);
    const __m128d right = _mm_set1_pd(rect.right);
    const __m128d bottom = _mm_set1_pd(rect.bottom);
    // Separated when other.left >= right, left >= other.right, bottom >= other.top or
    // other.bottom >= top; a NaN never separates.
    return rectPass(rects, count, out, [&](const TwoRects& other) {
        const __m128d separated =
            _mm_or_pd(_mm_or_pd(_mm_cmpge_pd(other.left, right), _mm_cmple_pd(other.right, left)),
                      _mm_or_pd(_mm_cmple_pd(other.top, bottom), _mm_cmpge_pd(other.bottom, top)));
        return ~maskOf(separated) & 3U;
    });
}

std::size_t containsRects(const Edges& rect, const Rect2D* rects, std::size_t count, bool* out)
{
    const __m128d left = _mm_set1_pd(rect.left);
    const __m128d top = _mm_set1_pd(rect.top);
    const __m128d right = _mm_set1_pd(rect.right);
    const __m128d bottom = _mm_set1_pd(rect.bottom);
    // other.left >= left, top >= other.top, right >= other.right, other.bottom >= bottom.
    return rectPass(rects, count, out, [&](const TwoRects& other) {
        return maskOf(_mm_and_pd(
            _mm_and_pd(_mm_cmpge_pd(other.left, left), _mm_cmple_pd(other.top, top)),
            _mm_and_pd(_mm_cmple_pd(other.right, right), _mm_cmpge_pd(other.bottom, bottom))));
    });
}

std::size_t segmentsIntersectCircle(const Point2D* a, const Point2D* b, std::size_t count,
                                    const Point2D& c, double r, bool* out)
{
    if (!radiusInLaneRange(r)) {
        return 0;
    }
    const __m128d zero = _mm_setzero_pd();
    const __m128d centerX = _mm_set1_pd(c.x);
    const __m128d centerY = _mm_set1_pd(c.y);
    const __m128d surelyInside = _mm_set1_pd(r * r * kSquaredBelow);
    const __m128d surelyOutside = _mm_set1_pd(r * r * kSquaredAbove);
    const __m128d low = _mm_set1_pd(kSegmentLow);
    const __m128d high = _mm_set1_pd(kSegmentHigh);
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d a0 = load(a[i]);
        const __m128d a1 = load(a[i + 1]);
        const __m128d b0 = load(b[i]);
        const __m128d b1 = load(b[i + 1]);
        const __m128d ax = _mm_unpacklo_pd(a0, a1);
        const __m128d ay = _mm_unpackhi_pd(a0, a1);
        const __m128d bx = _mm_unpacklo_pd(b0, b1);
        const __m128d by = _mm_unpackhi_pd(b0, b1);
        // The single call's quantities: directionSegment (sx, sy) = b - a, directionToCenter
        // (cx, cy) = c - a, and b - c (ex, ey) for the end b. The end a's own difference,
        // a - c, is -(c - a) to the bit, so its squares are those of (cx, cy).
        const __m128d sx = _mm_sub_pd(bx, ax);
        const __m128d sy = _mm_sub_pd(by, ay);
        const __m128d cx = _mm_sub_pd(centerX, ax);
        const __m128d cy = _mm_sub_pd(centerY, ay);
        const __m128d ex = _mm_sub_pd(bx, centerX);
        const __m128d ey = _mm_sub_pd(by, centerY);
        const __m128d squaredLength = _mm_add_pd(_mm_mul_pd(sx, sx), _mm_mul_pd(sy, sy));
        const __m128d projection = _mm_add_pd(_mm_mul_pd(cx, sx), _mm_mul_pd(cy, sy));
        const __m128d cross = _mm_sub_pd(_mm_mul_pd(sx, cy), _mm_mul_pd(sy, cx));
        // d = |cross| / sqrt(squaredLength) against r, decided by the squares where they
        // clear the margin: no division and no root on the common path.
        const __m128d crossSquared = _mm_mul_pd(cross, cross);
        const __m128d lineFar =
            _mm_cmpgt_pd(crossSquared, _mm_mul_pd(squaredLength, surelyOutside));
        const __m128d lineClose =
            _mm_cmplt_pd(crossSquared, _mm_mul_pd(squaredLength, surelyInside));

        const __m128d before = _mm_cmplt_pd(projection, zero);
        const __m128d past = _mm_or_pd(before, _mm_cmpgt_pd(projection, squaredLength));
        const __m128d footOnSegment =
            _mm_and_pd(_mm_cmpge_pd(projection, zero), _mm_cmple_pd(projection, squaredLength));
        const __m128d lineNear = _mm_andnot_pd(lineFar, footOnSegment);
        const __m128d endSquared =
            _mm_or_pd(_mm_and_pd(before, _mm_add_pd(_mm_mul_pd(cx, cx), _mm_mul_pd(cy, cy))),
                      _mm_andnot_pd(before, _mm_add_pd(_mm_mul_pd(ex, ex), _mm_mul_pd(ey, ey))));
        const __m128d inside = _mm_cmplt_pd(endSquared, surelyInside);
        const __m128d outside = _mm_cmpgt_pd(endSquared, surelyOutside);
        const __m128d answer = _mm_or_pd(_mm_and_pd(past, inside), _mm_andnot_pd(past, lineNear));

        const __m128d inRange =
            _mm_and_pd(_mm_and_pd(_mm_and_pd(within(sx, low, high), within(sy, low, high)),
                                  _mm_and_pd(within(cx, low, high), within(cy, low, high))),
                       _mm_and_pd(_mm_and_pd(within(ex, low, high), within(ey, low, high)),
                                  within(cross, low, high)));
        const __m128d decided = _mm_or_pd(_mm_and_pd(past, _mm_or_pd(inside, outside)),
                                          _mm_andnot_pd(past, _mm_or_pd(lineFar, lineClose)));
        unsigned doubtful = (~maskOf(inRange) | ~maskOf(decided)) & 3U;

        storeBools<2>(maskOf(answer), out + i);
        while (doubtful != 0) {
            const auto k = static_cast<std::size_t>(__builtin_ctz(doubtful));
            out[i + k] = segmentIntersectsCircle(a[i + k], b[i + k], c, r);
            doubtful &= doubtful - 1;
        }
    }
    return i;
}

} // namespace norvex_kernels::sse2

#endif
