// SPDX-License-Identifier: MIT
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include "support/curve_test_support.h"
#include "support/test_helpers.h"

#include "elementary/correctly_rounded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

using test_helpers::CircleState;
using test_helpers::runtime;

namespace {

// Checks Circle2D from construction through sampling, moving, scaling, transforming, comparing and
// copying. Most tests build a circle of radius 2 or 3, change it in place, then compare centre and
// signed radius with a CircleState or sample it through getPoint. The constructor drops the
// radius's sign, but scale and transform can make it negative, and several later tests rest on
// that difference. Bit comparisons are used where the rounding is fixed, and the == operators
// where results may differ in the last places.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

} // namespace

// No default; copyable, and moves that cannot throw.
static_assert(!std::is_default_constructible_v<Circle2D>);
static_assert(std::has_virtual_destructor_v<Circle2D>);
// The trait also accepts a copy that cannot throw, so it promises nothing about a moved-from
// circle being emptied.
static_assert(std::is_nothrow_move_constructible_v<Circle2D>);
static_assert(std::is_nothrow_move_assignable_v<Circle2D>);
static_assert(std::is_copy_constructible_v<Circle2D> && std::is_copy_assignable_v<Circle2D>);

TEST(Circle2D, ConstructorStoresTheAbsoluteRadius)
{
    const Circle2D circle(Point2D{1, 2}, -3);

    EXPECT_CIRCLE_STATE((CircleState{{1, 2}, 3}), circle);
    EXPECT_SAME_POINT_BITS((Point2D{4, 2}), circle.getPoint(0));
    // Only == fits here: the cosine of kHalfPi is about 6.1e-17, and 1 + 3 * 6.1e-17 rounds to the
    // double just above 1.
    EXPECT_TRUE(circle.getPoint(kHalfPi) == (Point2D{1, 5}));
    EXPECT_TRUE(circle.getPoint(kPi) == (Point2D{-2, 2}));
}

// getPoint is centre + radius * (cos t, sin t) with the library's own sine and cosine, at
// the angles 0 and pi that the circle distance reads as everywhere else: the exact bits,
// signed zeros included (sin(-0) is -0, which turns a -0 centre's sum negative).
TEST(Circle2D, GetPointIsTheCentrePlusTheRadiusTimesCosineAndSine)
{
    // The doubles on either side of kPi would show a result meant for pi alone being returned for
    // its neighbours too.
    const double belowPi = std::nextafter(kPi, 0.0);
    const double abovePi = std::nextafter(kPi, 4.0);
    for (const Point2D center :
         {Point2D{0.1, -3.7}, Point2D{-0.0, -0.0}, Point2D{1e300, -1e-300}}) {
        // The smallest subnormal makes radius * cosine round to zero or to a whole subnormal step,
        // while 1e308 beside a centre of 1e300 still keeps the sum finite.
        for (const double radius : {2.3, 0x1p-1074, 1e308}) {
            const Circle2D circle(center, radius);
            for (const double t : {0.0, -0.0, kPi, -kPi, belowPi, abovePi, kHalfPi, 1.0}) {
                SCOPED_TRACE(testing::Message() << center << " r " << radius << " t " << t);
                double sine = 0;
                double cosine = 0;
                norvex_elementary::sinCos(runtime(t), sine, cosine);
                EXPECT_SAME_POINT_BITS(
                    (Point2D{center.x + radius * cosine, center.y + radius * sine}),
                    circle.getPoint(runtime(t)));
            }
        }
    }
    // The two angles the distance reads, spelled out.
    double sine = 0;
    double cosine = 0;
    norvex_elementary::sinCos(runtime(kPi), sine, cosine);
    // kPi lies about 1.2e-16 below pi, so its sine is that gap and not zero. A circle of radius 2
    // around the origin therefore has its point at kPi slightly above the x axis.
    EXPECT_EQ(0x1.1a62633145c07p-53, sine);
    EXPECT_EQ(-1.0, cosine);
}

TEST(Circle2D, ZeroRadiusIsAccepted)
{
    const Circle2D circle(Point2D{0, 0}, 0);
    for (const double t : {0.0, 1.0, kHalfPi, kPi, -2.5}) {
        SCOPED_TRACE(t);
        // Where the cosine is negative the product is -0.0, but 0.0 + -0.0 is +0.0, so the
        // centre's bits come back at each of these angles.
        EXPECT_SAME_POINT_BITS((Point2D{0, 0}), circle.getPoint(t));
    }
    // -0.0 is stored as +0.0: against a -0.0 centre, +0.0 * cos(0) turns the sum positive.
    const Circle2D negativeZero(Point2D{-0.0, -0.0}, -0.0);
    EXPECT_FALSE(std::signbit(negativeZero.getPoint(0).x));
}

