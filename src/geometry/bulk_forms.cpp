// SPDX-License-Identifier: MIT
// The bulk forms of geometry_functions.h. Each element goes through the single call's own
// body: the kernels take the prefix they can vectorise with the same bits, and the plain loops
// finish (or, without kernels, do) the rest. The arguments read for every element are copied
// first, so that the stores into an output array cannot be taken to change them and the loops
// need not read them again.

#include "geometry_functions.h"

#include "circle2d.h"
#include "detail/curve_readings.h"
#include "detail/matrix_application.h"
#include "kernels/bulk_kernels.h"
#include "line2d.h"
#include "matrix3.h"
#include "point2d.h"
#include "rect2d.h"

#include <cstddef>

void transformPoints(const Matrix3& m, const Point2D* in, Point2D* out, std::size_t count)
{
    const Matrix3 matrix = m;
    const norvex_kernels::Affine affine{matrix.m00, matrix.m01, matrix.m02,
                                        matrix.m10, matrix.m11, matrix.m12};
    std::size_t i =
        norvex_kernels::transformPoints(norvex_kernels::activeIsa(), affine, in, out, count);
    for (; i < count; ++i) {
        out[i] = norvex_detail::applyToPoint(matrix, in[i]);
    }
}

void transformPoints(const Matrix3& m, Point2D* points, std::size_t count)
{
    transformPoints(m, points, points, count);
}

void distances(const Point2D* points, std::size_t count, const Point2D& q, double* out)
{
    const Point2D target = q;
    std::size_t i =
        norvex_kernels::pointDistances(norvex_kernels::activeIsa(), points, count, target, out);
    for (; i < count; ++i) {
        out[i] = norvex_detail::distanceAtRest(points[i], target);
    }
}

void distances(const Point2D* points, std::size_t count, const Line2D& line, double* out)
{
    if (count == 0) {
        return;
    }
    // Read once, through the virtual getPoint: a plain Line2D runs the same getPoint as the
    // kernels' direct reading in the single call, and a host's subclass its own.
    const norvex_detail::LineReading reading =
        norvex_detail::readLine(norvex_detail::VirtualPoint{line});
    std::size_t i = norvex_kernels::lineDistances(norvex_kernels::activeIsa(), points, count,
                                                  reading.origin.x, reading.origin.y,
                                                  reading.direction.x, reading.direction.y, out);
    for (; i < count; ++i) {
        out[i] = norvex_detail::lineDistanceFrom(points[i], reading);
    }
}

void distances(const Point2D* points, std::size_t count, const Circle2D& circle, double* out)
{
    if (count == 0) {
        return;
    }
    const norvex_detail::CircleReading reading =
        norvex_detail::readCircle(norvex_detail::VirtualPoint{circle});
    std::size_t i = norvex_kernels::circleDistances(norvex_kernels::activeIsa(), points, count,
                                                    reading.center, reading.radius, out);
    for (; i < count; ++i) {
        out[i] = norvex_detail::circleDistanceFrom(points[i], reading);
    }
}

namespace {

norvex_kernels::Edges edgesOf(const Rect2D& rect)
{
    return norvex_kernels::Edges{rect.left(), rect.top(), rect.right(), rect.bottom()};
}

} // namespace

void containsPoints(const Rect2D& rect, const Point2D* points, std::size_t count, bool* out)
{
    const Rect2D box = rect;
    std::size_t i = norvex_kernels::containsPoints(norvex_kernels::activeIsa(), edgesOf(box),
                                                   points, count, out);
    for (; i < count; ++i) {
        out[i] = box.contains(points[i]);
    }
}

void intersectsRects(const Rect2D& rect, const Rect2D* others, std::size_t count, bool* out)
{
    const Rect2D box = rect;
    std::size_t i = norvex_kernels::intersectsRects(norvex_kernels::activeIsa(), edgesOf(box),
                                                    others, count, out);
    for (; i < count; ++i) {
        out[i] = box.intersects(others[i]);
    }
}

void containsRects(const Rect2D& rect, const Rect2D* others, std::size_t count, bool* out)
{
    const Rect2D box = rect;
    std::size_t i = norvex_kernels::containsRects(norvex_kernels::activeIsa(), edgesOf(box), others,
                                                  count, out);
    for (; i < count; ++i) {
        out[i] = box.contains(others[i]);
    }
}

void segmentsIntersectCircle(const Point2D* a, const Point2D* b, std::size_t count,
                             const Point2D& c, double r, bool* out)
{
    const Point2D center = c;
    std::size_t i = norvex_kernels::segmentsIntersectCircle(norvex_kernels::activeIsa(), a, b,
                                                            count, center, r, out);
    for (; i < count; ++i) {
        out[i] = segmentIntersectsCircle(a[i], b[i], center, r);
    }
}
