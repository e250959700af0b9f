// The library's fast paths (point-by-point polyline passes, the two-lane bounding box, the
// direct reading of a plain Line2D or Circle2D, the squared comparisons of the segment test,
// the branch-free rectangle tests) against the plain forms written out here from the
// documented formulas, on large seeded random inputs full of NaN, infinities, signed zeros,
// subnormals and huge values. Every result must have exactly the plain form's bits (a NaN
// only has to be a NaN, see sameValue).

#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>
#include <Norvex_Math/vector2d.h>

#include "test_helpers.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using test_helpers::bitsOf;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Mostly ordinary coordinates, with one value in `specialOneIn` drawn from the awkward ones.
class Doubles {
public:
    explicit Doubles(std::uint64_t seed, unsigned specialOneIn = 8)
        : generator_(seed), specialOneIn_(specialOneIn)
    {
    }

    double next()
    {
        if (std::uniform_int_distribution<unsigned>(0, specialOneIn_ - 1)(generator_) != 0) {
            return std::uniform_real_distribution<double>(-100, 100)(generator_);
        }
        switch (std::uniform_int_distribution<int>(0, 9)(generator_)) {
        case 0:
            return nan;
        case 1:
            return inf;
        case 2:
            return -inf;
        case 3:
            return 0.0;
        case 4:
            return -0.0;
        case 5:
            return sign() * std::uniform_real_distribution<double>(1e300, DBL_MAX)(generator_);
        case 6:
            return sign() * std::uniform_real_distribution<double>(0, 1e-300)(generator_);
        case 7:
            return sign() * DBL_MAX;
        case 8:
            return sign() * std::uniform_real_distribution<double>(1e150, 1e160)(generator_);
        default:
            // Any bit pattern: subnormals, NaN payloads, every exponent.
            return test_helpers::fromBits(generator_());
        }
    }

    Point2D point()
    {
        const double x = next();
        return Point2D{x, next()};
    }

    std::size_t size(std::size_t most)
    {
        return std::uniform_int_distribution<std::size_t>(0, most)(generator_);
    }

private:
    double sign()
    {
        return std::uniform_int_distribution<int>(0, 1)(generator_) != 0 ? 1.0 : -1.0;
    }

    std::mt19937_64 generator_;
    unsigned specialOneIn_;
};

using test_helpers::sameValue;

void expectSamePoints(const std::vector<Point2D>& expected, const std::vector<Point2D>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!sameValue(expected[i].x, actual[i].x) || !sameValue(expected[i].y, actual[i].y)) {
            ADD_FAILURE() << "point " << i << ": expected " << expected[i] << ", got " << actual[i];
            return;
        }
    }
}

// ---- polyline ------------------------------------------------------------------------------

// The documented centre: strict tests from the finite extremes, then (min + max) / 2, with
// the halves added instead only where that sum overflows for finite bounds.
double plainMidpoint(double a, double b)
{
    const double mid = (a + b) / 2;
    if (std::isinf(mid) && std::isfinite(a) && std::isfinite(b)) {
        return a / 2 + b / 2;
    }
    return mid;
}

Point2D plainCenter(const std::vector<Point2D>& points)
{
    double minX = DBL_MAX;
    double minY = DBL_MAX;
    double maxX = -DBL_MAX;
    double maxY = -DBL_MAX;
    for (const Point2D& p : points) {
        if (p.x < minX) {
            minX = p.x;
        }
        if (maxX < p.x) {
            maxX = p.x;
        }
        if (p.y < minY) {
            minY = p.y;
        }
        if (maxY < p.y) {
            maxY = p.y;
        }
    }
    return Point2D{plainMidpoint(minX, maxX), plainMidpoint(minY, maxY)};
}

// One whole pass of the public point application.
void plainPass(std::vector<Point2D>& points, const Matrix3& m)
{
    for (Point2D& p : points) {
        p = p * m;
    }
}

void plainAboutCenter(std::vector<Point2D>& points, const Matrix3& m)
{
    const Point2D c = plainCenter(points);
    plainPass(points, Matrix3::translate(Vector2D{-c.x, -c.y}));
    plainPass(points, m);
    plainPass(points, Matrix3::translate(Vector2D{c.x, c.y}));
}

std::vector<Point2D> randomPolyline(Doubles& values, std::size_t n)
{
    std::vector<Point2D> points(n);
    for (Point2D& p : points) {
        p = values.point();
    }
    return points;
}