TEST(Circle2D, ConstructorNeverThrows)
{
    // A caller gets no error for a NaN or infinite radius. The circle is built, and the equality
    // test below shows that it does not even equal its twin.
    for (const double radius : {kNaN, kInf, -kInf, -1e308}) {
        SCOPED_TRACE(radius);
        EXPECT_NO_THROW(static_cast<void>(Circle2D(Point2D{1, 2}, radius)));
    }
}

TEST(Circle2D, MoveTranslatesTheCentreOnly)
{
    Circle2D circle(Point2D{1, 1}, 2);
    circle.move(Vector2D{2, 3});
    EXPECT_CIRCLE_STATE((CircleState{{3, 4}, 2}), circle);
}

// The centre stays at (1, 1) here, whereas transform with a scaling matrix moves it too:
// Matrix3::scale(3, 1) takes it to (3, 1).
TEST(Circle2D, ScaleMultipliesTheRadiusBySxOnly)
{
    struct Case {
        const char* name;
        double sx;
        double sy;
        double radius;
    };
    const Case cases[] = {
        {"enlarge", 2, 5, 4},
        {"sy alone", 1, 7, 2},
        {"mirror", -1, 1, -2},
        {"collapse", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh circle for each case, since scale works in place and one case's radius would
        // otherwise feed the next.
        Circle2D circle(Point2D{1, 1}, 2);
        circle.scale(c.sx, c.sy);
        EXPECT_CIRCLE_STATE((CircleState{{1, 1}, c.radius}), circle);
    }
}

TEST(Circle2D, NegativeRadiusSamplesTheOppositePoint)
{
    Circle2D mirrored(Point2D{1, 1}, 2);
    mirrored.scale(-1, 1);

    // With radius -2 the point at t = 0 is 1 + -2 * 1 = -1, on the left of the centre.
    EXPECT_SAME_POINT_BITS((Point2D{-1, 1}), mirrored.getPoint(0));
    const Circle2D original(Point2D{1, 1}, 2);
    for (const double t : {0.0, 1.0, -2.5}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(mirrored.getPoint(t) == original.getPoint(t + kPi));
    }
    // Both circles cover the same points, yet they are unequal because the radii compared are -2
    // and 2, signs included.
    test_helpers::expectEqualBothWays(mirrored, original, false);
}

// Without a rotation part (m10 == 0) the radius follows m00 alone, sign included: every matrix
// that move and scale use is of this kind.
TEST(Circle2D, TransformWithoutRotationMultipliesTheRadiusByM00)
{
    struct Case {
        const char* name;
        Matrix3 m;
        CircleState expected;
    };
    // Matrix arguments run row by row. For the shear the centre's x is 2 * 1 + 5 * 1 + 0 = 7,
    // while the radius is 2 * m00 = 4 and ignores the 5.
    const Case cases[] = {
        {"translation", Matrix3::translate(Vector2D{5, 0}), {{6, 1}, 2}},
        {"scale along x", Matrix3::scale(3, 1), {{3, 1}, 6}},
        {"scale along y leaves the radius", Matrix3::scale(1, 3), {{1, 3}, 2}},
        {"mirror", Matrix3::scale(-1, 1), {{-1, 1}, -2}},
        {"collapse", Matrix3::scale(0, 1), {{0, 1}, 0}},
        {"shear: m01 does not enter", Matrix3(2, 5, 0, 0, 1, 0), {{7, 1}, 4}},
        {"m10 = -0.0 counts as no rotation", Matrix3(-1, 0, 0, -0.0, 1, 0), {{-1, 1}, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Circle2D circle(Point2D{1, 1}, 2);
        circle.transform(c.m);
        EXPECT_CIRCLE_STATE(c.expected, circle);
    }
}

// With a rotation part the radius is scaled by the length of the image of the x axis, with the
// sign of m00, so a quarter turn keeps it instead of shrinking it to 2 * cos(pi / 2).
TEST(Circle2D, TransformWithRotationMultipliesTheRadiusBySignedLengthOfTheXAxisImage)
{
    struct Case {
        const char* name;
        Matrix3 m;
        double radius;
    };
    // The x axis image is (m00, m10). For (-3, 4) its length 5 takes the minus of m00, giving 2 *
    // -5 = -10. The sign bit decides even at zero, so m00 = 0 keeps the radius at 2 and m00 = -0.0
    // turns it into -2.
    const Case cases[] = {
        {"quarter turn", Matrix3::rotate(runtime(kHalfPi)), 2},
        {"half turn negates", Matrix3::rotate(runtime(kPi)), -2},
        {"exact quarter turn", Matrix3(0, -1, 0, 1, 0, 0), 2},
        {"m00 = -0.0 negates", Matrix3(-0.0, -1, 0, 1, -0.0, 0), -2},
        {"(-3, 4) has length 5", Matrix3(-3, 0, 0, 4, 1, 0), -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Circle2D circle(Point2D{1, 1}, 2);
        circle.transform(c.m);
        EXPECT_CIRCLE_STATE((CircleState{Point2D{1, 1} * c.m, c.radius}), circle);
    }
}

TEST(Circle2D, TransformWithRotationAgreesBitForBitWithHypotOfTheFirstColumn)
{
    for (const double angle : {0.5, -2.0, 1e-300, 4.0, -kHalfPi}) {
        for (const double factor : {1.0, 3.0, -0.75}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << ", factor " << factor);
            const Matrix3 m = Matrix3::rotate(angle) * factor;
            // A zero m10 would select the rule for matrices without rotation and leave hypot
            // untested. Even the angle 1e-300 has a non-zero sine and passes.
            ASSERT_NE(m.m10, 0);
            const double expectedRadius =
                2 * std::copysign(norvex_elementary::hypot(runtime(m.m00), runtime(m.m10)), m.m00);

            Circle2D circle(Point2D{1, 1}, 2);
            circle.transform(m);
            EXPECT_CIRCLE_STATE((CircleState{Point2D{1, 1} * m, expectedRadius}), circle);
        }
    }
}

TEST(Circle2D, EqualityComparesCentreAndRadiusWithinEpsilon)
{
    struct Case {
        const char* name;
        Circle2D a;
        Circle2D b;
        bool equal;
    };
    // The tolerance is strict, so a gap of exactly 1e-9 is unequal. Those cases start from 0
    // because 1 + 1e-9 would round and blur the gap. Infinite radii fail because inf - inf is NaN,
    // which is below no tolerance.
    const Case cases[] = {
        {"radius 5e-10 larger", {{0, 0}, 1}, {{0, 0}, 1 + 5e-10}, true},
        {"radius 2e-9 larger", {{0, 0}, 1}, {{0, 0}, 1 + 2e-9}, false},
        {"radius 9e-10 apart", {{0, 0}, 0}, {{0, 0}, 9e-10}, true},
        {"radius exactly EPSILON apart", {{0, 0}, 0}, {{0, 0}, 1e-9}, false},
        {"centre 9e-10 away", {{0, 0}, 1}, {{0, -9e-10}, 1}, true},
        {"centre exactly EPSILON away", {{0, 0}, 1}, {{1e-9, 0}, 1}, false},
        {"NaN radius", {{0, 0}, kNaN}, {{0, 0}, kNaN}, false},
        {"infinite radius", {{0, 0}, kInf}, {{0, 0}, kInf}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_helpers::expectEqualBothWays(c.a, c.b, c.equal);
    }
}

TEST(Circle2D, CopiesAndMovesAreMemberwiseAndLeaveTheSource)
{
    const CircleState state{{1, 2}, 3};
    Circle2D source(Point2D{1, 2}, 3);

    const Circle2D copied(source);
    EXPECT_CIRCLE_STATE(state, copied);
    Circle2D moved(std::move(source));
    EXPECT_CIRCLE_STATE(state, moved);
    EXPECT_CIRCLE_STATE(state, source); // NOLINT(bugprone-use-after-move): a move copies

    // The targets start with another centre and radius, so an assignment that left any of them
    // unchanged would fail the check.
    Circle2D copyAssigned(Point2D{9, 9}, 1);
    copyAssigned = copied;
    EXPECT_CIRCLE_STATE(state, copyAssigned);
    Circle2D moveAssigned(Point2D{9, 9}, 1);
    moveAssigned = std::move(moved);
    EXPECT_CIRCLE_STATE(state, moveAssigned);
    EXPECT_CIRCLE_STATE(state, moved); // NOLINT(bugprone-use-after-move)
}
