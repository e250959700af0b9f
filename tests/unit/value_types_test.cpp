// SPDX-License-Identifier: MIT
// The two coordinate pairs, Point2D and Vector2D, as a host sees them: plain structs whose
// default is (+0, +0) and whose tolerant equality behaves alike, checked once for both types
// (the compile-time checks, brace initialisation included, live in value_type_checks.h,
// shared with the C++20 build check).
#include "support/value_type_checks.h"

#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

// The only constructor of a point or vector is the default one (C++20 would also accept
// parentheses around the two coordinates, as it does for every aggregate).
#if __cplusplus < 202002L
static_assert(!std::is_constructible_v<Point2D, double, double>);
static_assert(!std::is_constructible_v<Vector2D, double, double>);
#endif

namespace {

using test_helpers::expectEqualBothWays;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

template <class Pair>
class CoordinatePair : public ::testing::Test {
};

using CoordinatePairs = ::testing::Types<Point2D, Vector2D>;

// Test names that say the type, Point2D or Vector2D, instead of a number.
struct PairName {
    template <class Pair>
    static std::string GetName(int)
    {
        return std::is_same_v<Pair, Point2D> ? "Point2D" : "Vector2D";
    }
};

TYPED_TEST_SUITE(CoordinatePair, CoordinatePairs, PairName);

} // namespace

TYPED_TEST(CoordinatePair, DefaultIsPositiveZeroZero)
{
    // A compile-time check cannot see the sign of a zero.
    const TypeParam plain;
    const TypeParam braced{};
    const TypeParam onlyX{-7};
    for (const TypeParam& p : {plain, braced}) {
        EXPECT_SAME_BITS(0.0, p.x);
        EXPECT_SAME_BITS(0.0, p.y);
    }
    EXPECT_SAME_BITS(-7.0, onlyX.x);
    EXPECT_SAME_BITS(0.0, onlyX.y);
}

TYPED_TEST(CoordinatePair, EqualWithinEpsilonPerCoordinate)
{
    using P = TypeParam;
    expectEqualBothWays(P{0, 0}, P{9e-10, -9e-10}, true);
    expectEqualBothWays(P{3, 4}, P{3, 4}, true);
    expectEqualBothWays(P{-0.0, 0}, P{0, -0.0}, true);
    expectEqualBothWays(P{1e6, -1e6}, P{1e6 + 5e-10, -1e6 - 5e-10}, true);
    // Per coordinate, not a distance: (9.9e-10, 9.9e-10) is more than 1e-9 from the origin.
    expectEqualBothWays(P{0, 0}, P{9.9e-10, 9.9e-10}, true);
}

TYPED_TEST(CoordinatePair, UnequalExactlyEpsilonApart)
{
    using P = TypeParam;
    expectEqualBothWays(P{0, 0}, P{1e-9, 0}, false);
    expectEqualBothWays(P{0, 0}, P{0, 1e-9}, false);
    expectEqualBothWays(P{0, 0}, P{-1e-9, 0}, false);
    expectEqualBothWays(P{0, 0}, P{0, -1e-9}, false);
    expectEqualBothWays(P{0, 0}, P{std::nextafter(1e-9, 0.0), 0}, true);
    expectEqualBothWays(P{0, 0}, P{0, std::nextafter(1e-9, 0.0)}, true);
    // The double nearest to 1 + 1e-9 lies slightly more than 1e-9 above 1.
    expectEqualBothWays(P{1, 1}, P{1 + 1e-9, 1}, false);
    expectEqualBothWays(P{1, 1}, P{1, 1 + 1e-9}, false);
    // One coordinate out of the tolerance is enough.
    expectEqualBothWays(P{0, 0}, P{0, 5}, false);
    expectEqualBothWays(P{0, 0}, P{5, 0}, false);
}

TYPED_TEST(CoordinatePair, EqualityIsNotTransitive)
{
    using P = TypeParam;
    const P origin{0, 0};
    for (const auto& [near, far] :
         {std::pair{P{6e-10, 0}, P{1.2e-9, 0}}, std::pair{P{0, 6e-10}, P{0, 1.2e-9}}}) {
        expectEqualBothWays(origin, near, true);
        expectEqualBothWays(near, far, true);
        expectEqualBothWays(origin, far, false);
    }
}

TYPED_TEST(CoordinatePair, EqualityIsAbsoluteAtEveryMagnitude)
{
    using P = TypeParam;
    const double big = 0x1p23; // its ulp, 2^-29, is about 1.9e-9
    expectEqualBothWays(P{big, 0}, P{std::nextafter(big, kInf), 0}, false);
    expectEqualBothWays(P{0, 1e15}, P{0, std::nextafter(1e15, 0.0)}, false);
    expectEqualBothWays(P{1e300, 1e300}, P{1e300, 1e300}, true);
    expectEqualBothWays(P{1e-300, 0}, P{-1e-300, 0}, true);
}

TYPED_TEST(CoordinatePair, NaNAndInfinityAreUnequalToThemselves)
{
    using P = TypeParam;
    const P extremes[] = {{kNaN, 0},     {0, kNaN},    {kNaN, kNaN}, {kInf, 0},    {0, -kInf},
                          {-kInf, kInf}, {kInf, kInf}, {kNaN, kInf}, {-kInf, kNaN}};
    for (const P& p : extremes) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_FALSE(p == p);
        EXPECT_TRUE(p != p);
        const P copy = p;
        expectEqualBothWays(p, copy, false);
        expectEqualBothWays(p, P{0, 0}, false);
        expectEqualBothWays(p, P{DBL_MAX, DBL_MAX}, false);
    }
    expectEqualBothWays(P{kInf, 0}, P{-kInf, 0}, false);
    expectEqualBothWays(P{kInf, 0}, P{DBL_MAX, 0}, false);
}

TYPED_TEST(CoordinatePair, InequalityIsTheNegationOfEquality)
{
    using P = TypeParam;
    const double values[] = {0, -0.0, 5e-10, 6e-10, 1e-9, -1e-9, 1.2e-9, 1, kInf, -kInf, kNaN};
    for (double ax : values) {
        for (double ay : values) {
            for (double bx : values) {
                for (double by : values) {
                    const P a{ax, ay};
                    const P b{bx, by};
                    ASSERT_NE(a == b, a != b);
                    ASSERT_EQ(a == b, b == a);
                }
            }
        }
    }
}
