// SPDX-License-Identifier: MIT
#include "geometry_functions.h"

#include "circle2d.h"
#include "detail/curve_readings.h"
#include "detail/exact_scaling.h"
#include "detail/floating_point_guard.h"
#include "elementary/correctly_rounded.h"
#include "line2d.h"
#include "matrix3.h"
#include "point2d.h"
#include "rect2d.h"
#include "shortcuts/curve_reading.h"
#include "shortcuts/point_reading.h"
#include "shortcuts/squared_distance.h"
#include "vector2d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <stdexcept>

bool doubleEQ(double a, double b, double eps)
{
    return std::fabs(b - a) < eps;
}

double degreesToRadians(double degrees)
{
    // One multiplication by the double nearest pi/180 (0x3F91DF46A2529D39): degrees * pi / 180
    // in two steps rounds twice and differs in the last bit for many inputs.
    return degrees * 0.017453292519943295;
}

bool pointInBox(const Point2D& point, const Rect2D& rect)
{
    return rect.contains(point);
}

double calculateAngle(const Vector2D& a, const Vector2D& b)
{
    return norvex_elementary::atan2(b.y, b.x) - norvex_elementary::atan2(a.y, a.x);
}

double distance(const Point2D& p, const Point2D& q)
{
    using norvex_kernels::readAlone;
    return norvex_elementary::hypot(readAlone(p.x) - readAlone(q.x),
                                    readAlone(p.y) - readAlone(q.y));
}

