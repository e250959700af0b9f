#include "geometry_functions.h"

#include "circle2d.h"
#include "line2d.h"
#include "numeric_detail.h"
#include "point2d.h"
#include "rect2d.h"
#include "vector2d.h"

#include <cmath>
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
    const Point2D topLeftBox = rect.topLeft();
    const Point2D bottomRightBox = rect.bottomRight();
    return point.x >= topLeftBox.x && point.x <= bottomRightBox.x && point.y <= topLeftBox.y &&
           point.y >= bottomRightBox.y;
}

double calculateAngle(const Vector2D& a, const Vector2D& b)
{
    return std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
}

double distance(const Point2D& p, const Point2D& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

double distance(const Point2D& p, const Line2D& line)
{
    // No division by the direction's length: a line's parameter is arc length, so
    // getPoint(1) - getPoint(0) is already its unit direction.
    const Vector2D directionLine = line.getPoint(1) - line.getPoint(0);
    const Vector2D pointVector = p - line.getPoint(0);
    return std::fabs(pointVector.pseudoCrossProduct(directionLine));
}

double distance(const Point2D& p, const Circle2D& circle)
{
    const Point2D leftPoint = circle.getPoint(0);
    const Point2D rightPoint = circle.getPoint(3.141592653589793);
    const Point2D center{(rightPoint.x + leftPoint.x) / 2, (rightPoint.y + leftPoint.y) / 2};
    const double radius = (leftPoint - center).length();
    return std::fabs(distance(p, center) - radius);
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
    const double d = std::fabs(directionSegment.pseudoCrossProduct(directionToCenter)) /
                     std::sqrt(squaredLength);
    if (d > r) {
        return false;
    }
    const double projection = directionToCenter.dotProduct(directionSegment);
    if (projection >= 0 && projection <= squaredLength) {
        return true;
    }
    // The foot of the perpendicular lies beyond an end: that end is the segment's point
    // nearest to c, and a segment crossing the circle's boundary is found there.
    if (projection < 0) {
        return distance(a, c) <= r;
    }
    if (projection > squaredLength) {
        return distance(b, c) <= r;
    }
    return false;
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
