// SPDX-License-Identifier: MIT
#pragma once

// Bit-exact views of curves that have no accessors, shared by the curve tests.

#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include "test_helpers.h"

#include "elementary/correctly_rounded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace test_helpers {

inline ::testing::AssertionResult assertSameMatrix(const char* expectedExpr, const char* actualExpr,
                                                   const Matrix3& expected, const Matrix3& actual)
{
    const double e[9] = {expected.m00, expected.m01, expected.m02, expected.m10, expected.m11,
                         expected.m12, expected.m20, expected.m21, expected.m22};
    const double a[9] = {actual.m00, actual.m01, actual.m02, actual.m10, actual.m11,
                         actual.m12, actual.m20, actual.m21, actual.m22};
    for (int i = 0; i < 9; ++i) {
        if (bitsOf(e[i]) != bitsOf(a[i])) {
            return ::testing::AssertionFailure()
                   << actualExpr << ": element m" << i / 3 << i % 3 << " is " << hex(a[i])
                   << ", expected " << expectedExpr << "'s " << hex(e[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

// A line's stored point and direction, as far as getPoint shows them. getPoint(0) is the point
// itself; getPoint(1) adds the direction once, and getPoint(2^30) scales it exactly before the
// one rounding of the sum, so a direction one ulp off moves that sample too.
struct LineState {
    Point2D point;
    Vector2D direction;
};

inline Point2D sampleOf(const LineState& line, double t)
{
    return Point2D{line.point.x + t * line.direction.x, line.point.y + t * line.direction.y};
}

inline ::testing::AssertionResult assertLineState(const char* expectedExpr, const char* lineExpr,
                                                  const LineState& expected, const Line2D& line)
{
    for (const double t : {0.0, 1.0, 0x1p30}) {
        const Point2D want = sampleOf(expected, t);
        const Point2D got = line.getPoint(t);
        if (!sameBits(want, got)) {
            return ::testing::AssertionFailure()
                   << lineExpr << ".getPoint(" << t << ") is " << hex(got) << ", but "
                   << expectedExpr << " gives " << hex(want);
        }
    }
    return ::testing::AssertionSuccess();
}

// A circle's stored centre and radius, sampled the way the circle samples itself. The cosine
// and sine are taken at run time so that both sides use the C library's values.
struct CircleState {
    Point2D center;
    double radius;
};

inline Point2D sampleOf(const CircleState& circle, double t)
{
    const double angle = runtime(t);
    return Point2D{circle.center.x + circle.radius * norvex_elementary::cos(angle),
                   circle.center.y + circle.radius * norvex_elementary::sin(angle)};
}

inline ::testing::AssertionResult assertCircleState(const char* expectedExpr,
                                                    const char* circleExpr,
                                                    const CircleState& expected,
                                                    const Circle2D& circle)
{
    for (const double t : {0.0, 1.0, 1.5707963267948966, 3.141592653589793, -2.5}) {
        const Point2D want = sampleOf(expected, t);
        const Point2D got = circle.getPoint(t);
        if (!sameBits(want, got)) {
            return ::testing::AssertionFailure()
                   << circleExpr << ".getPoint(" << t << ") is " << hex(got) << ", but "
                   << expectedExpr << " gives " << hex(want);
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace test_helpers

#define EXPECT_SAME_MATRIX(expected, actual)                                                       \
    EXPECT_PRED_FORMAT2(test_helpers::assertSameMatrix, expected, actual)
#define EXPECT_LINE_STATE(expected, line)                                                          \
    EXPECT_PRED_FORMAT2(test_helpers::assertLineState, expected, line)
#define EXPECT_CIRCLE_STATE(expected, circle)                                                      \
    EXPECT_PRED_FORMAT2(test_helpers::assertCircleState, expected, circle)
