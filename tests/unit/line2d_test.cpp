// SPDX-License-Identifier: MIT
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include "support/curve_test_support.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

using test_helpers::LineState;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Just below pi/2, so its cosine is a tiny positive number of about 6e-17 and not 0.
constexpr double kHalfPi = 1.5707963267948966;

} // namespace

// No default; copyable, and moves that cannot throw.
static_assert(!std::is_default_constructible_v<Line2D>);
static_assert(std::has_virtual_destructor_v<Line2D>);
// Both traits also accept an rvalue that binds to a noexcept copy, so they promise that moving
// cannot throw, not that a separate move operation exists.
static_assert(std::is_nothrow_move_constructible_v<Line2D>);
static_assert(std::is_nothrow_move_assignable_v<Line2D>);
static_assert(std::is_copy_constructible_v<Line2D> && std::is_copy_assignable_v<Line2D>);

TEST(Line2D, StoresThePointAndTheNormalizedDirection)
{
    const Line2D line(Point2D{1, 2}, Vector2D{3, 4});

    // The length of (3, 4) is 5, hence the stored (0.6, 0.8). The parameter therefore measures
    // distance: t = 5 gives (1 + 5 * 0.6, 2 + 5 * 0.8) = (4, 6), and a negative t walks the other
    // way.
    EXPECT_LINE_STATE((LineState{{1, 2}, {0.6, 0.8}}), line);
    EXPECT_SAME_POINT_BITS((Point2D{4, 6}), line.getPoint(5));
    EXPECT_SAME_POINT_BITS((Point2D{1, 2}), line.getPoint(0));
    EXPECT_SAME_POINT_BITS((Point2D{-2, -2}), line.getPoint(-5));
    // From the origin, getPoint(1) is the stored direction itself.
    EXPECT_SAME_POINT_BITS((Point2D{0.6, 0.8}), Line2D(Point2D{0, 0}, Vector2D{3, 4}).getPoint(1));
}

TEST(Line2D, DirectionLengthDoesNotMatter)
{
    for (const Vector2D& direction : {Vector2D{3, 4}, Vector2D{0.6, 0.8}, Vector2D{30, 40}}) {
        SCOPED_TRACE(test_helpers::hex(Point2D{direction.x, direction.y}));
        EXPECT_LINE_STATE((LineState{{1, 2}, {0.6, 0.8}}), Line2D(Point2D{1, 2}, direction));
    }
}

TEST(Line2D, ConstructorRefusesADirectionShorterThanEpsilon)
{
    // Lengths 0, 2e-10 and 9e-10 lie below the 1e-9 limit. The negative component shows that the
    // length is tested, not the signed coordinate.
    for (const Vector2D& direction : {Vector2D{0, 0}, Vector2D{2e-10, 0}, Vector2D{0, -9e-10}}) {
        SCOPED_TRACE(test_helpers::hex(Point2D{direction.x, direction.y}));
        EXPECT_THROW_MSG(static_cast<void>(Line2D(Point2D{1, 2}, direction)), std::invalid_argument,
                         "Cannot normalize a zero vector");
    }
    // A length of exactly EPSILON is long enough.
    EXPECT_LINE_STATE((LineState{{0, 0}, {1, 0}}), Line2D(Point2D{0, 0}, Vector2D{1e-9, 0}));
}

TEST(Line2D, GetPointPassesNaNAndInfinityThrough)
{
    const Line2D line(Point2D{1, 2}, Vector2D{3, 4});
    const Point2D atNaN = line.getPoint(kNaN);
    EXPECT_TRUE(std::isnan(atNaN.x));
    EXPECT_TRUE(std::isnan(atNaN.y));
    // Both direction components are positive, so both coordinates reach +infinity. A zero
    // component would multiply infinity by 0 and give NaN instead.
    EXPECT_SAME_POINT_BITS((Point2D{kInf, kInf}), line.getPoint(kInf));
}

