// SPDX-License-Identifier: MIT
// Inputs the fuzz harnesses (fuzz/) once found to break an invariant, kept as ordinary tests.
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/vector2d.h>

#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

struct Case {
    const char* name;
    Vector2D direction;
    Vector2D unit;
};

// Finite vectors whose length exceeds the largest double: length() is +infinity for them.
const Case kTooLong[] = {
    {"both components at the maximum", Vector2D{DBL_MAX, DBL_MAX},
     Vector2D{0.7071067811865476, 0.7071067811865476}},
    {"opposite signs", Vector2D{-DBL_MAX, 0.75 * DBL_MAX}, Vector2D{-0.8, 0.6}},
    {"just past the limit", Vector2D{DBL_MAX, 0.5 * DBL_MAX},
     Vector2D{0.8944271909999159, 0.4472135954999579}},
};

} // namespace

TEST(Vector2D, NormalizedOfFiniteVectorLongerThanLargestDoubleIsUnit)
{
    for (const Case& c : kTooLong) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(std::isinf(c.direction.length()));
        const Vector2D unit = c.direction.normalized();
        EXPECT_NEAR(unit.x, c.unit.x, 4 * DBL_EPSILON);
        EXPECT_NEAR(unit.y, c.unit.y, 4 * DBL_EPSILON);
    }
}

// Subnormal components: the squares vanish, the library's own hypot decides, and its result
// is the correctly rounded one (checked with MPFR), one subnormal unit below the C library's.
TEST(Vector2D, LengthOfSubnormalComponentsIsCorrectlyRounded)
{
    const Vector2D v{-0x0.15fdeb209a917p-1022, -0x0.19cecc1146a78p-1022};
    EXPECT_SAME_BITS(0x0.21e83167e1c9dp-1022, v.length());
}

// At the overflow threshold the correctly rounded length is the largest double for the
// first vector, where the C library's hypot overflows, and +infinity for the second, where it
// gives the largest double (both checked with MPFR).
TEST(Vector2D, LengthAtTheOverflowThresholdIsCorrectlyRounded)
{
    EXPECT_SAME_BITS(DBL_MAX,
                     (Vector2D{0x1.3f55d9022cb23p+1022, 0x1.e677938dbe04ep+1023}.length()));
    EXPECT_SAME_BITS(std::numeric_limits<double>::infinity(),
                     (Vector2D{-0x1.71cd2d1d6d774p+1022, -0x1.dd72741d1342cp+1023}.length()));
}

TEST(Line2D, DirectionLongerThanLargestDoubleKeepsLineUsable)
{
    // The direction used to become (0, 0), so the next move, which must never throw, refused
    // it with "Cannot normalize a zero vector".
    for (const Case& c : kTooLong) {
        SCOPED_TRACE(c.name);
        Line2D line(Point2D{1, 2}, c.direction);
        EXPECT_NO_THROW(line.move(Vector2D{3, 4}));
        EXPECT_NO_THROW(line.rotate(0.5));
        const Vector2D along = line.getPoint(1) - line.getPoint(0);
        EXPECT_NEAR(along.length(), 1.0, 1e-15);
    }
}

TEST(SegmentIntersectsCircle, PointAtInfinityWithNaNIsWithinAnInfiniteRadiusOnly)
{
    // distance() is hypot, which is infinite when one difference is infinite even if the
    // other is NaN: a zero-length segment at such a distance lies within an infinite radius.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Point2D a{0, 0};
    const Point2D c{inf, nan};
    EXPECT_TRUE(segmentIntersectsCircle(a, a, c, inf));
    EXPECT_FALSE(segmentIntersectsCircle(a, a, c, DBL_MAX));
    EXPECT_FALSE(segmentIntersectsCircle(a, Point2D{1, 0}, c, inf));
}
