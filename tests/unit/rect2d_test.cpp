// SPDX-License-Identifier: MIT
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>

#include "support/midpoint_cases.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <type_traits>
#include <utility>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kDenormMin = std::numeric_limits<double>::denorm_min();

// intersects is symmetric, so every expectation is checked in both argument orders.
void expectIntersects(const Rect2D& a, const Rect2D& b, bool expected)
{
    // Both checks are non-fatal, so the second order is still tried when the first fails, and the
    // message tells which order gave the wrong answer.
    EXPECT_EQ(a.intersects(b), expected) << "a.intersects(b)";
    EXPECT_EQ(b.intersects(a), expected) << "b.intersects(a)";
}

// The documented comparisons, written from the accessors with && and ||: the library
// combines them with & and |, which must answer alike for every input, NaN included.
bool referenceInside(const Point2D& p, const Rect2D& r)
{
    // Each comparison includes equality, so border points count as inside. A NaN on either side
    // makes its comparison false and with it the whole result.
    return p.x >= r.left() && r.top() >= p.y && r.right() >= p.x && p.y >= r.bottom();
}

bool referenceIntersects(const Rect2D& a, const Rect2D& b)
{
    // This is written as "not separated" on purpose. A NaN edge makes a >= test false, so it can
    // never separate the rectangles; rewriting it as b.left() < a.right() && ... would turn the
    // NaN answers around. Equality counts as separated, so touching edges do not intersect.
    return !(b.left() >= a.right() || a.left() >= b.right() || a.bottom() >= b.top() ||
             b.bottom() >= a.top());
}

bool referenceContains(const Rect2D& outer, const Rect2D& inner)
{
    // Unlike the intersection test, this one needs four comparisons to be true, so a single NaN
    // edge in either rectangle gives false.
    return inner.left() >= outer.left() && outer.top() >= inner.top() &&
           outer.right() >= inner.right() && inner.bottom() >= outer.bottom();
}

} // namespace

TEST(Rect2D, IsAPlainValue)
{
    EXPECT_TRUE(std::is_trivially_copyable_v<Rect2D>);
    // Without a default constructor, a rectangle that is to be assigned later must start from
    // explicit corners, as the assignment test does with two zero points.
    EXPECT_FALSE(std::is_default_constructible_v<Rect2D>);
    EXPECT_TRUE((std::is_constructible_v<Rect2D, const Point2D&, const Point2D&>));
    EXPECT_TRUE(std::is_nothrow_copy_constructible_v<Rect2D>);
    EXPECT_TRUE(std::is_nothrow_move_assignable_v<Rect2D>);
    EXPECT_FALSE(std::is_polymorphic_v<Rect2D>);
    // The object has room for exactly two points, so the remaining corners, the edges and the
    // center must come from those two.
    EXPECT_EQ(sizeof(Rect2D), 2 * sizeof(Point2D));
}

