// The value types as a host sees them: plain, trivially copyable structs (the compile-time
// checks live in value_type_checks.h, shared with the C++20 build check).
#include "value_type_checks.h"

#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

// The only constructor of a point or vector is the default one (C++20 would also accept
// parentheses around the two coordinates, as it does for every aggregate).
#if __cplusplus < 202002L
static_assert(!std::is_constructible_v<Point2D, double, double>);
static_assert(!std::is_constructible_v<Vector2D, double, double>);
#endif

TEST(ValueTypes, BraceInitialisationFillsTheFieldsInOrder)
{
    const Point2D p{3, 4};
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 4.0);
    const Vector2D v{-1, 0.5};
    EXPECT_EQ(v.x, -1.0);
    EXPECT_EQ(v.y, 0.5);
    const Point2D defaulted{};
    EXPECT_SAME_BITS(0.0, defaulted.x);
    EXPECT_SAME_BITS(0.0, defaulted.y);
    // Nine values in braces go to the matrix constructor, m00 first.
    const Matrix3 m{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(m.m00, 1.0);
    EXPECT_EQ(m.m12, 6.0);
    EXPECT_EQ(m.m22, 9.0);
}

TEST(ValueTypes, CopiesAreBytewise)
{
    // Trivially copyable: memcpy is a valid copy, NaN payloads and the sign of zero included.
    const double nan = test_helpers::fromBits(0x7FF8000000000123u);
    const Point2D p{-0.0, nan};
    Point2D q;
    std::memcpy(&q, &p, sizeof q);
    EXPECT_SAME_BITS(-0.0, q.x);
    EXPECT_SAME_BITS(nan, q.y);

    const Matrix3 m(1, 2, 3, 4, 5, 6, 7, 8, nan);
    Matrix3 copy;
    std::memcpy(&copy, &m, sizeof copy);
    EXPECT_EQ(copy.m21, 8.0);
    EXPECT_SAME_BITS(nan, copy.m22);

    // A vector of points is one contiguous array of doubles.
    const std::vector<Point2D> points = {{1, 2}, {3, 4}};
    double raw[4];
    std::memcpy(raw, points.data(), sizeof raw);
    EXPECT_EQ(raw[0], 1.0);
    EXPECT_EQ(raw[1], 2.0);
    EXPECT_EQ(raw[2], 3.0);
    EXPECT_EQ(raw[3], 4.0);
}
