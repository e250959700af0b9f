// SPDX-License-Identifier: MIT
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>
#include <Norvex_Math/vector2d.h>

#include "support/test_helpers.h"

#include "elementary/correctly_rounded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kPi = 3.141592653589793;

// A host's subclass of Line2D or Circle2D, read by the distance queries through its own
// getPoint: the base class's point at speed * t, moved by shift (a zero shift leaves the point
// alone, signed zeros included), with every t it is asked for recorded.
template <class Curve>
class HostCurve : public Curve {
public:
    HostCurve(const Curve& base, double speed, const Vector2D& shift)
        : Curve(base), speed_(speed), shift_(shift)
    {
    }

    [[nodiscard]] Point2D getPoint(double t) const override
    {
        asked.push_back(t);
        const Point2D p = Curve::getPoint(speed_ * t);
        if (shift_.x == 0 && shift_.y == 0) {
            return p;
        }
        return Point2D{p.x + shift_.x, p.y + shift_.y};
    }

    mutable std::vector<double> asked;

private:
    double speed_;
    Vector2D shift_;
};

} // namespace

// ---------------------------------------------------------------------------------------------

TEST(DoubleEQ, IsStrictAndAbsolute)
{
    struct Case {
        const char* name;
        double a;
        double b;
        double eps;
        bool expected;
    };
    const double big = 8388608; // 2^23: from here up, neighbours lie at least 2^-29 apart.
    const Case cases[] = {
        {"difference exactly eps", 0, 1e-9, 1e-9, false},
        {"difference below eps", 0, 9e-10, 1e-9, true},
        {"equal values, zero eps", 1, 1, 0, false},
        {"1 + 1e-9 lies above 1 by more than 1e-9", 1, 1 + 1e-9, 1e-9, false},
        {"half the tolerance at 1", 1, 1 + 5e-10, 1e-9, true},
        {"negative values", -3, -3 - 5e-10, 1e-9, true},
        {"equal values", 42, 42, 1e-9, true},
        {"negative eps", 1, 1, -1, false},
        {"2^23 and the double above", big, std::nextafter(big, kInf), 1e-9, false},
        {"2^23 and the double below", big, std::nextafter(big, 0.0), 1e-9, true},
        {"1e300 and the double above", 1e300, std::nextafter(1e300, kInf), 1e-9, false},
        {"NaN first", kNaN, 0, 1e-9, false},
        {"NaN second", 0, kNaN, 1e-9, false},
        {"NaN eps", 0, 0, kNaN, false},
        {"NaN twice", kNaN, kNaN, 1e-9, false},
        {"plus infinity twice", kInf, kInf, 1e-9, false},
        {"minus infinity twice", -kInf, -kInf, 1e-9, false},
        {"opposite infinities", -kInf, kInf, 1e-9, false},
        {"infinite eps", -1e300, 1e300, kInf, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doubleEQ(c.a, c.b, c.eps), c.expected);
        EXPECT_EQ(doubleEQ(c.b, c.a, c.eps), c.expected);
    }
}

TEST(DoubleEQ, DefaultsToEpsilon)
{
    EXPECT_EQ(EPSILON, 1e-9);
    EXPECT_FALSE(doubleEQ(0, 1e-9));
    EXPECT_TRUE(doubleEQ(0, 9e-10));
}

// ---------------------------------------------------------------------------------------------

TEST(DegreesToRadians, KnownAngles)
{
    EXPECT_SAME_BITS(3.141592653589793, degreesToRadians(180));
    EXPECT_SAME_BITS(-1.5707963267948966, degreesToRadians(-90));
    EXPECT_SAME_BITS(1.5707963267948966, degreesToRadians(90));
    EXPECT_SAME_BITS(0.0, degreesToRadians(0));
    EXPECT_SAME_BITS(-0.0, degreesToRadians(-0.0));
    EXPECT_SAME_BITS(kInf, degreesToRadians(kInf));
    EXPECT_TRUE(std::isnan(degreesToRadians(kNaN)));
}

