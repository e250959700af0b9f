#include "geometry_functions.h"

#include "circle2d.h"
#include "line2d.h"
#include "numeric_detail.h"
#include "point2d.h"
#include "rect2d.h"
#include "vector2d.h"

#include <cmath>
#include <stdexcept>
#include <typeinfo>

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
    return std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
}

double distance(const Point2D& p, const Point2D& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

namespace {

// The two readings of a curve, both through getPoint: a plain Line2D or Circle2D, by far the
// common argument, is read through its own getPoint called directly, which the optimiser
// inlines and folds (getPoint(0) of a circle needs no cosine then); every other class, a
// host's subclass included, through the virtual call. Both run the same getPoint with the
// same arguments in the same order, so the result is the same to the last bit.
template <class Curve>
struct DirectPoint {
    const Curve& curve;
    Point2D operator()(double t) const
    {
        return curve.Curve::getPoint(t);
    }
};

struct VirtualPoint {
    const ICurve2D& curve;
    Point2D operator()(double t) const
    {
        return curve.getPoint(t);
    }
};

template <class GetPoint>
double lineDistance(const Point2D& p, GetPoint getPoint)
{
    // No division by the direction's length: a line's parameter is arc length, so
    // getPoint(1) - getPoint(0) is already its unit direction. The calls are sequenced, 1, 0
    // and 0 again, as the steps are written: the operands of an overloaded operator are not,
    // and a host's getPoint sees the same order whichever compiler built the library.
    const Point2D at1 = getPoint(1);
    const Point2D at0 = getPoint(0);
    const Vector2D directionLine = at1 - at0;
    const Vector2D pointVector = p - getPoint(0);
    return std::fabs(pointVector.pseudoCrossProduct(directionLine));
}

template <class GetPoint>
double circleDistance(const Point2D& p, GetPoint getPoint)
{
    const Point2D leftPoint = getPoint(0);
    const Point2D rightPoint = getPoint(3.141592653589793);
    const Point2D center{(rightPoint.x + leftPoint.x) / 2, (rightPoint.y + leftPoint.y) / 2};
    const double radius = (leftPoint - center).length();
    return std::fabs(distance(p, center) - radius);
}

// The exact readings, out of line so that the common case below stays a short leaf: the
// type_info objects may differ for one type across shared objects, and a host's subclass
// takes the virtual call.
[[gnu::noinline]] double lineDistanceChecked(const Point2D& p, const Line2D& line)
{
    if (typeid(line) == typeid(Line2D)) {
        return lineDistance(p, DirectPoint<Line2D>{line});
    }
    return lineDistance(p, VirtualPoint{line});
}

[[gnu::noinline]] double circleDistanceChecked(const Point2D& p, const Circle2D& circle)
{
    if (typeid(circle) == typeid(Circle2D)) {
        return circleDistance(p, DirectPoint<Circle2D>{circle});
    }
    return circleDistance(p, VirtualPoint{circle});
}

// Squares of doubles in [2^-450, 2^450] neither overflow nor leave the normal range, so a sum
// of two squares is within a few units of 2^-53 of its exact value. The margin of 2^-40 is
// far wider than that and than the error of hypot (within an ulp), so a squared comparison
// outside the margin gives the answer of the exact one.
constexpr double squaredLow = 0x1p-900;
constexpr double squaredHigh = 0x1p900;
constexpr double below = 1 - 0x1p-40;
constexpr double above = 1 + 0x1p-40;

bool inSquaredRange(double v)
{
    return (v >= squaredLow) & (v <= squaredHigh);
}

// distance(p, c) <= r, that is hypot(p.x - c.x, p.y - c.y) <= r, deciding by the squares
// where they clear the margin and calling hypot only near the boundary or out of range
// (NaN, infinities, zero, huge or tiny values).
bool withinDistance(const Point2D& p, const Point2D& c, double r)
{
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    const double squared = dx * dx + dy * dy;
    const double radiusSquared = r * r;
    const bool inRange = inSquaredRange(squared) && r > 0 && inSquaredRange(radiusSquared);
    const bool inside = squared < radiusSquared * below;
    const bool outside = squared > radiusSquared * above;
    if (inRange & (inside | outside)) {
        return inside;
    }
    return std::hypot(dx, dy) <= r;
}

} // namespace

double distance(const Point2D& p, const Line2D& line)
{
    // The very type_info object of Line2D: certainly a plain line, read directly.
    if (&typeid(line) == &typeid(Line2D)) {
        return lineDistance(p, DirectPoint<Line2D>{line});
    }
    return lineDistanceChecked(p, line);
}

double distance(const Point2D& p, const Circle2D& circle)
{
    if (&typeid(circle) == &typeid(Circle2D)) {
        return circleDistance(p, DirectPoint<Circle2D>{circle});
    }
    return circleDistanceChecked(p, circle);
}

bool segmentIntersectsCircle(const Point2D& a, const Point2D& b, const Point2D& c, double r)
{
    const Vector2D directionSegment = b - a;
    const Vector2D directionToCenter = c - a;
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
    const double d = std::fabs(directionSegment.pseudoCrossProduct(directionToCenter)) /
                     std::sqrt(squaredLength);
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
        const double area = width * height;
        totalArea = totalArea + area;
        weightedX = weightedX + center.x * area;
        weightedY = weightedY + center.y * area;
    }
    if (doubleEQ(totalArea, 0, EPSILON)) {
        throw std::invalid_argument("Empty Vector");
    }
    return Point2D{weightedX / totalArea, weightedY / totalArea};
}
