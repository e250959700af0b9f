// SPDX-License-Identifier: MIT
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace {

using test_helpers::runtime;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// --- construction and special members ---------------------------------------------------

TEST(Point2D, CopyAndMoveAssignmentCopyBothFieldsAndReturnThis)
{
    // Negative zero compares equal to +0.0, so a copy that lost the sign would still pass an ==
    // check; the bit comparisons below catch it.
    const Point2D source{-0.0, 8.25};
    Point2D target{1, 1};
    Point2D& copied = (target = source);
    EXPECT_EQ(&copied, &target);
    EXPECT_SAME_BITS(-0.0, target.x);
    EXPECT_SAME_BITS(8.25, target.y);

    Point2D movable{kInf, -3};
    Point2D moved;
    Point2D& result = (moved = std::move(movable));
    EXPECT_EQ(&result, &moved);
    EXPECT_SAME_BITS(kInf, moved.x);
    EXPECT_SAME_BITS(-3.0, moved.y);
    // A move is a copy: the source keeps its values.
    EXPECT_SAME_BITS(kInf, movable.x); // NOLINT(bugprone-use-after-move)
    EXPECT_SAME_BITS(-3.0, movable.y);

    const Point2D copyConstructed(source);
    EXPECT_SAME_BITS(-0.0, copyConstructed.x);
    EXPECT_SAME_BITS(8.25, copyConstructed.y);
}

// --- difference and translation ----------------------------------------------------------

TEST(Point2D, PointMinusPointIsTheVectorFromOtherToThis)
{
    const Point2D a{1, 2};
    const Point2D b{4, 6};
    // The right operand is subtracted: 1 - 4 gives -3 and 2 - 6 gives -4. Swapping the operands
    // flips both signs, which the reversed difference below confirms.
    const auto v = a - b;
    EXPECT_SAME_BITS(-3.0, v.x);
    EXPECT_SAME_BITS(-4.0, v.y);
    const Vector2D back = b - a;
    EXPECT_SAME_BITS(3.0, back.x);
    EXPECT_SAME_BITS(4.0, back.y);
    EXPECT_EQ(a.x, 1.0);
    EXPECT_EQ(a.y, 2.0);
    EXPECT_EQ(b.x, 4.0);
    EXPECT_EQ(b.y, 6.0);
}

TEST(Point2D, PointPlusVectorIsAPoint)
{
    const Point2D p{1, 2};
    const Vector2D v{-3, -4};
    const auto q = p + v;
    EXPECT_SAME_BITS(-2.0, q.x);
    EXPECT_SAME_BITS(-2.0, q.y);
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.y, 2.0);
    EXPECT_EQ(v.x, -3.0);
    EXPECT_EQ(v.y, -4.0);
}

TEST(Point2D, DifferenceAndTranslationKeepSignedZeros)
{
    // x - other.x: -0 - (+0) is -0 and +0 - (-0) is +0.
    const Vector2D d = Point2D{-0.0, 0} - Point2D{0, -0.0};
    EXPECT_SAME_BITS(-0.0, d.x);
    EXPECT_SAME_BITS(0.0, d.y);
    // Subtracting equal zeros gives +0 even when both are negative, so the sign of the operands is
    // not kept here.
    const Vector2D same = Point2D{-0.0, -0.0} - Point2D{-0.0, -0.0};
    EXPECT_SAME_BITS(0.0, same.x);
    EXPECT_SAME_BITS(0.0, same.y);

    // A sum is -0 only when both terms are -0: x is -0 + -0 = -0, while y is -0 + +0 = +0.
    const Point2D sum = Point2D{-0.0, -0.0} + Vector2D{-0.0, 0};
    EXPECT_SAME_BITS(-0.0, sum.x);
    EXPECT_SAME_BITS(0.0, sum.y);

    Point2D inPlace{-0.0, -0.0};
    inPlace += Vector2D{0, -0.0};
    EXPECT_SAME_BITS(0.0, inPlace.x);
    EXPECT_SAME_BITS(-0.0, inPlace.y);
}