TEST(DegreesToRadians, IsOneMultiplicationByTheNearestDoubleToPiOver180)
{
    EXPECT_EQ(test_helpers::bitsOf(degreesToRadians(1)), std::uint64_t{0x3F91DF46A2529D39});
    const double constant = test_helpers::fromBits(0x3F91DF46A2529D39);

    // Times pi, then divided by 180, rounds twice and here ends one ulp lower.
    const double twoSteps = test_helpers::runtime(1000) * kPi / 180;
    EXPECT_SAME_BITS(test_helpers::runtime(1000) * constant, degreesToRadians(1000));
    EXPECT_SAME_BITS(std::nextafter(twoSteps, kInf), degreesToRadians(1000));

    std::mt19937_64 rng(0x5eed0004);
    std::uniform_real_distribution<double> degrees(-1e6, 1e6);
    for (int i = 0; i < 1000; ++i) {
        const double d = degrees(rng);
        ASSERT_EQ(test_helpers::bitsOf(d * constant), test_helpers::bitsOf(degreesToRadians(d)))
            << d;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(CalculateAngle, IsTheDifferenceOfTheDirectionAnglesUnreduced)
{
    struct Case {
        const char* name;
        Vector2D a;
        Vector2D b;
    };
    const Case cases[] = {
        {"quarter turn left", {1, 0}, {0, 1}},    {"quarter turn right", {0, 1}, {1, 0}},
        {"same direction", {2, 0}, {5, 0}},       {"lengths do not matter", {3, 0}, {0, 7}},
        {"from the zero vector", {0, 0}, {0, 1}}, {"across the negative x axis", {-1, 1}, {-1, -1}},
        {"oblique", {0.3, -2.1}, {-4.4, 0.7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        using test_helpers::runtime;
        const double expected = norvex_elementary::atan2(runtime(c.b.y), runtime(c.b.x)) -
                                norvex_elementary::atan2(runtime(c.a.y), runtime(c.a.x));
        EXPECT_SAME_BITS(expected, calculateAngle(c.a, c.b));
    }

    EXPECT_SAME_BITS(1.5707963267948966, calculateAngle({1, 0}, {0, 1}));
    EXPECT_SAME_BITS(-1.5707963267948966, calculateAngle({0, 1}, {1, 0}));
    EXPECT_SAME_BITS(0.0, calculateAngle({2, 0}, {5, 0}));
    EXPECT_SAME_BITS(1.5707963267948966, calculateAngle({0, 0}, {0, 1}));
    // 3pi/4 to -3pi/4: -3pi/2, not the shorter turn of pi/2.
    EXPECT_NEAR(calculateAngle({-1, 1}, {-1, -1}), -3 * kPi / 2, 1e-15);
    // The signed zeros of the negative x axis give the extremes of the range.
    EXPECT_SAME_BITS(-2 * kPi, calculateAngle({-1, 0.0}, {-1, -0.0}));
    EXPECT_SAME_BITS(2 * kPi, calculateAngle({-1, -0.0}, {-1, 0.0}));
    EXPECT_TRUE(std::isnan(calculateAngle({kNaN, 1}, {1, 0})));
}

// ---------------------------------------------------------------------------------------------

TEST(DistancePointPoint, IsTheHypotOfTheDifferences)
{
    struct Case {
        const char* name;
        Point2D p;
        Point2D q;
    };
    const Case cases[] = {
        {"3-4-5", {0, 0}, {3, 4}},
        {"squares would overflow", {0, 0}, {1e200, 1e200}},
        {"squares would underflow", {0, 0}, {1e-200, 1e-200}},
        {"oblique", {0.1, -0.7}, {2.3, 5.9}},
        {"same point", {1.5, 1.5}, {1.5, 1.5}},
        {"infinity beats NaN", {kInf, kNaN}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        using test_helpers::runtime;
        const double expected = norvex_elementary::hypot(runtime(c.p.x) - runtime(c.q.x),
                                                         runtime(c.p.y) - runtime(c.q.y));
        EXPECT_SAME_BITS(expected, distance(c.p, c.q));
        EXPECT_SAME_BITS(expected, distance(c.q, c.p));
    }
    EXPECT_SAME_BITS(5.0, distance(Point2D{0, 0}, Point2D{3, 4}));
    const double far = distance(Point2D{0, 0}, Point2D{1e200, 1e200});
    EXPECT_TRUE(std::isfinite(far));
    EXPECT_NEAR(far / 1e200, std::sqrt(2.0), 1e-15);
    EXPECT_GT(distance(Point2D{0, 0}, Point2D{1e-200, 1e-200}), 0);
    EXPECT_SAME_BITS(kInf, distance(Point2D{kInf, kNaN}, Point2D{0, 0}));
}

TEST(DistancePointLine, IsThePerpendicularDistanceToTheInfiniteLine)
{
    struct Case {
        const char* name;
        Point2D p;
        double expected;
    };
    const Case cases[] = {
        {"above", {3, 4}, 4},
        {"above, behind the anchor", {-10, 4}, 4},
        {"below", {2, -3}, 3},
        {"on the line", {7, 0}, 0},
    };
    const Line2D unit(Point2D{0, 0}, Vector2D{1, 0});
    const Line2D longDirection(Point2D{0, 0}, Vector2D{5, 0});
    const Line2D reversed(Point2D{100, 0}, Vector2D{-1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_SAME_BITS(c.expected, distance(c.p, unit));
        EXPECT_SAME_BITS(c.expected, distance(c.p, longDirection));
        EXPECT_SAME_BITS(c.expected, distance(c.p, reversed));
    }
    // The stored unit direction is 1/sqrt(2) rounded, and getPoint(1) - getPoint(0) rounds it
    // again: the distance comes out one ulp below sqrt(2).
    const Line2D diagonal(Point2D{1, 1}, Vector2D{1, 1});
    EXPECT_SAME_BITS(1.4142135623730949, distance(Point2D{0, 2}, diagonal));
}

TEST(DistancePointCircle, IsTheDistanceToTheCircumference)
{
    const Circle2D circle(Point2D{0, 0}, 2);
    EXPECT_SAME_BITS(3.0, distance(Point2D{5, 0}, circle));
    EXPECT_SAME_BITS(1.0, distance(Point2D{1, 0}, circle));
    EXPECT_SAME_BITS(5.0, distance(Point2D{0, -7}, circle));
    // getPoint(pi) is (-2, 2 sin(pi)), not (-2, 0): the centre is found about 1.2e-16 above
    // the origin, and the distances near it are an ulp off the exact ones.
    EXPECT_SAME_BITS(1.9999999999999998, distance(Point2D{0, 0}, circle));
    EXPECT_SAME_BITS(2.220446049250313e-16, distance(Point2D{0, 2}, circle));
}

TEST(DistancePointCircle, NegativeRadiusMeasuresAsItsAbsoluteValue)
{
    struct Case {
        const char* name;
        Point2D p;
        double expected;
    };
    const Case cases[] = {
        {"outside on x", {5, 0}, 3},
        {"inside", {1, 0}, 1},
        {"outside below", {0, -7}, 5},
        // As for the positive radius, the sampled centre lies a little off the origin.
        {"centre", {0, 0}, 1.9999999999999998},
        {"on the circle", {0, 2}, 0},
    };
    Circle2D mirrored(Point2D{0, 0}, 2);
    mirrored.scale(-1, 1);
    // The mirror really did make the radius negative: t = 0 now samples the left side.
    EXPECT_LT(mirrored.getPoint(0).x, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_SAME_BITS(c.expected, distance(c.p, mirrored));
    }
}

TEST(DistanceToACurve, ReadsAHostsCurveOnlyThroughItsGetPoint)
{
    // A line is read at 1, 0 and 0 again, in that order, and trusted to have a unit direction;
    // a circle at 0 and pi. Whatever a host's getPoint answers is what is measured.
    struct Case {
        const char* name;
        bool circle;
        double speed;
        Vector2D shift;
        Point2D p;
        double expected;
    };
    const Case cases[] = {
        {"line as it is", false, 1, {0, 0}, {3, 4}, 4},
        {"line moved up by 10, point above", false, 1, {0, 10}, {3, 4}, 6},
        {"line moved up by 10, point below", false, 1, {0, 10}, {3, -4}, 14},
        {"line at twice the arc length: no division by the length", false, 2, {0, 0}, {3, 4}, 8},
        {"circle as it is", true, 1, {0, 0}, {5, 0}, 3},
        // The same sampled centre as an unmoved circle's, about 1.2e-16 above (10, 0).
        {"circle moved right by 10, point at the centre",
         true,
         1,
         {10, 0},
         {10, 0},
         1.9999999999999998},
        {"circle moved right by 10, point outside", true, 1, {10, 0}, {15, 0}, 3},
    };
    const Line2D line(Point2D{0, 0}, Vector2D{1, 0});
    const Circle2D circle(Point2D{0, 0}, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.circle) {
            const HostCurve<Circle2D> host(circle, c.speed, c.shift);
            EXPECT_SAME_BITS(c.expected, distance(c.p, host));
            EXPECT_EQ(host.asked, (std::vector<double>{0, kPi}));
        } else {
            const HostCurve<Line2D> host(line, c.speed, c.shift);
            EXPECT_SAME_BITS(c.expected, distance(c.p, host));
            EXPECT_EQ(host.asked, (std::vector<double>{1, 0, 0}));
        }
    }
}

TEST(DistanceToACurve, APlainCurveMeasuresAsAHostsSubclassWithTheSamePoints)
{
    // A plain Line2D or Circle2D may be read without the virtual call; a host's subclass that
    // answers the same points must get the same bits, NaN, infinities and signed zeros
    // included.
    std::mt19937_64 rng(0x5eed1005);
    std::uniform_real_distribution<double> ordinary(-100, 100);
    std::uniform_int_distribution<int> kind(0, 15);
    const double extremes[] = {kNaN, kInf, -kInf, 0.0, -0.0, 1e-310, -1e300, DBL_MAX, 1e155};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(extremes) - 1);
    const auto value = [&] { return kind(rng) == 0 ? extremes[pick(rng)] : ordinary(rng); };
    for (int i = 0; i < 3000; ++i) {
        const Point2D origin{value(), value()};
        const Vector2D direction{value(), value()};
        Circle2D circle(origin, value());
        if (i % 3 == 1) {
            circle.scale(-1, 1); // a negative radius samples the opposite points
        }
        const HostCurve<Circle2D> hostCircle(circle, 1, Vector2D{0, 0});
        const bool lineExists = direction.length() >= EPSILON; // else refused when built
        for (int j = 0; j < 20; ++j) {
            const Point2D p{value(), value()};
            EXPECT_SAME_VALUE(distance(p, hostCircle), distance(p, circle));
            if (lineExists) {
                const Line2D line(origin, direction);
                const HostCurve<Line2D> hostLine(line, 1, Vector2D{0, 0});
                EXPECT_SAME_VALUE(distance(p, hostLine), distance(p, line));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST(SegmentIntersectsCircle, AnswersWhetherTheNearestPointOfTheSegmentIsWithinR)
{
    struct Case {
        const char* name;
        Point2D a;
        Point2D b;
        Point2D c;
        double r;
        bool expected;
    };
    const Point2D o{0, 0};
    const Point2D four{4, 0};
    const Case cases[] = {
        // The foot of the perpendicular lies on the segment.
        {"touching from above", o, four, {2, 1}, 1, true},
        {"just out of reach", o, four, {2, 1}, 0.9, false},
        {"centre on the segment, zero radius", o, four, {2, 0}, 0, true},
        {"centre on the segment, negative zero radius", o, four, {2, 0}, -0.0, true},
        {"foot at a", o, four, {0, 1}, 1, true},
        {"foot at b", o, four, {4, 1}, 1, true},
        {"segment inside the circle", o, four, {2, 0}, 10, true},
        {"reversed segment", four, o, {2, 1}, 1, true},
        // The foot lies beyond an end: that end decides.
        {"a inside, foot before a", o, four, {-0.5, 0}, 1, true},
        {"b inside, foot past b", o, {1, 0}, {2, 0}, 1.5, true},
        {"end exactly on the circle", o, {1, 0}, {2.5, 0}, 1.5, true},
        {"circle past b does not reach it", o, {1, 0}, {3, 0}, 1.5, false},
        {"circle before a does not reach it", o, four, {-1.5, 0}, 1.4, false},
        {"line in reach, end point not", o, four, {5, 1}, 1, false},
        {"line and end point in reach", o, four, {5, 1}, 1.5, true},
        {"far beyond an end", o, four, {100, 0}, 10, false},
        // Negative radii reach nothing.
        {"negative radius on the segment", o, four, {2, 0}, -1, false},
        {"negative radius beyond an end", o, four, {-0.5, 0}, -1, false},
        // Infinite radius reaches every finite centre.
        {"infinite radius, foot on the segment", o, four, {2, 1e300}, kInf, true},
        {"infinite radius, foot beyond an end", o, four, {-1e300, 3}, kInf, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(segmentIntersectsCircle(c.a, c.b, c.c, c.r), c.expected);
    }
}

TEST(SegmentIntersectsCircle, ZeroLengthSegmentIsThePointA)
{
    struct Case {
        const char* name;
        Point2D a;
        Point2D b;
        Point2D c;
        double r;
        bool expected;
    };
    const Point2D p{1, 1};
    const Point2D nearP{1 + 2.220446049250313e-16, 1};
    const Case cases[] = {
        {"within reach", p, p, {1, 2}, 1, true},
        {"centre on it, zero radius", p, p, p, 0, true},
        {"out of reach", p, p, {1, 2}, 0.5, false},
        {"far away", p, p, {50, -20}, 1, false},
        {"negative radius", p, p, p, -1, false},
        {"NaN radius", p, p, p, kNaN, false},
        {"infinite radius", p, p, {1e300, 0}, kInf, true},
        {"one ulp long", p, nearP, {1, 2}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(segmentIntersectsCircle(c.a, c.b, c.c, c.r), c.expected);
    }
}

TEST(SegmentIntersectsCircle, EndPointDecidesWhereTheLineDistanceRoundsOrOverflowsPastR)
{
    // Beyond an end only that end's distance counts. Here the distance from the line rounds
    // one ulp above r although a lies exactly at r, and below the cross product overflows.
    const Point2D a{7, -2};
    const Point2D c{7.0000000000132179, -4.6075456710474985};
    const double r = distance(a, c);
    EXPECT_TRUE(segmentIntersectsCircle(a, Point2D{0, -2}, c, r));
    EXPECT_FALSE(segmentIntersectsCircle(a, Point2D{0, -2}, c, std::nextafter(r, 0.0)));

    EXPECT_TRUE(segmentIntersectsCircle(Point2D{0, 0}, Point2D{2, 0}, Point2D{-1, 1e308}, 1e308));
}

namespace {

// The test as documented, in plain doubles, rounded as written: the nearest point of the
// segment within r; past an end that end's distance (hypot) decides, otherwise the line's
// distance |cross| / length, compared strictly; a segment of zero length is the point a.
bool plainSegmentTest(const Point2D& a, const Point2D& b, const Point2D& c, double r)
{
    const double sx = b.x - a.x;
    const double sy = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double lengthSquared = sx * sx + sy * sy;
    const double projection = cx * sx + cy * sy;
    if (lengthSquared == 0 || projection < 0) {
        return norvex_elementary::hypot(a.x - c.x, a.y - c.y) <= r;
    }
    if (projection > lengthSquared) {
        return norvex_elementary::hypot(b.x - c.x, b.y - c.y) <= r;
    }
    const double lineDistance = std::fabs(sx * cy - sy * cx) / std::sqrt(lengthSquared);
    return !(lineDistance > r) && projection >= 0 && projection <= lengthSquared;
}

// Whether every step of plainSegmentTest stays in the normal range: each product of non-zero
// factors between DBL_MIN and DBL_MAX, each sum finite, a non-zero line distance normal.
bool plainSegmentTestInRange(const Point2D& a, const Point2D& b, const Point2D& c)
{
    const double sx = b.x - a.x;
    const double sy = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const auto normal = [](double u, double v) {
        const double p = std::fabs(u * v);
        return (u == 0 || v == 0) || (p >= DBL_MIN && p <= DBL_MAX);
    };
    if (!(normal(sx, sx) && normal(sy, sy) && normal(cx, sx) && normal(cy, sy) && normal(sx, cy) &&
          normal(sy, cx))) {
        return false;
    }
    const double lengthSquared = sx * sx + sy * sy;
    const double cross = sx * cy - sy * cx;
    if (!(std::isfinite(lengthSquared) && std::isfinite(cx * sx + cy * sy) &&
          std::isfinite(cross))) {
        return false;
    }
    return cross == 0 || lengthSquared == 0 ||
           std::fabs(cross) / std::sqrt(lengthSquared) >= DBL_MIN;
}

bool finitePoint(const Point2D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Coordinates of every magnitude: zeros, small integers, any significand at any exponent
// (subnormals included) and, now and then, an infinity or a NaN.
double anyMagnitude(std::mt19937_64& rng)
{
    switch (rng() % 16) {
    case 0:
        return 0.0;
    case 1:
        return static_cast<double>(static_cast<int>(rng() % 9) - 4);
    case 2:
        return (rng() % 2 != 0) ? kInf : kNaN;
    default: {
        const double significand = std::uniform_real_distribution<double>(1, 2)(rng);
        const int exponent = std::uniform_int_distribution<int>(-1074, 1023)(rng);
        return std::ldexp(rng() % 2 != 0 ? significand : -significand, exponent);
    }
    }
}

Point2D scaledPoint(const Point2D& p, int exponent)
{
    return Point2D{std::ldexp(p.x, exponent), std::ldexp(p.y, exponent)};
}

// Whether v * 2^exponent is exact: normal (or zero) and finite.
bool scalesExactly(double v, int exponent)
{
    const double scaled = std::ldexp(v, exponent);
    return v == 0 || (std::fabs(scaled) >= DBL_MIN && std::fabs(scaled) <= DBL_MAX / 4);
}

} // namespace

TEST(SegmentIntersectsCircle, DecidesAtEveryMagnitude)
{
    // Where the plain squares, products or the squared length overflow or underflow, the
    // answer is still whether the nearest point of the segment lies within r: each case with
    // a radius exactly at the distance and one ulp below it.
    struct Case {
        const char* name;
        Point2D a;
        Point2D b;
        Point2D c;
        double r;
        bool expected;
    };
    const double justBelowOne = std::nextafter(1.0, 0.0);
    const Case cases[] = {
        // The squared length overflows; the nearest point (0, 0) is at distance 1.
        {"huge segment, circle off the line", {-0x1p+600, 0}, {0x1p+600, 0}, {0, 1}, 0.5, false},
        {"huge segment, touching", {-0x1p+600, 0}, {0x1p+600, 0}, {0, 1}, 1, true},
        {"huge segment, one ulp short", {-0x1p+600, 0}, {0x1p+600, 0}, {0, 1}, justBelowOne, false},
        {"huge segment, centre on it, -0 radius",
         {-0x1p+600, 0},
         {0x1p+600, 0},
         {0, 0},
         -0.0,
         true},
        {"huge segment, negative radius", {-0x1p+600, 0}, {0x1p+600, 0}, {0, 0}, -1, false},
        {"huge segment, NaN radius, foot on it", {-0x1p+600, 0}, {0x1p+600, 0}, {0, 1}, kNaN, true},
        {"huge segment, infinite radius",
         {-0x1p+600, 0},
         {0x1p+600, 0},
         {0, 0x1p+1000},
         kInf,
         true},
        // Foot at a, 2^780 away.
        {"zero radius far off the line", {0, 0}, {0, 0x1p+992}, {0x1p+780, 0}, 0, false},
        {"reaching from far off the line", {0, 0}, {0, 0x1p+992}, {0x1p+780, 0}, 0x1p+780, true},
        {"one ulp short from far off",
         {0, 0},
         {0, 0x1p+992},
         {0x1p+780, 0},
         std::nextafter(0x1p+780, 0.0),
         false},
        // Distance 2^958 / sqrt(17), about 0.97 * 2^956.
        {"sum of squares overflows",
         {0, 0},
         {0x1p+955, 0x1p+957},
         {-0x1p+955, 0x1p+957},
         0x1p+956,
         true},
        {"sum of squares overflows, short",
         {0, 0},
         {0x1p+955, 0x1p+957},
         {-0x1p+955, 0x1p+957},
         0x1.fp+955,
         false},
        // The differences themselves overflow: b - a is 1.5 * 2^1024.
        {"difference overflows, touching",
         {-0x1.8p+1023, 0},
         {0x1.8p+1023, 0},
         {0, 0x1p+1000},
         0x1p+1000,
         true},
        {"difference overflows, one ulp short",
         {-0x1.8p+1023, 0},
         {0x1.8p+1023, 0},
         {0, 0x1p+1000},
         std::nextafter(0x1p+1000, 0.0),
         false},
        // The foot lies past b, which only the exact projection shows: b's distance decides.
        {"past b, b on the circle", {0, 0}, {0x1p+1000, 0}, {0x1.8p+1000, 0}, 0x1p+999, true},
        {"past b, b one ulp out",
         {0, 0},
         {0x1p+1000, 0},
         {0x1.8p+1000, 0},
         std::nextafter(0x1p+999, 0.0),
         false},
        // The cross product underflows to 0; the distance is 2^-582.
        {"cross product underflows", {0, 0}, {0x1p-499, 0}, {0, 0x1p-582}, 0, false},
        {"cross product underflows, touching",
         {0, 0},
         {0x1p-499, 0},
         {0, 0x1p-582},
         0x1p-582,
         true},
        // The squared length underflows to 0, yet the segment is no point.
        {"tiny segment, b within reach",
         {0, 0},
         {0, -0x1p-1011},
         {0x1p-1012, -0x1p-1011},
         0x1p-1011,
         true},
        {"tiny segment, b exactly at r",
         {0, 0},
         {0, -0x1p-1011},
         {0x1p-1012, -0x1p-1011},
         0x1p-1012,
         true},
        {"tiny segment, b one ulp out",
         {0, 0},
         {0, -0x1p-1011},
         {0x1p-1012, -0x1p-1011},
         std::nextafter(0x1p-1012, 0.0),
         false},
        {"tiny segment touching", {0, 0}, {0x1p-538, 0}, {0x1p-539, 0x1p-540}, 0x1p-540, true},
        {"tiny segment, one ulp short",
         {0, 0},
         {0x1p-538, 0},
         {0x1p-539, 0x1p-540},
         std::nextafter(0x1p-540, 0.0),
         false},
        {"squared length underflows, foot at a", {0, 0}, {1e-200, 0}, {0, 1}, 1, true},
        {"squared length underflows, out of reach", {0, 0}, {1e-200, 0}, {0, 2}, 1, false},
        // Every product normal, but the line's distance, 3 * 2^-1074 / sqrt(2), is subnormal
        // and would round down onto r = 2^-1073.
        {"line distance subnormal, past r",
         {0, 0},
         {0x1p+500, 0x1p+500},
         {0, 0x1.8p-1073},
         0x1p-1073,
         false},
        {"line distance subnormal, within r",
         {0, 0},
         {0x1p+500, 0x1p+500},
         {0, 0x1.8p-1073},
         0x1.8p-1073,
         true},
        // Subnormal coordinates: (0, 0)-(4, 0) and the centre (2, 1) scaled by 2^-1060.
        {"subnormal, touching", {0, 0}, {0x1p-1058, 0}, {0x1p-1059, 0x1p-1060}, 0x1p-1060, true},
        {"subnormal, one ulp short",
         {0, 0},
         {0x1p-1058, 0},
         {0x1p-1059, 0x1p-1060},
         std::nextafter(0x1p-1060, 0.0),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(segmentIntersectsCircle(c.a, c.b, c.c, c.r), c.expected);
    }
}

TEST(SegmentIntersectsCircle, KeepsThePlainAnswerWhereThePlainArithmeticStaysInRange)
{
    // Ordinary geometry carried to a random scale, and points of unrelated magnitudes: where
    // the plain steps stay in the normal range, or an input is not finite, the answer is the
    // plain one.
    std::mt19937_64 rng(0x5eed0013);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    std::uniform_int_distribution<int> scale(-1100, 1100);
    for (int i = 0; i < 100000; ++i) {
        Point2D a;
        Point2D b;
        Point2D c;
        double r = 0;
        if (i % 2 == 0) {
            const int e = scale(rng);
            a = scaledPoint(Point2D{coordinate(rng), coordinate(rng)}, e);
            b = scaledPoint(Point2D{coordinate(rng), coordinate(rng)}, e);
            c = scaledPoint(Point2D{coordinate(rng), coordinate(rng)}, e);
            r = std::ldexp(coordinate(rng), e);
        } else {
            a = Point2D{anyMagnitude(rng), anyMagnitude(rng)};
            b = Point2D{anyMagnitude(rng), anyMagnitude(rng)};
            c = Point2D{anyMagnitude(rng), anyMagnitude(rng)};
            r = anyMagnitude(rng);
        }
        const bool finite = finitePoint(a) && finitePoint(b) && finitePoint(c);
        if (finite && !plainSegmentTestInRange(a, b, c)) {
            continue;
        }
        ASSERT_EQ(segmentIntersectsCircle(a, b, c, r), plainSegmentTest(a, b, c, r))
            << "a " << test_helpers::hex(a) << " b " << test_helpers::hex(b) << " c "
            << test_helpers::hex(c) << " r " << test_helpers::hex(r);
    }
}

TEST(SegmentIntersectsCircle, KeepsThePlainAnswerWithRadiiOnTheBoundary)
{
    // Radii exactly at the distance of an end or of the line, and one ulp either side: where
    // a comparison of squares, or any other shortcut, could disagree with the plain steps.
    std::mt19937_64 rng(0x5eed100a);
    std::uniform_real_distribution<double> ordinary(-100, 100);
    std::uniform_int_distribution<int> kind(0, 15);
    const double extremes[] = {kNaN, kInf, -kInf, 0.0, -0.0, 0x1p-200, -0x1p200};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(extremes) - 1);
    const auto value = [&] { return kind(rng) == 0 ? extremes[pick(rng)] : ordinary(rng); };
    for (int i = 0; i < 30000; ++i) {
        const Point2D a{value(), value()};
        const Point2D b{value(), value()};
        const Point2D c{value(), value()};
        if (finitePoint(a) && finitePoint(b) && finitePoint(c) &&
            !plainSegmentTestInRange(a, b, c)) {
            continue;
        }
        const double sx = b.x - a.x;
        const double sy = b.y - a.y;
        const double line =
            std::fabs(sx * (c.y - a.y) - sy * (c.x - a.x)) / std::sqrt(sx * sx + sy * sy);
        for (const double r : {distance(a, c), distance(b, c), line}) {
            for (const double nearby : {r, std::nextafter(r, -kInf), std::nextafter(r, kInf)}) {
                ASSERT_EQ(segmentIntersectsCircle(a, b, c, nearby),
                          plainSegmentTest(a, b, c, nearby))
                    << "a " << test_helpers::hex(a) << " b " << test_helpers::hex(b) << " c "
                    << test_helpers::hex(c) << " r " << test_helpers::hex(nearby);
            }
        }
    }
}

TEST(SegmentIntersectsCircle, GivesTheSameAnswerAtEveryScale)
{
    // Scaling a, b, c and r by one power of two scales every distance exactly, so the answer
    // cannot change, whether the squares overflow, underflow or neither.
    std::mt19937_64 rng(0x5eed0014);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    std::uniform_real_distribution<double> radius(0, 8);
    const int exponents[] = {-1018, -1010, -900, -600, -540, -511, -300, 0,
                             300,   511,   540,  600,  900,  1000, 1015};
    for (int i = 0; i < 4000; ++i) {
        const Point2D a{coordinate(rng), coordinate(rng)};
        const Point2D b{coordinate(rng), coordinate(rng)};
        const Point2D c{coordinate(rng), coordinate(rng)};
        const double r = radius(rng);
        const bool expected = segmentIntersectsCircle(a, b, c, r);
        for (const int e : exponents) {
            if (!(scalesExactly(a.x, e) && scalesExactly(a.y, e) && scalesExactly(b.x, e) &&
                  scalesExactly(b.y, e) && scalesExactly(c.x, e) && scalesExactly(c.y, e) &&
                  scalesExactly(r, e))) {
                continue;
            }
            ASSERT_EQ(segmentIntersectsCircle(scaledPoint(a, e), scaledPoint(b, e),
                                              scaledPoint(c, e), std::ldexp(r, e)),
                      expected)
                << "scale 2^" << e << ", a " << a << " b " << b << " c " << c << " r " << r;
        }
    }
}

TEST(SegmentIntersectsCircle, NaN)
{
    const Point2D a{0, 0};
    const Point2D b{4, 0};
    // A NaN radius fails no test on the way while the foot lies on the segment...
    EXPECT_TRUE(segmentIntersectsCircle(a, b, Point2D{2, 1}, kNaN));
    EXPECT_TRUE(segmentIntersectsCircle(a, b, Point2D{2, 1e10}, kNaN));
    // ...but an end point's distance is never within it.
    EXPECT_FALSE(segmentIntersectsCircle(a, b, Point2D{-1, 0}, kNaN));
    EXPECT_FALSE(segmentIntersectsCircle(a, b, Point2D{5, 0}, kNaN));
    // A NaN coordinate anywhere else answers false.
    EXPECT_FALSE(segmentIntersectsCircle(Point2D{kNaN, 0}, b, Point2D{2, 0}, 10));
    EXPECT_FALSE(segmentIntersectsCircle(Point2D{0, kNaN}, b, Point2D{2, 0}, 10));
    EXPECT_FALSE(segmentIntersectsCircle(a, Point2D{kNaN, 0}, Point2D{2, 0}, 10));
    EXPECT_FALSE(segmentIntersectsCircle(a, Point2D{4, kNaN}, Point2D{2, 0}, 10));
    EXPECT_FALSE(segmentIntersectsCircle(a, b, Point2D{kNaN, 0}, 10));
    EXPECT_FALSE(segmentIntersectsCircle(a, b, Point2D{2, kNaN}, 10));
    EXPECT_FALSE(segmentIntersectsCircle(Point2D{kNaN, 0}, Point2D{kNaN, 0}, a, 10));
}

TEST(SegmentIntersectsCircle, AgreesWithTheNearestPointAwayFromTheBoundary)
{
    std::mt19937_64 rng(0x5eed0005);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    std::uniform_real_distribution<double> radius(0, 8);
    for (int i = 0; i < 20000; ++i) {
        const Point2D a{coordinate(rng), coordinate(rng)};
        const Point2D b{coordinate(rng), coordinate(rng)};
        const Point2D c{coordinate(rng), coordinate(rng)};
        const double r = radius(rng);
        const Vector2D ab = b - a;
        const double t = std::clamp((c - a).dotProduct(ab) / ab.dotProduct(ab), 0.0, 1.0);
        const Point2D nearest = a + ab * t;
        const double gap = distance(nearest, c);
        if (std::fabs(gap - r) < 1e-9) {
            continue;
        }
        ASSERT_EQ(segmentIntersectsCircle(a, b, c, r), gap <= r)
            << "a " << a << " b " << b << " c " << c << " r " << r;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(CalculateCompositeCenter, RefusesAZeroTotalArea)
{
    struct Case {
        const char* name;
        std::vector<Rect2D> rects;
    };
    const std::vector<Case> cases = {
        {"no rectangles", {}},
        {"zero width and a point",
         {Rect2D(Point2D{0, 0}, Point2D{0, 5}), Rect2D(Point2D{1, 1}, Point2D{1, 1})}},
        {"area about 1e-10", {Rect2D(Point2D{0, 0}, Point2D{1e-5, 1e-5})}},
        {"area one ulp below 1e-9", {Rect2D(Point2D{0, 0}, Point2D{std::nextafter(1e-9, 0.0), 1})}},
        {"several slivers below 1e-9 in all",
         {Rect2D(Point2D{0, 0}, Point2D{3e-10, 1}), Rect2D(Point2D{5, 5}, Point2D{6, 5 + 3e-10}),
          Rect2D(Point2D{-1, -1}, Point2D{-1, 7})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rect2D> before = c.rects;
        EXPECT_THROW_MSG((void)calculateCompositeCenter(c.rects), std::invalid_argument,
                         "Empty Vector");
        ASSERT_EQ(c.rects.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_SAME_POINT_BITS(before[i].topLeft(), c.rects[i].topLeft());
            EXPECT_SAME_POINT_BITS(before[i].bottomRight(), c.rects[i].bottomRight());
        }
    }
}

TEST(CalculateCompositeCenter, AcceptsATotalAreaOfExactlyEpsilon)
{
    const Point2D center = calculateCompositeCenter({Rect2D(Point2D{0, 0}, Point2D{1e-9, 1})});
    const double area = test_helpers::runtime(1e-9) * 1;
    EXPECT_SAME_BITS(5e-10 * area / area, center.x);
    EXPECT_SAME_BITS(5e-10, center.x);
    EXPECT_SAME_BITS(0.5, center.y);
}

TEST(CalculateCompositeCenter, WeighsEachCentreByItsArea)
{
    EXPECT_SAME_POINT_BITS((Point2D{1, 1}),
                           calculateCompositeCenter({Rect2D(Point2D{0, 0}, Point2D{2, 2})}));

    const Rect2D square(Point2D{0, 0}, Point2D{2, 2});
    const Rect2D small(Point2D{2, 0}, Point2D{3, 1});
    const Point2D two = calculateCompositeCenter({square, small});
    EXPECT_SAME_BITS((1.0 * 4 + 2.5 * 1) / (4.0 + 1), two.x);
    EXPECT_SAME_BITS((1.0 * 4 + 0.5 * 1) / (4.0 + 1), two.y);
    EXPECT_SAME_BITS(1.3, two.x);
    EXPECT_SAME_BITS(0.9, two.y);

    // A rectangle listed twice weighs twice.
    const Point2D three = calculateCompositeCenter({square, square, small});
    EXPECT_SAME_BITS(10.5 / 9, three.x);
    EXPECT_SAME_BITS(8.5 / 9, three.y);
}

TEST(CalculateCompositeCenter, SumsInVectorOrder)
{
    const std::vector<Rect2D> rects = {Rect2D(Point2D{0.1, 0.2}, Point2D{0.7, 1.3}),
                                       Rect2D(Point2D{-3.3, 2.2}, Point2D{1.9, 0.05}),
                                       Rect2D(Point2D{5, -1}, Point2D{5.25, 4.4})};
    double total = 0;
    double weightedX = 0;
    double weightedY = 0;
    for (const Rect2D& r : rects) {
        const double area = std::fabs(r.right() - r.left()) * std::fabs(r.bottom() - r.top());
        total = total + area;
        weightedX = weightedX + r.center().x * area;
        weightedY = weightedY + r.center().y * area;
    }
    const Point2D center = calculateCompositeCenter(rects);
    EXPECT_SAME_BITS(weightedX / total, center.x);
    EXPECT_SAME_BITS(weightedY / total, center.y);
}

TEST(CalculateCompositeCenter, ZeroAreaRectanglesChangeNothing)
{
    const Rect2D square(Point2D{0, 0}, Point2D{2, 2});
    const Rect2D small(Point2D{2, 0}, Point2D{3, 1});
    const Rect2D line(Point2D{-5, -7}, Point2D{-5, 3});
    const Rect2D dot(Point2D{100, -100}, Point2D{100, -100});
    const Rect2D flat(Point2D{-1e300, 4}, Point2D{1e300, 4});
    const Point2D reference = calculateCompositeCenter({square, small});
    const std::vector<std::vector<Rect2D>> variants = {
        {line, square, small},
        {square, dot, small},
        {square, small, flat},
        {dot, line, square, flat, small, line},
    };
    for (const std::vector<Rect2D>& rects : variants) {
        SCOPED_TRACE(::testing::Message() << rects.size() << " rectangles");
        EXPECT_SAME_POINT_BITS(reference, calculateCompositeCenter(rects));
    }
}

// A rectangle of no area with finite corners leaves every bit of the centre as it was, on the
// plain sums and on the exactly scaled ones, wherever it stands in the vector: a centre
// coordinate of +0 stays +0 (a sum with an exact zero), and a flat rectangle whose width
// overflows does not move the others onto the scaled sums.
TEST(CalculateCompositeCenter, ZeroAreaRectanglesLeaveEveryBitOnBothPaths)
{
    struct Case {
        const char* name;
        std::vector<Rect2D> rects;
        Rect2D noArea;
        Point2D expected;
    };
    const Rect2D huge(Point2D{-0x1p+600, -0x1p+600}, Point2D{0x1p+600, 0x1p+600});
    const Rect2D centredSquare(Point2D{-1, -1}, Point2D{1, 1});
    // Its area, 9 * 2^-1082, and the weight it adds are lost below the normal range in
    // doubles but kept by the scaled sums: the two paths give different x.
    const std::vector<Rect2D> subnormalWeight{
        Rect2D(Point2D{-1, 0}, Point2D{1, 0x1p-29}),
        Rect2D(Point2D{1, 0}, Point2D{1 + 0x3p-52, 0x3p-1030})};
    const Rect2D negativeDot(Point2D{-3, -5}, Point2D{-3, -5});
    const Case cases[] = {
        {"scaled sums, y of +0, a negative zero-width rectangle",
         {Rect2D(Point2D{0x1.07fb2e25c4b4ep+512, 0x1p+2},
                 Point2D{0x1.80cb8af36affcp+703, -0x1p+2})},
         Rect2D(Point2D{0x1.15e4c83b9cc16p+0, -0x1.2e38a488fc30cp+10},
                Point2D{0x1.15e4c83b9cc16p+0, -0x1.22a06ce5676p+12}),
         {0x1.80cb8af36affcp+702, 0}},
        {"scaled sums, both coordinates +0, a point below and left", {huge}, negativeDot, {0, 0}},
        {"scaled sums, a flat rectangle of overflowing width",
         {huge},
         Rect2D(Point2D{-DBL_MAX, -7}, Point2D{DBL_MAX, -7}),
         {0, 0}},
        {"plain sums, both coordinates +0, a point below and left",
         {centredSquare},
         negativeDot,
         {0, 0}},
        {"plain sums, a negative zero-height rectangle",
         {centredSquare},
         Rect2D(Point2D{-9, -2}, Point2D{-4, -2}),
         {0, 0}},
        {"plain sums lose a weight, a flat rectangle of overflowing width",
         subnormalWeight,
         Rect2D(Point2D{-DBL_MAX, 4}, Point2D{DBL_MAX, 4}),
         {0, 0x1p-30}},
        {"plain sums lose a weight, a point", subnormalWeight, negativeDot, {0, 0x1p-30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_SAME_POINT_BITS(c.expected, calculateCompositeCenter(c.rects));
        std::vector<Rect2D> after = c.rects;
        after.push_back(c.noArea);
        EXPECT_SAME_POINT_BITS(c.expected, calculateCompositeCenter(after));
        std::vector<Rect2D> before{c.noArea};
        before.insert(before.end(), c.rects.begin(), c.rects.end());
        EXPECT_SAME_POINT_BITS(c.expected, calculateCompositeCenter(before));
    }
}

TEST(CalculateCompositeCenter, DependsOnlyOnTheRectanglesNotOnTheirCornerOrder)
{
    const Point2D a{0.3, -1.1};
    const Point2D b{2.9, 4.7};
    const Point2D c{-6, 2};
    const Point2D d{-1.5, -0.25};
    const Point2D reference = calculateCompositeCenter({Rect2D(a, b), Rect2D(c, d)});
    const std::vector<std::vector<Rect2D>> orders = {
        {Rect2D(b, a), Rect2D(d, c)},
        {Rect2D(Point2D{a.x, b.y}, Point2D{b.x, a.y}),
         Rect2D(Point2D{d.x, c.y}, Point2D{c.x, d.y})},
        {Rect2D(Point2D{b.x, a.y}, Point2D{a.x, b.y}), Rect2D(c, d)},
    };
    for (const std::vector<Rect2D>& rects : orders) {
        EXPECT_SAME_POINT_BITS(reference, calculateCompositeCenter(rects));
    }
}

TEST(CalculateCompositeCenter, ScalesWhereAnAreaAProductOrASumOverflows)
{
    struct Case {
        const char* name;
        std::vector<Rect2D> rects;
        Point2D expected;
    };
    const Rect2D square(Point2D{0, 0}, Point2D{2, 2});
    const Case cases[] = {
        // area * centre overflows: 2^800 * 2^399.
        {"area times centre",
         {Rect2D(Point2D{0, 0}, Point2D{0x1p+400, 0x1p+400})},
         {0x1p+399, 0x1p+399}},
        // The area itself overflows, and inf / inf would be NaN.
        {"area", {Rect2D(Point2D{0, 0}, Point2D{0x1p+600, 0x1p+600})}, {0x1p+599, 0x1p+599}},
        // The width overflows: DBL_MAX - -DBL_MAX.
        {"width", {Rect2D(Point2D{-DBL_MAX, 0}, Point2D{DBL_MAX, 2})}, {0, 1}},
        // A zero height times an overflowing width is no area, as with any finite width.
        {"flat rectangle of overflowing width",
         {square, Rect2D(Point2D{-DBL_MAX, 4}, Point2D{DBL_MAX, 4})},
         {1, 1}},
        // The sum of two finite products overflows.
        {"sum",
         {Rect2D(Point2D{0, 0}, Point2D{0x1p+300, 0x1.8p+723}),
          Rect2D(Point2D{0, 0}, Point2D{0x1p+300, 0x1.8p+723})},
         {0x1p+299, 0x1.8p+722}},
        // A small rectangle beside a huge one: its weight is lost in the rounding of the sums.
        {"huge beside ordinary",
         {Rect2D(Point2D{0, 0}, Point2D{0x1p+600, 0x1p+600}), square},
         {0x1p+599, 0x1p+599}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_SAME_POINT_BITS(c.expected, calculateCompositeCenter(c.rects));
    }
}

TEST(CalculateCompositeCenter, RefusesAZeroAreaOfOverflowingWidthAlone)
{
    EXPECT_THROW_MSG(
        (void)calculateCompositeCenter({Rect2D(Point2D{-DBL_MAX, 4}, Point2D{DBL_MAX, 4})}),
        std::invalid_argument, "Empty Vector");
}

TEST(CalculateCompositeCenter, ScaledByAPowerOfTwoGivesTheScaledCentre)
{
    // The plain sums in range at scale 1; at 2^k every area, product and sum is scaled
    // exactly, so the centre is the one at scale 1 times 2^k to the bit, overflow or not.
    const std::vector<std::vector<Rect2D>> sets = {
        {Rect2D(Point2D{0, 0}, Point2D{2, 2}), Rect2D(Point2D{2, 0}, Point2D{3, 1})},
        {Rect2D(Point2D{0.1, 0.2}, Point2D{0.7, 1.3}),
         Rect2D(Point2D{-3.3, 2.2}, Point2D{1.9, 0.05}),
         Rect2D(Point2D{5, -1}, Point2D{5.25, 4.4})},
        {Rect2D(Point2D{-7.5, 3}, Point2D{-1, -2.125}), Rect2D(Point2D{0, 0}, Point2D{0, 9})},
    };
    for (const std::vector<Rect2D>& rects : sets) {
        const Point2D reference = calculateCompositeCenter(rects);
        for (const int k : {100, 300, 400, 600, 1000}) {
            SCOPED_TRACE(::testing::Message() << rects.size() << " rectangles at 2^" << k);
            std::vector<Rect2D> scaled;
            for (const Rect2D& r : rects) {
                scaled.emplace_back(Point2D{std::ldexp(r.left(), k), std::ldexp(r.top(), k)},
                                    Point2D{std::ldexp(r.right(), k), std::ldexp(r.bottom(), k)});
            }
            EXPECT_SAME_POINT_BITS(
                (Point2D{std::ldexp(reference.x, k), std::ldexp(reference.y, k)}),
                calculateCompositeCenter(scaled));
        }
    }
}

TEST(CalculateCompositeCenter, KeepsThePlainBitsWhereThePlainSumsStayFinite)
{
    std::mt19937_64 rng(0x5eed0015);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    std::uniform_int_distribution<int> scale(-200, 700);
    for (int i = 0; i < 20000; ++i) {
        std::vector<Rect2D> rects;
        for (int k = static_cast<int>(rng() % 4) + 1; k > 0; --k) {
            const int e = scale(rng);
            rects.emplace_back(
                Point2D{std::ldexp(coordinate(rng), e), std::ldexp(coordinate(rng), e)},
                Point2D{std::ldexp(coordinate(rng), e), std::ldexp(coordinate(rng), e)});
        }
        double total = 0;
        double weightedX = 0;
        double weightedY = 0;
        for (const Rect2D& r : rects) {
            const double area = std::fabs(r.right() - r.left()) * std::fabs(r.bottom() - r.top());
            total = total + area;
            weightedX = weightedX + r.center().x * area;
            weightedY = weightedY + r.center().y * area;
        }
        if (!(std::isfinite(total) && std::isfinite(weightedX) && std::isfinite(weightedY)) ||
            doubleEQ(total, 0, EPSILON)) {
            continue;
        }
        const Point2D center = calculateCompositeCenter(rects);
        ASSERT_PRED_FORMAT2(test_helpers::assertSamePoint,
                            (Point2D{weightedX / total, weightedY / total}), center);
    }
}

TEST(CalculateCompositeCenter, LetsNonFiniteInputThrough)
{
    Point2D center;
    EXPECT_NO_THROW(center = calculateCompositeCenter({Rect2D(Point2D{kNaN, 0}, Point2D{1, 1}),
                                                       Rect2D(Point2D{0, 0}, Point2D{2, 2})}));
    EXPECT_TRUE(std::isnan(center.x));
    EXPECT_TRUE(std::isnan(center.y));

    EXPECT_NO_THROW(center = calculateCompositeCenter({Rect2D(Point2D{0, 0}, Point2D{kInf, 1})}));
    EXPECT_TRUE(std::isnan(center.x));
}