// Sizes from empty to long, so that every loop runs its head, body and tail.
std::vector<std::size_t> polylineSizes(Doubles& values)
{
    std::vector<std::size_t> sizes{0, 1, 2, 3, 10000};
    for (int i = 0; i < 400; ++i) {
        sizes.push_back(values.size(40));
    }
    return sizes;
}

TEST(FastPath, PolylineCenterHasTheBitsOfTheStrictLoop)
{
    Doubles values(0x5eed1001, 4);
    for (const std::size_t n : polylineSizes(values)) {
        const std::vector<Point2D> points = randomPolyline(values, n);
        const Point2D expected = plainCenter(points);
        const Point2D actual = BrokenLine2D(points).center();
        EXPECT_SAME_VALUE(expected.x, actual.x) << "n = " << n;
        EXPECT_SAME_VALUE(expected.y, actual.y) << "n = " << n;
    }
}

TEST(FastPath, PolylineCenterKeepsTheFirstOfEqualZeros)
{
    // The sign of a zero bound decides the sign of a zero centre: the first zero met stays.
    for (const double first : {0.0, -0.0}) {
        const double second = -first;
        const BrokenLine2D line({Point2D{first, second}, Point2D{second, first}});
        const Point2D expected = plainCenter(line.getPoints());
        EXPECT_SAME_BITS(expected.x, line.center().x);
        EXPECT_SAME_BITS(expected.y, line.center().y);
    }
}

Matrix3 randomMatrix(Doubles& values)
{
    const double m00 = values.next();
    const double m01 = values.next();
    const double m02 = values.next();
    const double m10 = values.next();
    const double m11 = values.next();
    const double m12 = values.next();
    return Matrix3(m00, m01, m02, m10, m11, m12, values.next(), values.next(), values.next());
}

TEST(FastPath, PolylineTransformHasTheBitsOfPointTimesMatrix)
{
    Doubles values(0x5eed1002);
    for (const std::size_t n : polylineSizes(values)) {
        const std::vector<Point2D> points = randomPolyline(values, n);
        const Matrix3 m = randomMatrix(values);
        std::vector<Point2D> expected = points;
        plainPass(expected, m);
        BrokenLine2D line(points);
        line.transform(m);
        expectSamePoints(expected, line.getPoints());
    }
}

TEST(FastPath, PolylineScaleHasTheBitsOfThreeWholePasses)
{
    Doubles values(0x5eed1003);
    for (const std::size_t n : polylineSizes(values)) {
        const std::vector<Point2D> points = randomPolyline(values, n);
        const double sx = values.next();
        const double sy = values.next();
        std::vector<Point2D> expected = points;
        plainAboutCenter(expected, Matrix3::scale(sx, sy));
        BrokenLine2D line(points);
        line.scale(sx, sy);
        expectSamePoints(expected, line.getPoints());
    }
}

TEST(FastPath, PolylineRotateHasTheBitsOfThreeWholePasses)
{
    Doubles values(0x5eed1004);
    for (const std::size_t n : polylineSizes(values)) {
        const std::vector<Point2D> points = randomPolyline(values, n);
        const double angle = values.next();
        std::vector<Point2D> expected = points;
        plainAboutCenter(expected, Matrix3::rotate(angle));
        BrokenLine2D line(points);
        line.rotate(angle);
        expectSamePoints(expected, line.getPoints());
    }
}

// ---- curves read through getPoint ----------------------------------------------------------

// Forwards getPoint unchanged: a different dynamic type, so the library takes the virtual
// call, and the same points, so the distances must keep every bit.
class ForwardingLine : public Line2D {
public:
    using Line2D::Line2D;
    Point2D getPoint(double t) const override
    {
        return Line2D::getPoint(t);
    }
};

class ForwardingCircle : public Circle2D {
public:
    using Circle2D::Circle2D;
    Point2D getPoint(double t) const override
    {
        return Circle2D::getPoint(t);
    }
};

// A host's own line whose getPoint differs from Line2D's, recording what it is asked.
class ShiftedLine : public Line2D {
public:
    using Line2D::Line2D;
    Point2D getPoint(double t) const override
    {
        asked.push_back(t);
        const Point2D p = Line2D::getPoint(t);
        return Point2D{p.x + 0.5, p.y - 2};
    }
    mutable std::vector<double> asked;
};