TEST(Point2D, DifferenceAndTranslationLetSpecialValuesThrough)
{
    // Infinity minus infinity has no defined value and gives NaN, and a NaN coordinate stays NaN
    // whatever is subtracted from it.
    const Vector2D d = Point2D{kInf, kNaN} - Point2D{kInf, 0};
    EXPECT_TRUE(std::isnan(d.x));
    EXPECT_TRUE(std::isnan(d.y));
    // DBL_MAX - (-DBL_MAX) is twice the largest finite double, so it overflows to infinity instead
    // of being clamped.
    const Vector2D huge = Point2D{DBL_MAX, 0} - Point2D{-DBL_MAX, 0};
    EXPECT_SAME_BITS(kInf, huge.x);
    const Point2D moved = Point2D{1, -kInf} + Vector2D{kInf, 1};
    EXPECT_SAME_BITS(kInf, moved.x);
    EXPECT_SAME_BITS(-kInf, moved.y);
    const Point2D cancelled = Point2D{kInf, 0} + Vector2D{-kInf, 0};
    EXPECT_TRUE(std::isnan(cancelled.x));
}

TEST(Point2D, DifferenceAndTranslationRoundOncePerCoordinate)
{
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 rng(31337);
    std::uniform_real_distribution<double> coordinate(-1e9, 1e9);
    for (int i = 0; i < 1000; ++i) {
        const Point2D p{coordinate(rng), coordinate(rng)};
        // The factors spread the magnitudes: q.x stays within 100, q.y reaches 1e16 and v.x stays
        // within 1. Operands of such different size make most results inexact, so rounding
        // matters.
        const Point2D q{coordinate(rng) * 1e-7, coordinate(rng) * 1e7};
        const Vector2D v{coordinate(rng) * 1e-9, coordinate(rng)};
        // Storing into a volatile double drops any extra precision a register might hold, which
        // leaves a reference rounded exactly once per operation.
        volatile double dx = runtime(p.x) - runtime(q.x);
        volatile double dy = runtime(p.y) - runtime(q.y);
        volatile double sx = runtime(p.x) + runtime(v.x);
        volatile double sy = runtime(p.y) + runtime(v.y);
        const Vector2D d = p - q;
        const Point2D s = p + v;
        // The in-place form works on a copy, because p must stay unchanged as the input, and it
        // has to match the bits of p + v.
        Point2D t = p;
        t += v;
        ASSERT_EQ(test_helpers::bitsOf(dx), test_helpers::bitsOf(d.x));
        ASSERT_EQ(test_helpers::bitsOf(dy), test_helpers::bitsOf(d.y));
        ASSERT_EQ(test_helpers::bitsOf(sx), test_helpers::bitsOf(s.x));
        ASSERT_EQ(test_helpers::bitsOf(sy), test_helpers::bitsOf(s.y));
        ASSERT_EQ(test_helpers::bitsOf(sx), test_helpers::bitsOf(t.x));
        ASSERT_EQ(test_helpers::bitsOf(sy), test_helpers::bitsOf(t.y));
    }
}

TEST(Point2D, PlusEqualsReturnsTheObjectItself)
{
    Point2D p{1, 2};
    Point2D& result = (p += Vector2D{0.5, -4});
    EXPECT_EQ(&result, &p);
    EXPECT_SAME_BITS(1.5, p.x);
    EXPECT_SAME_BITS(-2.0, p.y);

    // Each += must act on the object itself. The x steps are 0 + 1 + 3 - 10 = -6 and the y steps 0
    // + 2 + 4 + 0.25 = 6.25; if += returned a copy, only the first step would reach chained,
    // leaving {1, 2}.
    Point2D chained{0, 0};
    ((chained += Vector2D{1, 2}) += Vector2D{3, 4}) += Vector2D{-10, 0.25};
    EXPECT_SAME_BITS(-6.0, chained.x);
    EXPECT_SAME_BITS(6.25, chained.y);
}