TEST(Rect2D, CornersInAnyOrderGiveOneRectangle)
{
    struct Case {
        const char* name;
        Point2D first;
        Point2D second;
    };
    // These are the four ways to name the same rectangle by a diagonal. The last two need x and y
    // ordered independently: swapping whole points would not be enough.
    const Case cases[] = {
        {"bottom-left then top-right", {0, 0}, {10, 5}},
        {"top-right then bottom-left", {10, 5}, {0, 0}},
        {"bottom-right then top-left", {10, 0}, {0, 5}},
        {"top-left then bottom-right", {0, 5}, {10, 0}},
    };
    const Rect2D reference(Point2D{0, 0}, Point2D{10, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect2D r(c.first, c.second);
        // The extra parentheses keep the comma inside the braces from splitting the macro argument
        // in two.
        EXPECT_SAME_POINT_BITS((Point2D{0, 5}), r.topLeft());
        EXPECT_SAME_POINT_BITS((Point2D{10, 5}), r.topRight());
        EXPECT_SAME_POINT_BITS((Point2D{0, 0}), r.bottomLeft());
        EXPECT_SAME_POINT_BITS((Point2D{10, 0}), r.bottomRight());
        EXPECT_SAME_BITS(0.0, r.left());
        EXPECT_SAME_BITS(10.0, r.right());
        EXPECT_SAME_BITS(5.0, r.top());
        EXPECT_SAME_BITS(0.0, r.bottom());
        // The center is halfway along each axis: (0 + 10) / 2 = 5 and (0 + 5) / 2 = 2.5.
        EXPECT_SAME_POINT_BITS((Point2D{5, 2.5}), r.center());
        EXPECT_TRUE(r == reference);
        EXPECT_FALSE(r != reference);
    }
}

TEST(Rect2D, AccessorsReadTheOrderedCorners)
{
    // The corners arrive as bottom-right, then top-left. Ordering each axis gives left =
    // min(2.125, -3.5) = -3.5 and top = max(-1.5, 7.25) = 7.25. The four edge values differ, so an
    // accessor that reads the wrong edge cannot pass by chance.
    const Rect2D r(Point2D{2.125, -1.5}, Point2D{-3.5, 7.25});
    EXPECT_SAME_BITS(-3.5, r.left());
    EXPECT_SAME_BITS(2.125, r.right());
    EXPECT_SAME_BITS(7.25, r.top());
    EXPECT_SAME_BITS(-1.5, r.bottom());
    EXPECT_SAME_POINT_BITS((Point2D{-3.5, 7.25}), r.topLeft());
    EXPECT_SAME_POINT_BITS((Point2D{2.125, 7.25}), r.topRight());
    EXPECT_SAME_POINT_BITS((Point2D{-3.5, -1.5}), r.bottomLeft());
    EXPECT_SAME_POINT_BITS((Point2D{2.125, -1.5}), r.bottomRight());
}

TEST(Rect2D, EqualCornersGiveAPointRectangle)
{
    const Rect2D r(Point2D{3, 4}, Point2D{3, 4});
    const Point2D p{3, 4};
    EXPECT_SAME_POINT_BITS(p, r.topLeft());
    EXPECT_SAME_POINT_BITS(p, r.topRight());
    EXPECT_SAME_POINT_BITS(p, r.bottomLeft());
    EXPECT_SAME_POINT_BITS(p, r.bottomRight());
    EXPECT_SAME_POINT_BITS(p, r.center());
    // Containment is inclusive, so the only point of the rectangle lies inside it, and the
    // rectangle contains itself.
    EXPECT_TRUE(r.contains(p));
    EXPECT_TRUE(pointInBox(p, r));
    EXPECT_TRUE(r.contains(r));
    // Intersection is strict: left >= right holds as 3 >= 3, so a rectangle without area does not
    // intersect even itself.
    EXPECT_FALSE(r.intersects(r));
}

TEST(Rect2D, TiedZerosKeepTheFirstCornersZero)
{
    // min and max return the first argument unless the second is strictly beyond it, and
    // +0 and -0 compare equal.
    const Rect2D plusFirst(Point2D{0.0, -0.0}, Point2D{-0.0, 0.0});
    // On x the first corner has +0, so both left and right take +0; on y it has -0, so both top
    // and bottom take -0. The sign bit is read because == cannot tell the two zeros apart.
    EXPECT_FALSE(std::signbit(plusFirst.left()));
    EXPECT_FALSE(std::signbit(plusFirst.right()));
    EXPECT_TRUE(std::signbit(plusFirst.top()));
    EXPECT_TRUE(std::signbit(plusFirst.bottom()));

    const Rect2D minusFirst(Point2D{-0.0, 0.0}, Point2D{0.0, -0.0});
    EXPECT_TRUE(std::signbit(minusFirst.left()));
    EXPECT_TRUE(std::signbit(minusFirst.right()));
    EXPECT_FALSE(std::signbit(minusFirst.top()));
    EXPECT_FALSE(std::signbit(minusFirst.bottom()));
}

TEST(Rect2D, NaNInTheFirstCornerMakesTheWholeAxisNaN)
{
    // With NaN first, the test whether 1 lies beyond it is false for both min and max, so NaN is
    // kept on both sides. The axes are ordered separately, so y still comes out as 0 to 1.
    const Rect2D xNaN(Point2D{kNaN, 0}, Point2D{1, 1});
    EXPECT_TRUE(std::isnan(xNaN.left()));
    EXPECT_TRUE(std::isnan(xNaN.right()));
    EXPECT_SAME_BITS(1.0, xNaN.top());
    EXPECT_SAME_BITS(0.0, xNaN.bottom());

    const Rect2D yNaN(Point2D{0, kNaN}, Point2D{1, 1});
    EXPECT_SAME_BITS(0.0, yNaN.left());
    EXPECT_SAME_BITS(1.0, yNaN.right());
    EXPECT_TRUE(std::isnan(yNaN.top()));
    EXPECT_TRUE(std::isnan(yNaN.bottom()));
}

TEST(Rect2D, NaNOnlyInTheSecondCornerCollapsesTheAxisOntoTheFirst)
{
    // Here the first argument is 1, and NaN is neither below nor above it, so min and max both
    // keep 1. The NaN vanishes and x becomes a zero-width span at 1. Passing the same corners in
    // the other order would give NaN on both sides instead.
    const Rect2D xNaN(Point2D{1, 1}, Point2D{kNaN, 0});
    EXPECT_SAME_BITS(1.0, xNaN.left());
    EXPECT_SAME_BITS(1.0, xNaN.right());
    EXPECT_SAME_BITS(1.0, xNaN.top());
    EXPECT_SAME_BITS(0.0, xNaN.bottom());

    const Rect2D yNaN(Point2D{1, 1}, Point2D{0, kNaN});
    EXPECT_SAME_BITS(0.0, yNaN.left());
    EXPECT_SAME_BITS(1.0, yNaN.right());
    EXPECT_SAME_BITS(1.0, yNaN.top());
    EXPECT_SAME_BITS(1.0, yNaN.bottom());
}

TEST(Rect2D, NaNAxisContainsNothingYetIntersectsWhereTheOtherAxisOverlaps)
{
    const Rect2D r(Point2D{kNaN, 0}, Point2D{1, 1});
    // Its x range of 5 to 6 is far from the finite corner at 1, but the NaN x axis cannot separate
    // the two. Only y decides: 0.2 to 0.8 overlaps 0 to 1, while the 2 to 3 of the next rectangle
    // does not.
    const Rect2D inside(Point2D{5, 0.2}, Point2D{6, 0.8});
    expectIntersects(r, inside, true);
    expectIntersects(r, Rect2D(Point2D{5, 2}, Point2D{6, 3}), false);
    EXPECT_FALSE(r.contains(inside));
    // Even self-containment fails, because NaN >= NaN is false.
    EXPECT_FALSE(r.contains(r));
    EXPECT_FALSE(inside.contains(r));
    EXPECT_FALSE(r.contains(Point2D{0.5, 0.5}));
    EXPECT_FALSE(pointInBox(Point2D{0.5, 0.5}, r));
}

TEST(Rect2D, IntersectsIsStrictAndSymmetric)
{
    struct Case {
        const char* name;
        Rect2D a;
        Rect2D b;
        bool expected;
    };
    const Rect2D unit(Point2D{0, 0}, Point2D{1, 1});
    // Touching edges separate: for the shared vertical edge, b.left() >= a.right() is 1 >= 1.
    // Moving b one ulp to the left makes that false, and the rectangles intersect. A zero-width
    // rectangle intersects only when it lies strictly between the other's edges: at x = 0 it
    // crosses -1 to 1, but on a left edge at 0 the test 0 >= 0 separates it.
    const Case cases[] = {
        {"shared vertical edge", unit, Rect2D(Point2D{1, 0}, Point2D{2, 1}), false},
        {"shared horizontal edge", unit, Rect2D(Point2D{0, 1}, Point2D{1, 2}), false},
        {"shared corner", unit, Rect2D(Point2D{1, 1}, Point2D{2, 2}), false},
        {"overlap", unit, Rect2D(Point2D{0.5, 0.5}, Point2D{1.5, 1.5}), true},
        {"overlap by one ulp", unit, Rect2D(Point2D{std::nextafter(1.0, 0.0), 0}, Point2D{2, 1}),
         true},
        {"apart", unit, Rect2D(Point2D{3, 3}, Point2D{4, 4}), false},
        {"itself", unit, unit, true},
        {"one inside the other", Rect2D(Point2D{0, 0}, Point2D{10, 10}),
         Rect2D(Point2D{2, 2}, Point2D{3, 3}), true},
        {"zero width with itself", Rect2D(Point2D{0, 0}, Point2D{0, 1}),
         Rect2D(Point2D{0, 0}, Point2D{0, 1}), false},
        {"zero width across a wider one", Rect2D(Point2D{0, 0}, Point2D{0, 1}),
         Rect2D(Point2D{-1, -1}, Point2D{1, 2}), true},
        {"zero width on the left edge", Rect2D(Point2D{0, 0}, Point2D{10, 10}),
         Rect2D(Point2D{0, 0}, Point2D{0, 5}), false},
        {"cross shape", Rect2D(Point2D{-5, -1}, Point2D{5, 1}),
         Rect2D(Point2D{-1, -5}, Point2D{1, 5}), true},
        {"infinite extents", Rect2D(Point2D{-kInf, -kInf}, Point2D{kInf, kInf}), unit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectIntersects(c.a, c.b, c.expected);
    }
}

TEST(Rect2D, IntersectsIsSymmetricForSpecialValues)
{
    // With only nine values to draw from, equal edges, opposite zeros and NaN meet often, which a
    // wide random range would hardly ever produce.
    const std::array<double, 9> values = {kNaN, -kInf, -1, -0.0, 0.0, 0.5, 1, 2, kInf};
    std::mt19937_64 rng(0x5eed0001);
    std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
    const auto point = [&] { return Point2D{values[pick(rng)], values[pick(rng)]}; };
    for (int i = 0; i < 5000; ++i) {
        // The order in which the two point() arguments are evaluated is unspecified, so the same
        // seed may give swapped corners on another compiler. The property holds for any
        // rectangles, so the check does not depend on that order.
        const Rect2D a(point(), point());
        const Rect2D b(point(), point());
        // A printed rectangle ends its own line, so "b = " starts on a new one without a separator
        // here.
        ASSERT_EQ(a.intersects(b), b.intersects(a)) << "a = " << a << "b = " << b;
    }
}

TEST(Rect2D, ContainsRectangleIsInclusive)
{
    struct Case {
        const char* name;
        Rect2D outer;
        Rect2D inner;
        bool expected;
    };
    const Rect2D big(Point2D{0, 0}, Point2D{10, 10});
    // Each "sticks out" case breaks exactly one of the four comparisons, so a missing or reversed
    // one shows up by name: for the right side it is 10 >= 10.5. In the NaN cases the NaN is in
    // the first corner, which makes both edges of that axis NaN.
    const Case cases[] = {
        {"lower half", big, Rect2D(Point2D{0, 0}, Point2D{10, 5}), true},
        {"itself", big, big, true},
        {"zero width on the left edge", big, Rect2D(Point2D{0, 0}, Point2D{0, 5}), true},
        {"strictly inside", big, Rect2D(Point2D{1, 1}, Point2D{2, 2}), true},
        {"smaller around larger", Rect2D(Point2D{0, 0}, Point2D{5, 5}), big, false},
        {"sticks out right", big, Rect2D(Point2D{5, 5}, Point2D{10.5, 6}), false},
        {"sticks out top", big, Rect2D(Point2D{5, 5}, Point2D{6, 10.5}), false},
        {"sticks out left", big, Rect2D(Point2D{-0.5, 5}, Point2D{6, 6}), false},
        {"sticks out bottom", big, Rect2D(Point2D{5, -0.5}, Point2D{6, 6}), false},
        {"NaN inner", big, Rect2D(Point2D{kNaN, 1}, Point2D{2, 2}), false},
        {"NaN outer", Rect2D(Point2D{0, kNaN}, Point2D{10, 10}),
         Rect2D(Point2D{1, 1}, Point2D{2, 2}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outer.contains(c.inner), c.expected);
    }
}

TEST(Rect2D, ContainmentDoesNotImplyIntersection)
{
    const Rect2D big(Point2D{0, 0}, Point2D{10, 10});
    // The edge has zero width at x = 0. Containment accepts 0 >= 0 on the left, but for
    // intersection the same equality, big.left() >= edge.right(), means separated. Code must
    // therefore not use intersects as a quick rejection before contains.
    const Rect2D edge(Point2D{0, 0}, Point2D{0, 5});
    EXPECT_TRUE(big.contains(edge));
    expectIntersects(big, edge, false);
}

TEST(Rect2D, PointTestsAreInclusiveAndAgree)
{
    struct Case {
        const char* name;
        Point2D point;
        bool expected;
    };
    const Rect2D r(Point2D{0, 0}, Point2D{10, 10});
    // The border cases probe equality and the nearest double beyond it. On the left that is
    // -kDenormMin, since doubles are densest around zero. This case needs subnormals to be kept:
    // flushed to zero it would become -0, which counts as inside.
    const Case cases[] = {
        {"bottom-left corner", {0, 0}, true},
        {"top-right corner", {10, 10}, true},
        {"top edge", {5, 10}, true},
        {"right edge", {10, 3}, true},
        {"interior", {5, 5}, true},
        {"negative zero on the border", {-0.0, -0.0}, true},
        {"right of it", {11, 5}, false},
        {"below it", {5, -0.5}, false},
        {"one ulp left of it", {-kDenormMin, 5}, false},
        {"one ulp above it", {5, std::nextafter(10.0, 11.0)}, false},
        {"NaN x", {kNaN, 5}, false},
        {"NaN y", {5, kNaN}, false},
        {"both NaN", {kNaN, kNaN}, false},
        {"infinite x", {kInf, 5}, false},
        {"minus infinite y", {5, -kInf}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.contains(c.point), c.expected);
        // The free function is held to the same expected value as the member, so the two cannot
        // drift apart.
        EXPECT_EQ(pointInBox(c.point, r), c.expected);
    }
}

TEST(Rect2D, TestsAnswerAsTheirComparisonsForEveryInput)
{
    // A pool heavy on values that sit on, or just beside, the comparisons' boundaries.
    const std::array<double, 16> extremes = {kNaN,
                                             -kNaN,
                                             kInf,
                                             -kInf,
                                             0.0,
                                             -0.0,
                                             kDenormMin,
                                             -kDenormMin,
                                             DBL_MAX,
                                             -DBL_MAX,
                                             1,
                                             -1,
                                             0.5,
                                             std::nextafter(1.0, 2.0),
                                             std::nextafter(1.0, 0.0),
                                             2};
    std::mt19937_64 rng(0x5eed0002);
    std::uniform_int_distribution<std::size_t> pickExtreme(0, extremes.size() - 1);
    std::uniform_int_distribution<int> kind(0, 2);
    std::uniform_real_distribution<double> ordinary(-3, 3);
    // One draw in three is an ordinary number between -3 and 3; the other two come from the pool
    // of extremes.
    const auto value = [&] { return kind(rng) == 0 ? ordinary(rng) : extremes[pickExtreme(rng)]; };
    for (int i = 0; i < 20000; ++i) {
        const Rect2D r(Point2D{value(), value()}, Point2D{value(), value()});
        // Half of the points reuse the rectangle's own edges, so borders are hit often.
        const std::array<double, 2> xs = {r.left(), r.right()};
        const std::array<double, 2> ys = {r.bottom(), r.top()};
        // Odd rounds combine one x edge with one y edge, so the point is a corner of r. kind
        // yields 0, 1 or 2, and the remainder maps these to 0, 1 and 0, which picks the left and
        // bottom edges twice as often as the right and top ones.
        const Point2D p = i % 2 == 0 ? Point2D{value(), value()}
                                     : Point2D{xs[static_cast<std::size_t>(kind(rng) % 2)],
                                               ys[static_cast<std::size_t>(kind(rng) % 2)]};
        // The expected value comes from the edges as r reports them, after the constructor has
        // ordered them, so this test judges the comparisons and not the ordering.
        const bool expected = referenceInside(p, r);
        ASSERT_EQ(r.contains(p), expected) << "point " << p << ", rect " << r;
        ASSERT_EQ(pointInBox(p, r), expected) << "point " << p << ", rect " << r;
        // Another rectangle, with one corner on this one's border half of the time.
        const Rect2D other(p, Point2D{value(), value()});
        ASSERT_EQ(r.intersects(other), referenceIntersects(r, other)) << r << other;
        ASSERT_EQ(r.contains(other), referenceContains(r, other)) << r << other;
        // Containment is not symmetric, so both directions are checked against the reference.
        ASSERT_EQ(other.contains(r), referenceContains(other, r)) << r << other;
    }
}

TEST(Rect2D, CenterIsTheMidpointOfTheEdges)
{
    for (const midpoint_cases::Case& c : midpoint_cases::kCases) {
        SCOPED_TRACE(c.name);
        // The first corner carries the low x and the high y, so one table row feeds the x axis in
        // one order and the y axis in the other. Both must give the same midpoint.
        const Rect2D r(Point2D{c.low, c.high}, Point2D{c.high, c.low});
        EXPECT_SAME_VALUE(c.expected, r.center().x);
        EXPECT_SAME_VALUE(c.expected, r.center().y);
    }
    // NaN stays on its own axis: center().x is NaN, while y is still (0 + 1) / 2 = 0.5.
    const Rect2D nanX(Point2D{kNaN, 0}, Point2D{1, 1});
    EXPECT_TRUE(std::isnan(nanX.center().x));
    EXPECT_SAME_BITS(0.5, nanX.center().y);
}

TEST(Rect2D, EqualityIsTolerantAndStrictAtEpsilon)
{
    struct Case {
        const char* name;
        Rect2D other;
        bool expected;
    };
    const Rect2D unit(Point2D{0, 0}, Point2D{1, 1});
    // The tolerance is strict: a difference of 5e-10 passes and one of 1e-9 does not. The left and
    // bottom cases measure from 0, where the difference is exactly 1e-9; next to 1 the sum would
    // be rounded first and could fall on either side of the limit.
    const Case cases[] = {
        {"itself", unit, true},
        {"left within tolerance", Rect2D(Point2D{5e-10, 0}, Point2D{1, 1}), true},
        {"left exactly 1e-9 away", Rect2D(Point2D{1e-9, 0}, Point2D{1, 1}), false},
        {"bottom exactly 1e-9 away", Rect2D(Point2D{0, -1e-9}, Point2D{1, 1}), false},
        {"right exactly 1e-9 away", Rect2D(Point2D{0, 0}, Point2D{1e-9, 1}), false},
        {"top within tolerance", Rect2D(Point2D{0, 0}, Point2D{1, 1 + 9e-10}), true},
        {"all four within tolerance", Rect2D(Point2D{-9e-10, 9e-10}, Point2D{1 + 9e-10, 1 - 9e-10}),
         true},
        {"other corners order", Rect2D(Point2D{1, 0}, Point2D{0, 1}), true},
        {"NaN coordinate", Rect2D(Point2D{kNaN, 0}, Point2D{1, 1}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unit == c.other, c.expected);
        // A tolerant comparison has to give the same answer in both directions, and != must be its
        // exact opposite, for NaN as well.
        EXPECT_EQ(c.other == unit, c.expected);
        EXPECT_EQ(unit != c.other, !c.expected);
    }

    const Rect2D withNaN(Point2D{kNaN, 0}, Point2D{1, 1});
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    // An infinite edge is not equal to itself either, as follows from comparing differences: -inf
    // - (-inf) is NaN, which is within no tolerance. Use bit comparisons, not ==, to check
    // rectangles with infinite or NaN edges.
    const Rect2D infinite(Point2D{-kInf, 0}, Point2D{1, 1});
    EXPECT_FALSE(infinite == infinite);
}

TEST(Rect2D, AssignmentCopiesAndMoveLeavesTheSource)
{
    const Rect2D source(Point2D{1, 2}, Point2D{3, 4});
    Rect2D target(Point2D{0, 0}, Point2D{0, 0});
    Rect2D& copied = (target = source);
    EXPECT_EQ(&copied, &target);
    // Two opposite corners fix all four edges, so comparing these two covers the whole rectangle.
    EXPECT_SAME_POINT_BITS(source.topLeft(), target.topLeft());
    EXPECT_SAME_POINT_BITS(source.bottomRight(), target.bottomRight());

    Rect2D movable(Point2D{-1, -2}, Point2D{5, 6});
    Rect2D other(Point2D{0, 0}, Point2D{0, 0});
    Rect2D& moved = (other = std::move(movable));
    EXPECT_EQ(&moved, &other);
    // The corners (-1, -2) and (5, 6) give top-left (-1, 6) and bottom-right (5, -2), values that
    // differ from both constructor arguments.
    EXPECT_SAME_POINT_BITS((Point2D{-1, 6}), other.topLeft());
    // A rectangle is a plain value: moving from it copies.
    // NOLINTNEXTLINE(bugprone-use-after-move)
    EXPECT_SAME_POINT_BITS((Point2D{-1, 6}), movable.topLeft());
    EXPECT_SAME_POINT_BITS((Point2D{5, -2}), movable.bottomRight());
}