class ShiftedCircle : public Circle2D {
public:
    using Circle2D::Circle2D;
    Point2D getPoint(double t) const override
    {
        asked.push_back(t);
        const Point2D p = Circle2D::getPoint(t);
        return Point2D{p.x * 2, p.y + 1};
    }
    mutable std::vector<double> asked;
};

// distance(p, line) from the documented formula, through whatever getPoint the curve has.
double plainLineDistance(const Point2D& p, const ICurve2D& line)
{
    const Point2D at1 = line.getPoint(1);
    const Point2D at0 = line.getPoint(0);
    const double dx = at1.x - at0.x;
    const double dy = at1.y - at0.y;
    const Point2D again = line.getPoint(0);
    const double px = p.x - again.x;
    const double py = p.y - again.y;
    return std::fabs(px * dy - py * dx);
}

double plainCircleDistance(const Point2D& p, const ICurve2D& circle)
{
    const Point2D left = circle.getPoint(0);
    const Point2D right = circle.getPoint(3.141592653589793);
    const Point2D center{(right.x + left.x) / 2, (right.y + left.y) / 2};
    const double radius = Vector2D{left.x - center.x, left.y - center.y}.length();
    return std::fabs(std::hypot(p.x - center.x, p.y - center.y) - radius);
}

TEST(FastPath, LineDistanceHasTheBitsOfTheVirtualReading)
{
    Doubles values(0x5eed1005);
    int lines = 0;
    for (int i = 0; i < 3000; ++i) {
        const Point2D origin = values.point();
        const Vector2D direction{values.next(), values.next()};
        if (direction.length() < EPSILON) {
            continue; // refused by the constructor
        }
        const Line2D line(origin, direction);
        const ForwardingLine forwarding(origin, direction);
        ++lines;
        for (int j = 0; j < 20; ++j) {
            const Point2D p = values.point();
            const double expected = distance(p, static_cast<const Line2D&>(forwarding));
            EXPECT_SAME_VALUE(expected, distance(p, line));
            EXPECT_SAME_VALUE(plainLineDistance(p, line), distance(p, line));
        }
    }
    EXPECT_GT(lines, 2000);
}

TEST(FastPath, LineDistanceReadsAHostLineThroughItsOwnGetPoint)
{
    Doubles values(0x5eed1006, 1000);
    for (int i = 0; i < 200; ++i) {
        const ShiftedLine line(values.point(), Vector2D{1 + std::fabs(values.next()), 2});
        const Point2D p = values.point();
        const double expected = plainLineDistance(p, line);
        line.asked.clear();
        EXPECT_SAME_VALUE(expected, distance(p, line));
        EXPECT_EQ(line.asked, (std::vector<double>{1, 0, 0}));
    }
}

std::vector<Circle2D> randomCircles(Doubles& values, int n)
{
    std::vector<Circle2D> circles;
    for (int i = 0; i < n; ++i) {
        Circle2D circle(values.point(), values.next());
        if (i % 3 == 1) {
            circle.scale(-1, 1); // a negative radius samples the opposite points
        }
        circles.push_back(circle);
    }
    return circles;
}

TEST(FastPath, CircleDistanceHasTheBitsOfTheVirtualReading)
{
    Doubles values(0x5eed1007);
    for (const Circle2D& circle : randomCircles(values, 3000)) {
        ForwardingCircle forwarding(Point2D{}, 0);
        static_cast<Circle2D&>(forwarding) = circle;
        for (int j = 0; j < 20; ++j) {
            const Point2D p = values.point();
            const double expected = distance(p, static_cast<const Circle2D&>(forwarding));
            EXPECT_SAME_VALUE(expected, distance(p, circle));
            EXPECT_SAME_VALUE(plainCircleDistance(p, circle), distance(p, circle));
        }
    }
}

TEST(FastPath, CircleDistanceReadsAHostCircleThroughItsOwnGetPoint)
{
    Doubles values(0x5eed1008, 1000);
    for (int i = 0; i < 200; ++i) {
        const ShiftedCircle circle(values.point(), values.next());
        const Point2D p = values.point();
        const double expected = plainCircleDistance(p, circle);
        circle.asked.clear();
        EXPECT_SAME_VALUE(expected, distance(p, circle));
        EXPECT_EQ(circle.asked, (std::vector<double>{0, 3.141592653589793}));
    }
}

// ---- segment and circle --------------------------------------------------------------------