namespace {

using norvex_detail::Scaled;
using norvex_detail::scaledOf;
using norvex_detail::VirtualPoint;

template <class GetPoint>
double lineDistance(const Point2D& p, GetPoint getPoint)
{
    return norvex_detail::lineDistanceFrom(p, norvex_detail::readLine(getPoint));
}

template <class GetPoint>
double circleDistance(const Point2D& p, GetPoint getPoint)
{
    return norvex_detail::circleDistanceFrom(p, norvex_detail::readCircle(getPoint));
}

// distance(p, c) <= r, the documented comparison of an end point; the kernels may decide it
// on the squares first.
bool withinDistance(const Point2D& p, const Point2D& c, double r)
{
    bool within = false;
    if (norvex_kernels::withinBySquares(p.x - c.x, p.y - c.y, r, within)) {
        return within;
    }
    return distance(p, c) <= r;
}

bool finite(const Point2D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A product of finite factors that overflowed, or that lost bits below the normal range (a
// zero factor gives an exact zero).
bool productLeavesRange(double u, double v)
{
    const double p = std::fabs(u * v);
    return (p > DBL_MAX) | ((p < DBL_MIN) & (u != 0) & (v != 0));
}

// Every component of s and w with a magnitude in [2^-511, 2^511]: every product of two of
// them is then normal and every sum of two such products finite, the common case, decided
// with a few minima and maxima. A zero or extreme component, an infinity, and a NaN that
// std::min or std::max does not drop take the closer look below.
bool ordinaryMagnitudes(const Vector2D& s, const Vector2D& w)
{
    const double sx = std::fabs(s.x);
    const double sy = std::fabs(s.y);
    const double wx = std::fabs(w.x);
    const double wy = std::fabs(w.y);
    const double smallest = std::min(std::min(sx, sy), std::min(wx, wy));
    const double largest = std::max(std::max(sx, sy), std::max(wx, wy));
    return (smallest >= 0x1p-511) & (largest <= 0x1p511);
}

// Whether, with finite ends and centre, a square, product or sum of the segment test overflows
// or a product drops below the normal range. A difference of finite doubles that overflows
// shows as an infinite product; one that is subnormal is exact, and so is a subnormal sum.
[[gnu::noinline]] bool segmentTestLeavesRange(const Vector2D& s, const Vector2D& w)
{
    const bool products = productLeavesRange(s.x, s.x) || productLeavesRange(s.y, s.y) ||
                          productLeavesRange(w.x, s.x) || productLeavesRange(w.y, s.y) ||
                          productLeavesRange(s.x, w.y) || productLeavesRange(s.y, w.x);
    const bool sums = !std::isfinite(s.x * s.x + s.y * s.y) ||
                      !std::isfinite(w.x * s.x + w.y * s.y) ||
                      !std::isfinite(s.x * w.y - s.y * w.x);
    return products || sums;
}

// The steps of segmentIntersectsCircle below on Scaled values, for finite a, b and c: the same
// question decided where the plain squares leave the range of doubles. The end points'
// distances are hypot's, which needs no scaling.
[[gnu::noinline]] bool segmentIntersectsCircleScaled(const Point2D& a, const Point2D& b,
                                                     const Point2D& c, double r)
{
    const Scaled sx = minus(scaledOf(b.x), scaledOf(a.x));
    const Scaled sy = minus(scaledOf(b.y), scaledOf(a.y));
    const Scaled cx = minus(scaledOf(c.x), scaledOf(a.x));
    const Scaled cy = minus(scaledOf(c.y), scaledOf(a.y));
    const Scaled squaredLength = plus(times(sx, sx), times(sy, sy));
    if (squaredLength.m == 0) {
        return distance(a, c) <= r;
    }
    const Scaled projection = plus(times(cx, sx), times(cy, sy));
    if (projection.m < 0) {
        return withinDistance(a, c, r);
    }
    if (greater(projection, squaredLength)) {
        return withinDistance(b, c, r);
    }
    const Scaled cross = minus(times(sx, cy), times(sy, cx));
    const Scaled d = dividedBy(magnitude(cross), squareRoot(squaredLength));
    // d is finite: against an infinite or NaN r, d > r is r < 0.
    const bool lineMisses = std::isfinite(r) ? greater(d, scaledOf(r)) : r < 0;
    return !lineMisses;
}

[[noreturn]] void refuseZeroArea()
{
    throw std::invalid_argument("Empty Vector");
}

// calculateCompositeCenter below on Scaled values, for finite corners: the sums and products
// that overflowed in doubles, and a zero height times an overflowing width, which is no area.
[[gnu::noinline]] Point2D compositeCenterScaled(const std::vector<Rect2D>& rects)
{
    Scaled totalArea{0, 0};
    Scaled weightedX{0, 0};
    Scaled weightedY{0, 0};
    for (const Rect2D& rect : rects) {
        const Point2D center = rect.center();
        const Point2D tl = rect.topLeft();
        const Point2D br = rect.bottomRight();
        const Scaled width = magnitude(minus(scaledOf(br.x), scaledOf(tl.x)));
        const Scaled height = magnitude(minus(scaledOf(br.y), scaledOf(tl.y)));
        const Scaled area = times(width, height);
        totalArea = plus(totalArea, area);
        weightedX = plus(weightedX, times(scaledOf(center.x), area));
        weightedY = plus(weightedY, times(scaledOf(center.y), area));
    }
    if (doubleEQ(toDouble(totalArea), 0, EPSILON)) {
        refuseZeroArea();
    }
    return Point2D{toDouble(dividedBy(weightedX, totalArea)),
                   toDouble(dividedBy(weightedY, totalArea))};
}

} // namespace

double distance(const Point2D& p, const Line2D& line)
{
    const auto measure = [&p](auto getPoint) { return lineDistance(p, getPoint); };
    return norvex_kernels::measureCurve(line, measure, VirtualPoint{line});
}

double distance(const Point2D& p, const Circle2D& circle)
{
    const auto measure = [&p](auto getPoint) { return circleDistance(p, getPoint); };
    return norvex_kernels::measureCurve(circle, measure, VirtualPoint{circle});
}

bool segmentIntersectsCircle(const Point2D& a, const Point2D& b, const Point2D& c, double r)
{
    const Vector2D directionSegment = b - a;
    const Vector2D directionToCenter = c - a;
    // NaN and infinities keep the plain steps and their documented answers; finite input whose
    // squares or products leave the normal range is decided on scaled values instead, where
    // the plain steps would call a tiny segment a point or a distant circle near.
    if (!ordinaryMagnitudes(directionSegment, directionToCenter) && finite(a) && finite(b) &&
        finite(c) && segmentTestLeavesRange(directionSegment, directionToCenter)) {
        return segmentIntersectsCircleScaled(a, b, c, r);
    }
    const double squaredLength = directionSegment.dotProduct(directionSegment);
    if (squaredLength == 0) {
        // A segment of zero length is the point a; the division below would be 0 / 0.
        return distance(a, c) <= r;
    }
    const double projection = directionToCenter.dotProduct(directionSegment);
    // A foot of the perpendicular beyond an end makes that end the segment's point nearest to
    // c: a segment that crosses the circle's boundary is found there. The end decides alone;
    // the distance from the line below could round (or overflow) past r where the end point
    // itself lies within it.
    if (projection < 0) {
        return withinDistance(a, c, r);
    }
    if (projection > squaredLength) {
        return withinDistance(b, c, r);
    }
    const double cross = std::fabs(directionSegment.pseudoCrossProduct(directionToCenter));
    const double d = cross / std::sqrt(squaredLength);
    if ((d < DBL_MIN) & (cross != 0)) {
        // The distance itself fell below the normal range and lost bits against a tiny r.
        if (finite(a) && finite(b) && finite(c)) {
            return segmentIntersectsCircleScaled(a, b, c, r);
        }
    }
    // d > r answers false (strict; a NaN does not answer here). Otherwise the foot lies on the
    // segment, unless the projection is NaN.
    const bool lineMisses = d > r;
    const bool footOnSegment = (projection >= 0) & (projection <= squaredLength);
    return !lineMisses & footOnSegment;
}

Point2D calculateCompositeCenter(const std::vector<Rect2D>& rects)
{
    double totalArea = 0;
    double weightedX = 0;
    double weightedY = 0;
    for (const Rect2D& rect : rects) {
        const Point2D center = rect.center();
        const Point2D tl = rect.topLeft();
        const Point2D br = rect.bottomRight();
        const double width = std::fabs(br.x - tl.x);
        const double height = std::fabs(br.y - tl.y);
        if (((width == 0) | (height == 0)) && finite(tl) && finite(br)) {
            // No area adds nothing, also where the other side overflowed (infinity times 0
            // would be NaN and send the whole set to the scaled sums).
            continue;
        }
        const double area = width * height;
        totalArea = totalArea + area;
        weightedX = weightedX + center.x * area;
        weightedY = weightedY + center.y * area;
    }
    if (doubleEQ(totalArea, 0, EPSILON)) {
        refuseZeroArea();
    }
    if (!(std::isfinite(totalArea) && std::isfinite(weightedX) && std::isfinite(weightedY))) {
        // Finite rectangles whose area, product or sum overflowed: their centre still fits.
        const bool finiteRects = std::all_of(rects.begin(), rects.end(), [](const Rect2D& rect) {
            return finite(rect.topLeft()) && finite(rect.bottomRight());
        });
        if (finiteRects) {
            return compositeCenterScaled(rects);
        }
    }
    return Point2D{weightedX / totalArea, weightedY / totalArea};
}
