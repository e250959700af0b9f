// SPDX-License-Identifier: MIT
#include "geometry_functions.h"

#include "circle2d.h"
#include "detail/correctly_rounded.h"
#include "detail/matrix_application.h"
#include "kernels/bulk_kernels.h"
#include "kernels/curve_reading.h"
#include "kernels/squared_distance.h"
#include "line2d.h"
#include "matrix3.h"
#include "point2d.h"
#include "rect2d.h"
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
    return norvex_detail::atan2(b.y, b.x) - norvex_detail::atan2(a.y, a.x);
}

double distance(const Point2D& p, const Point2D& q)
{
    return norvex_detail::hypot(p.x - q.x, p.y - q.y);
}

namespace {

// A curve read through its virtual getPoint, which a host's subclass may override. The
// readings below take any reader of points, so that the kernels' direct reading of a plain
// Line2D or Circle2D (kernels/curve_reading.h) runs the same steps.
struct VirtualPoint {
    const ICurve2D& curve;
    Point2D operator()(double t) const
    {
        return curve.getPoint(t);
    }
};

// What the distance to a line needs of the line, and the distance from it: apart, so that the
// bulk form reads the line once and then runs the single call's own per-point step.
struct LineReading {
    Vector2D direction;
    Point2D origin;
};

template <class GetPoint>
LineReading readLine(GetPoint getPoint)
{
    // No division by the direction's length: a line's parameter is arc length, so
    // getPoint(1) - getPoint(0) is already its unit direction. The calls are sequenced, 1, 0
    // and 0 again, as the steps are written: the operands of an overloaded operator are not,
    // and a host's getPoint sees the same order whichever compiler built the library.
    const Point2D at1 = getPoint(1);
    const Point2D at0 = getPoint(0);
    const Vector2D directionLine = at1 - at0;
    return LineReading{directionLine, getPoint(0)};
}

double lineDistanceFrom(const Point2D& p, const LineReading& line)
{
    const Vector2D pointVector = p - line.origin;
    return std::fabs(pointVector.pseudoCrossProduct(line.direction));
}

template <class GetPoint>
double lineDistance(const Point2D& p, GetPoint getPoint)
{
    return lineDistanceFrom(p, readLine(getPoint));
}

// Likewise the centre and radius of a circle, read once, and the distance from them.
struct CircleReading {
    Point2D center;
    double radius;
};

template <class GetPoint>
CircleReading readCircle(GetPoint getPoint)
{
    const Point2D leftPoint = getPoint(0);
    const Point2D rightPoint = getPoint(3.141592653589793);
    // (a + b) / 2, not the midpoint rule: these results are fixed to the bit, overflow included.
    const Point2D center{(rightPoint.x + leftPoint.x) / 2, (rightPoint.y + leftPoint.y) / 2};
    return CircleReading{center, (leftPoint - center).length()};
}

double circleDistanceFrom(const Point2D& p, const CircleReading& circle)
{
    return std::fabs(distance(p, circle.center) - circle.radius);
}

template <class GetPoint>
double circleDistance(const Point2D& p, GetPoint getPoint)
{
    return circleDistanceFrom(p, readCircle(getPoint));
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

// A double held as m * 2^e, with m = 0 or |m| in [0.5, 1) (std::frexp's form) and the
// exponent apart in an int. Scaling by a power of two is exact, so each operation below rounds
// its mantissas exactly as the same operation on plain doubles rounds wherever the plain
// result is normal, while no product, sum, root or quotient can leave the exponent's range:
// the plain formulas evaluated as if doubles had no overflow and no underflow.
struct Scaled {
    double m;
    int e;
};

Scaled scaledOf(double x)
{
    int e = 0;
    const double m = std::frexp(x, &e);
    return Scaled{m, e};
}

Scaled normalised(double m, int e)
{
    int k = 0;
    const double n = std::frexp(m, &k);
    return Scaled{n, e + k};
}

double toDouble(Scaled x)
{
    return std::ldexp(x.m, x.e);
}

Scaled times(Scaled x, Scaled y)
{
    return normalised(x.m * y.m, x.e + y.e);
}

Scaled plus(Scaled x, Scaled y)
{
    if (x.m == 0) {
        // Two zeros sum as doubles do: +0 unless both are -0.
        return y.m == 0 ? Scaled{x.m + y.m, 0} : y;
    }
    if (y.m == 0) {
        return x;
    }
    // An operand more than 2^1021 below the other turns subnormal or zero on alignment, far
    // below half an ulp of the larger: the rounded sum is the larger, as it would be exactly.
    const int e = std::max(x.e, y.e);
    return normalised(std::ldexp(x.m, x.e - e) + std::ldexp(y.m, y.e - e), e);
}

Scaled minus(Scaled x, Scaled y)
{
    return plus(x, Scaled{-y.m, y.e});
}

Scaled magnitude(Scaled x)
{
    return Scaled{std::fabs(x.m), x.e};
}

// y must not be zero.
Scaled dividedBy(Scaled x, Scaled y)
{
    return normalised(x.m / y.m, x.e - y.e);
}

// x must be positive. An even exponent halves exactly; the root of m in [0.5, 2) is normal.
Scaled squareRoot(Scaled x)
{
    const bool odd = x.e % 2 != 0;
    return normalised(std::sqrt(odd ? 2 * x.m : x.m), (odd ? x.e - 1 : x.e) / 2);
}

bool greater(Scaled x, Scaled y)
{
    const bool sameSign = (x.m > 0 && y.m > 0) || (x.m < 0 && y.m < 0);
    if (!sameSign || x.e == y.e) {
        return x.m > y.m;
    }
    return (x.e > y.e) == (x.m > 0);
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

// ---- Bulk forms ------------------------------------------------------------------------------
// Each element goes through the single call's own body: the kernels take the prefix they can
// vectorise with the same bits, and the plain loops finish (or, without kernels, do) the rest.
// The arguments read for every element are copied first, so that the stores into an output
// array cannot be taken to change them and the loops need not read them again.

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
    // hypot is the whole cost here, and no vector lane can round as it does.
    const Point2D target = q;
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = distance(points[i], target);
    }
}

void distances(const Point2D* points, std::size_t count, const Line2D& line, double* out)
{
    if (count == 0) {
        return;
    }
    // Read once, through the virtual getPoint: a plain Line2D runs the same getPoint as the
    // kernels' direct reading in the single call, and a host's subclass its own.
    const LineReading reading = readLine(VirtualPoint{line});
    std::size_t i = norvex_kernels::lineDistances(norvex_kernels::activeIsa(), points, count,
                                                  reading.origin.x, reading.origin.y,
                                                  reading.direction.x, reading.direction.y, out);
    for (; i < count; ++i) {
        out[i] = lineDistanceFrom(points[i], reading);
    }
}

void distances(const Point2D* points, std::size_t count, const Circle2D& circle, double* out)
{
    if (count == 0) {
        return;
    }
    const CircleReading reading = readCircle(VirtualPoint{circle});
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = circleDistanceFrom(points[i], reading);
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