// The documented steps: a zero-length segment is its point a; a foot of the perpendicular
// beyond an end leaves the answer to that end's distance; otherwise the line's distance and
// the foot on the segment decide.
bool plainSegmentIntersectsCircle(const Point2D& a, const Point2D& b, const Point2D& c, double r)
{
    const double sx = b.x - a.x;
    const double sy = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double squaredLength = sx * sx + sy * sy;
    if (squaredLength == 0) {
        return std::hypot(a.x - c.x, a.y - c.y) <= r;
    }
    const double projection = cx * sx + cy * sy;
    if (projection < 0) {
        return std::hypot(a.x - c.x, a.y - c.y) <= r;
    }
    if (projection > squaredLength) {
        return std::hypot(b.x - c.x, b.y - c.y) <= r;
    }
    const double d = std::fabs(sx * cy - sy * cx) / std::sqrt(squaredLength);
    if (d > r) {
        return false;
    }
    return projection >= 0 && projection <= squaredLength;
}

void expectSameAnswer(const Point2D& a, const Point2D& b, const Point2D& c, double r)
{
    const bool expected = plainSegmentIntersectsCircle(a, b, c, r);
    if (segmentIntersectsCircle(a, b, c, r) != expected) {
        ADD_FAILURE() << "a " << a << " b " << b << " c " << c << " r " << r << ": expected "
                      << expected;
    }
}

TEST(FastPath, SegmentIntersectsCircleAnswersAsTheDocumentedSteps)
{
    Doubles values(0x5eed1009);
    for (int i = 0; i < 200000; ++i) {
        expectSameAnswer(values.point(), values.point(), values.point(), values.next());
    }
}

TEST(FastPath, SegmentIntersectsCircleAnswersAsTheDocumentedStepsOnTheBoundary)
{
    // Radii exactly at the distance of an end or of the line, and one ulp either side:
    // where a squared comparison could disagree with the exact one.
    Doubles values(0x5eed100a, 16);
    for (int i = 0; i < 30000; ++i) {
        const Point2D a = values.point();
        const Point2D b = values.point();
        const Point2D c = values.point();
        const double sx = b.x - a.x;
        const double sy = b.y - a.y;
        const double line =
            std::fabs(sx * (c.y - a.y) - sy * (c.x - a.x)) / std::sqrt(sx * sx + sy * sy);
        for (const double r :
             {std::hypot(a.x - c.x, a.y - c.y), std::hypot(b.x - c.x, b.y - c.y), line}) {
            for (const double nearby : {r, std::nextafter(r, -inf), std::nextafter(r, inf)}) {
                expectSameAnswer(a, b, c, nearby);
            }
        }
    }
}

TEST(FastPath, SegmentIntersectsCircleAnswersAsTheDocumentedStepsAcrossScales)
{
    // Ordinary geometry scaled by every power of two, into overflow and underflow.
    Doubles values(0x5eed100b, 1000000);
    for (int i = 0; i < 4000; ++i) {
        const Point2D a = values.point();
        const Point2D b = values.point();
        const Point2D c = values.point();
        const double r = std::fabs(values.next());
        for (int e = -1074; e <= 1023; e += 7) {
            const double s = std::ldexp(1.0, e);
            expectSameAnswer(Point2D{a.x * s, a.y * s}, Point2D{b.x * s, b.y * s},
                             Point2D{c.x * s, c.y * s}, r * s);
        }
    }
}

// ---- rectangles ----------------------------------------------------------------------------

TEST(FastPath, RectangleTestsAnswerAsTheDocumentedComparisons)
{
    Doubles values(0x5eed100c, 4);
    for (int i = 0; i < 100000; ++i) {
        const Rect2D a(values.point(), values.point());
        const Rect2D b(values.point(), values.point());
        const Point2D p = values.point();
        const bool separated = b.left() >= a.right() || a.left() >= b.right() ||
                               a.bottom() >= b.top() || b.bottom() >= a.top();
        EXPECT_EQ(!separated, a.intersects(b));
        EXPECT_EQ(b.left() >= a.left() && a.top() >= b.top() && a.right() >= b.right() &&
                      b.bottom() >= a.bottom(),
                  a.contains(b));
        const bool inside =
            p.x >= a.left() && a.top() >= p.y && a.right() >= p.x && p.y >= a.bottom();
        EXPECT_EQ(inside, a.contains(p));
        EXPECT_EQ(p.x >= a.topLeft().x && p.x <= a.bottomRight().x && p.y <= a.topLeft().y &&
                      p.y >= a.bottomRight().y,
                  pointInBox(p, a));
    }
}

} // namespace