TEST(Line2D, EqualityComparesStoredPointAndDirectionWithinEpsilon)
{
    struct Case {
        const char* name;
        Point2D point;
        Vector2D direction;
        bool equal;
    };
    // The reference is the x axis anchored at the origin. Covering the same points is not enough:
    // anchor and direction are compared as stored. The tolerance is strict, so 5e-10 passes and
    // exactly 1e-9 does not. For (1, 9e-10) the length rounds to 1, so normalising leaves the
    // offset in place.
    const Case cases[] = {
        {"longer direction", {0, 0}, {5, 0}, true},
        {"same points, other anchor", {1, 0}, {1, 0}, false},
        {"opposite direction", {0, 0}, {-1, 0}, false},
        {"anchor 5e-10 away", {5e-10, 0}, {1, 0}, true},
        {"anchor exactly EPSILON away", {1e-9, 0}, {1, 0}, false},
        {"direction 9e-10 off", {0, 0}, {1, 9e-10}, true},
        {"direction 2e-9 off", {0, 0}, {1, 2e-9}, false},
    };
    const Line2D reference(Point2D{0, 0}, Vector2D{1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_helpers::expectEqualBothWays(reference, Line2D(c.point, c.direction), c.equal);
    }
}

TEST(Line2D, LineWithANaNPointIsUnequalToItself)
{
    const Line2D line(Point2D{kNaN, 0}, Vector2D{1, 0});
    // The same object stands on both sides, so a shortcut on equal addresses would fail here; a
    // NaN coordinate is within no distance of itself.
    test_helpers::expectEqualBothWays(line, line, false);
}

TEST(Line2D, MoveTranslatesThePoint)
{
    Line2D line(Point2D{1, 1}, Vector2D{1, 0});
    line.move(Vector2D{2, 3});
    EXPECT_LINE_STATE((LineState{{3, 4}, {1, 0}}), line);
}

TEST(Line2D, MoveNormalizesTheDirectionAgain)
{
    // (1, 1) normalised once is not a fixed point of normalisation: the second pass changes
    // the last bit, so a move that skipped it would show.
    const Vector2D once = Vector2D{1, 1}.normalized();
    const Vector2D twice = once.normalized();
    // Guards the premise: if both passes gave the same bits, the check below could not tell
    // whether move normalises again.
    ASSERT_NE(test_helpers::bitsOf(once.x), test_helpers::bitsOf(twice.x));

    Line2D line(Point2D{0, 0}, Vector2D{1, 1});
    line.move(Vector2D{2, 3});
    EXPECT_LINE_STATE((LineState{{2, 3}, twice}), line);
}

TEST(Line2D, TransformByATranslationIsMove)
{
    const Vector2D v{0.1, -0.3};
    Line2D moved(Point2D{1, 2}, Vector2D{1, 3});
    Line2D transformed = moved;
    moved.move(v);
    transformed.transform(Matrix3::translate(v));
    // t = 0 compares the points alone. At 2^30 the direction dominates, so a difference in its
    // last bit would reach the coordinates.
    for (const double t : {0.0, 1.0, -3.5, 0x1p30}) {
        SCOPED_TRACE(t);
        EXPECT_SAME_POINT_BITS(moved.getPoint(t), transformed.getPoint(t));
    }
}

TEST(Line2D, RotateTurnsTheDirectionAboutThePoint)
{
    Line2D line(Point2D{1, 1}, Vector2D{1, 0});
    line.rotate(kHalfPi);
    EXPECT_SAME_POINT_BITS((Point2D{1, 1}), line.getPoint(0));
    // Tolerant comparison, because the turned direction has an x of about 6e-17 where the expected
    // one has 0.
    EXPECT_TRUE(line == Line2D(Point2D{1, 1}, Vector2D{0, 1}));
}

TEST(Line2D, RotateNeverThrows)
{
    // A rotation keeps the direction's length at 1; a NaN angle makes it NaN, which is not
    // refused either.
    for (const double angle : {1e300, kInf, kNaN}) {
        SCOPED_TRACE(angle);
        Line2D line(Point2D{1, 1}, Vector2D{1, 0});
        EXPECT_NO_THROW(line.rotate(angle));
    }
}

TEST(Line2D, ScaleScalesTheDirectionAboutThePoint)
{
    Line2D line(Point2D{2, 2}, Vector2D{1, 1});
    line.scale(3, 4);
    EXPECT_SAME_POINT_BITS((Point2D{2, 2}), line.getPoint(0));
    // (1, 1) is stored as about (0.707, 0.707), becomes about (2.12, 2.83) and is normalised to
    // (0.6, 0.8) up to rounding, hence the tolerant ==.
    EXPECT_TRUE(line == Line2D(Point2D{2, 2}, Vector2D{0.6, 0.8}));

    Line2D mirrored(Point2D{0, 0}, Vector2D{1, 0});
    mirrored.scale(-1, 1);
    EXPECT_LINE_STATE((LineState{{0, 0}, {-1, 0}}), mirrored);
}

TEST(Line2D, ScaleCollapsingTheDirectionThrowsAndLeavesThePointAtTheOrigin)
{
    Line2D line(Point2D{5, 7}, Vector2D{1, 0});
    EXPECT_THROW_MSG(line.scale(0, 1), std::invalid_argument, "Cannot normalize a zero vector");
    // The throw comes part-way through: the point has already been shifted to the origin for the
    // scaling and is not shifted back, while the direction keeps (1, 0) because the scaled (0, 0)
    // was refused.
    EXPECT_LINE_STATE((LineState{{0, 0}, {1, 0}}), line);
}

TEST(Line2D, TransformMapsThePointWithTranslationAndTheDirectionWithout)
{
    Line2D line(Point2D{1, 1}, Vector2D{3, 4});
    line.transform(Matrix3(2, 0, 1, 0, 3, -1));

    // The stored (0.6, 0.8) through the linear part only, normalised again.
    const double x = 2 * 0.6 + 0 * 0.8;
    const double y = 0 * 0.6 + 3 * 0.8;
    const double length = std::sqrt(x * x + y * y);
    // The point becomes (2 * 1 + 1, 3 * 1 - 1) = (3, 2). The direction goes to about (1.2, 2.4)
    // before its length is divided out; adding the translation (1, -1) to it would turn the line.
    EXPECT_LINE_STATE((LineState{{3, 2}, {x / length, y / length}}), line);
}

TEST(Line2D, TransformCollapsingTheDirectionThrowsAndKeepsTheMovedPoint)
{
    Line2D line(Point2D{1, 2}, Vector2D{3, 4});
    EXPECT_THROW_MSG(line.transform(Matrix3(0, 0, 3, 0, 0, 4, 0, 0, 1)), std::invalid_argument,
                     "Cannot normalize a zero vector");
    // The linear part is all zero, so the point lands on the translation (3, 4) and is stored
    // before the direction is refused. The old direction stays.
    EXPECT_LINE_STATE((LineState{{3, 4}, {0.6, 0.8}}), line);
}

TEST(Line2D, CopiesAndMovesAreMemberwiseAndLeaveTheSource)
{
    const LineState state{{1, 2}, {0.6, 0.8}};
    Line2D source(Point2D{1, 2}, Vector2D{3, 4});

    const Line2D copied(source);
    EXPECT_LINE_STATE(state, copied);
    Line2D moved(std::move(source));
    EXPECT_LINE_STATE(state, moved);
    EXPECT_LINE_STATE(state, source); // NOLINT(bugprone-use-after-move): a move copies

    Line2D copyAssigned(Point2D{9, 9}, Vector2D{0, 1});
    copyAssigned = copied;
    EXPECT_LINE_STATE(state, copyAssigned);
    Line2D moveAssigned(Point2D{9, 9}, Vector2D{0, 1});
    moveAssigned = std::move(moved);
    EXPECT_LINE_STATE(state, moveAssigned);
    EXPECT_LINE_STATE(state, moved); // NOLINT(bugprone-use-after-move)
}
