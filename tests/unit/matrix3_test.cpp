// SPDX-License-Identifier: MIT
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include "support/test_helpers.h"

#include "elementary/correctly_rounded.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <utility>

namespace {

using test_helpers::bitsOf;
using test_helpers::runtime;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPi = 1.5707963267948966; // the double nearest to pi/2
constexpr double kPi = 3.141592653589793;      // the double nearest to pi
// Top bit of an IEEE 754 double. Flipping it negates any value, zeros and NaNs included.
constexpr std::uint64_t kSignBit = 0x8000000000000000u;

// h + h = 2^-52 exactly, 1 + h rounds (to even) back to 1, 1 + 2^-52 is exact: sums of
// {1, h, h} tell every grouping apart.
const double h = std::ldexp(1.0, -53);
// a * a = 1 + 2^-26 + 2^-54 rounds to b = 1 + 2^-26: a fused multiply-add that keeps the
// 2^-54 gives 2^-54 where the rounded products give 0.
const double a = 1 + std::ldexp(1.0, -27);
// 2^-54 is a quarter of the step 2^-52 between doubles just above 1, so the rounded square of a
// drops it and equals b bit for bit.
const double b = 1 + std::ldexp(1.0, -26);

using Fields = std::array<double, 9>;

// Row by row: field (r, c) lands at index r * 3 + c. referenceProduct and the names in
// expectFields rely on this order.
Fields fieldsOf(const Matrix3& m)
{
    return {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22};
}

// Inverse of fieldsOf. It relies on the constructor taking its arguments row by row, which the
// test of the k-th argument checks with literal values.
Matrix3 fromFields(const Fields& f)
{
    return Matrix3(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
}

// Compares bits, not values: -0 differs from +0, and a NaN matches only a NaN with the same sign
// and payload. That suits a NaN that was copied; one whose bits arithmetic chooses needs
// std::isnan instead.
void expectFields(const Fields& expected, const Matrix3& actual)
{
    static const char* const names[9] = {"m00", "m01", "m02", "m10", "m11",
                                         "m12", "m20", "m21", "m22"};
    const Fields got = fieldsOf(actual);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(bitsOf(expected[i]), bitsOf(got[i]))
            << names[i] << ": expected " << expected[i] << ", got " << got[i];
    }
}

const Fields kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// R(r, c) = A(r, 0) * B(0, c) + A(r, 1) * B(1, c) + A(r, 2) * B(2, c), left to right, each
// operation rounded on its own.
Matrix3 referenceProduct(const Matrix3& lhs, const Matrix3& rhs)
{
    const Fields x = fieldsOf(lhs);
    const Fields y = fieldsOf(rhs);
    Fields r{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            // Each volatile store fixes a rounded intermediate result, so the compiler cannot fuse
            // a product with the following addition or regroup the sum. Without it the reference
            // could take the very shortcuts it is there to expose.
            volatile double p0 = runtime(x[row * 3 + 0]) * runtime(y[0 * 3 + col]);
            volatile double p1 = runtime(x[row * 3 + 1]) * runtime(y[1 * 3 + col]);
            volatile double p2 = runtime(x[row * 3 + 2]) * runtime(y[2 * 3 + col]);
            volatile double s01 = p0 + p1;
            volatile double s = s01 + p2;
            r[row * 3 + col] = s;
        }
    }
    return fromFields(r);
}

// Coordinates are taken as a column: x' = (m00 * x + m01 * y) + m02, with the translation added
// last. Row two takes no part and there is no division by a third coordinate.
Point2D referencePoint(const Matrix3& m, const Point2D& p)
{
    volatile double x0 = runtime(m.m00) * runtime(p.x);
    volatile double x1 = runtime(m.m01) * runtime(p.y);
    volatile double xs = x0 + x1;
    volatile double x = xs + runtime(m.m02);
    volatile double y0 = runtime(m.m10) * runtime(p.x);
    volatile double y1 = runtime(m.m11) * runtime(p.y);
    volatile double ys = y0 + y1;
    volatile double y = ys + runtime(m.m12);
    return Point2D{x, y};
}

// Leaves the translation out altogether instead of adding a zero, since -0 + 0 is +0 and would
// lose the sign.
Vector2D referenceVector(const Matrix3& m, const Vector2D& v)
{
    volatile double x0 = runtime(m.m00) * runtime(v.x);
    volatile double x1 = runtime(m.m01) * runtime(v.y);
    volatile double x = x0 + x1;
    volatile double y0 = runtime(m.m10) * runtime(v.x);
    volatile double y1 = runtime(m.m11) * runtime(v.y);
    volatile double y = y0 + y1;
    return Vector2D{x, y};
}

void expectVectorBits(const Vector2D& expected, const Vector2D& actual)
{
    EXPECT_SAME_BITS(expected.x, actual.x);
    EXPECT_SAME_BITS(expected.y, actual.y);
}

// All nine fields are random, row two included, so products of these matrices are not limited to
// affine ones. The generator comes by reference, so successive calls continue its sequence instead
// of repeating a matrix.
Fields randomFields(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> element(-10.0, 10.0);
    Fields f{};
    for (double& e : f) {
        e = element(rng);
    }
    return f;
}

} // namespace

// --- construction ------------------------------------------------------------------------

TEST(Matrix3, DefaultIsTheIdentity)
{
    expectFields(kIdentity, Matrix3());
    expectFields(kIdentity, Matrix3{});
}

TEST(Matrix3, KthArgumentSetsKthFieldAndMissingOnesTakeIdentityValues)
{
    // A single argument sets m00 and nothing else, so Matrix3(2) scales x by 2 and leaves y alone;
    // it is not twice the identity.
    expectFields({2, 0, 0, 0, 1, 0, 0, 0, 1}, Matrix3(2));
    expectFields({1, 2, 3, 0, 1, 0, 0, 0, 1}, Matrix3(1, 2, 3));
    expectFields({11, 12, 0, 0, 1, 0, 0, 0, 1}, Matrix3(11, 12));
    expectFields({11, 12, 13, 14, 1, 0, 0, 0, 1}, Matrix3(11, 12, 13, 14));
    expectFields({11, 12, 13, 14, 15, 0, 0, 0, 1}, Matrix3(11, 12, 13, 14, 15));
    expectFields({11, 12, 13, 14, 15, 16, 0, 0, 1}, Matrix3(11, 12, 13, 14, 15, 16));
    expectFields({11, 12, 13, 14, 15, 16, 17, 0, 1}, Matrix3(11, 12, 13, 14, 15, 16, 17));
    expectFields({11, 12, 13, 14, 15, 16, 17, 18, 1}, Matrix3(11, 12, 13, 14, 15, 16, 17, 18));
    expectFields({11, 12, 13, 14, 15, 16, 17, 18, 19}, Matrix3(11, 12, 13, 14, 15, 16, 17, 18, 19));
    // Nine values in braces go to the constructor, in the same order.
    expectFields({11, 12, 13, 14, 15, 16, 17, 18, 19}, Matrix3{11, 12, 13, 14, 15, 16, 17, 18, 19});
    // Any nine doubles are accepted as they are.
    expectFields({-0.0, kNaN, kInf, -kInf, DBL_MIN, -DBL_MAX, 0, -0.0, kNaN},
                 Matrix3(-0.0, kNaN, kInf, -kInf, DBL_MIN, -DBL_MAX, 0, -0.0, kNaN));
}

// One number becomes a matrix only when written out: passed where a matrix is expected it
// would scale x alone (`line.transform(2.0)`). tests/build_checks/compile_fail/ shows the
// failing forms.
static_assert(!std::is_convertible_v<double, Matrix3>);
static_assert(!std::is_convertible_v<int, Matrix3>);
static_assert(!std::is_convertible_v<float, Matrix3>);
static_assert(std::is_constructible_v<Matrix3, double>);
static_assert(std::is_convertible_v<Matrix3, Matrix3>);

namespace {

// Returning a braced list may not use an explicit constructor, so this compiles only while
// construction from no arguments is implicit.
Matrix3 returnedFromEmptyBraces()
{
    return {};
}

// Likewise for two values: explicit has to stay confined to the one-number form, and a single
// explicit constructor with nine defaults would break both functions.
Matrix3 returnedFromTwoInBraces()
{
    return {11, 12};
}

} // namespace

TEST(Matrix3, OneNumberWrittenOutAndTwoToNineInBracesKeepTheirMeaning)
{
    const Fields twoFirst{2, 0, 0, 0, 1, 0, 0, 0, 1};
    expectFields(twoFirst, Matrix3(2.0));
    expectFields(twoFirst, Matrix3{2.0});
    expectFields(twoFirst, Matrix3{2});
    const Matrix3 direct(2);
    expectFields(twoFirst, direct);
    expectFields(kIdentity, returnedFromEmptyBraces());
    const Matrix3 copied = {};
    expectFields(kIdentity, copied);
    expectFields({11, 12, 0, 0, 1, 0, 0, 0, 1}, returnedFromTwoInBraces());
    const Matrix3 three = {1, 2, 3};
    expectFields({1, 2, 3, 0, 1, 0, 0, 0, 1}, three);
    const Matrix3 nine = {11, 12, 13, 14, 15, 16, 17, 18, 19};
    expectFields({11, 12, 13, 14, 15, 16, 17, 18, 19}, nine);
}

TEST(Matrix3, CopyAndMoveAssignmentCopyAllFieldsAndReturnThis)
{
    const Fields values = {1, -0.0, 3, kNaN, 5, 6, -kInf, 8, 9};
    const Matrix3 source = fromFields(values);
    Matrix3 target;
    Matrix3& copied = (target = source);
    EXPECT_EQ(&copied, &target);
    expectFields(values, target);

    Matrix3 movable = fromFields(values);
    // All sevens, a value that occurs nowhere in the source, so a field skipped by the assignment
    // would stand out.
    Matrix3 moved(7, 7, 7, 7, 7, 7, 7, 7, 7);
    Matrix3& result = (moved = std::move(movable));
    EXPECT_EQ(&result, &moved);
    expectFields(values, moved);
    // A move is a copy: the source keeps its values.
    expectFields(values, movable); // NOLINT(bugprone-use-after-move)

    const Matrix3 copyConstructed(source);
    expectFields(values, copyConstructed);
}

// --- factories ---------------------------------------------------------------------------

TEST(Matrix3, TranslateIsTheIdentityWithTheVectorInColumnTwo)
{
    expectFields({1, 0, 3, 0, 1, -2, 0, 0, 1}, Matrix3::translate(Vector2D{3, -2}));
    expectFields({1, 0, -0.0, 0, 1, kNaN, 0, 0, 1}, Matrix3::translate(Vector2D{-0.0, kNaN}));
    expectFields(kIdentity, Matrix3::translate(Vector2D{}));
}

TEST(Matrix3, TranslateMovesPointsAndLeavesVectorsUnchanged)
{
    const Matrix3 t = Matrix3::translate(Vector2D{3, -2});
    EXPECT_SAME_POINT_BITS((Point2D{4, -1}), (Point2D{1, 1} * t));
    expectVectorBits(Vector2D{1, 1}, Vector2D{1, 1} * t);

    const Matrix3 infinite = Matrix3::translate(Vector2D{kInf, kNaN});
    const Point2D p = Point2D{1, 1} * infinite;
    EXPECT_SAME_BITS(kInf, p.x);
    EXPECT_TRUE(std::isnan(p.y));
    // Treating a vector as a point with third coordinate 0 would multiply the translation by 0,
    // and infinity * 0 is NaN. The finite result shows that the translation column is not touched.
    expectVectorBits(Vector2D{1.5, -2.5}, Vector2D{1.5, -2.5} * infinite);
}

TEST(Matrix3, ScaleTakesTheXFactorThenTheYFactor)
{
    expectFields({2, 0, 0, 0, 3, 0, 0, 0, 1}, Matrix3::scale(2, 3));
    expectFields({-1, 0, 0, 0, 1, 0, 0, 0, 1}, Matrix3::scale(-1, 1));
    expectFields({0, 0, 0, 0, -0.0, 0, 0, 0, 1}, Matrix3::scale(0, -0.0));
    expectFields({kNaN, 0, 0, 0, kInf, 0, 0, 0, 1}, Matrix3::scale(kNaN, kInf));
}

TEST(Matrix3, ScaleIsAboutTheOrigin)
{
    EXPECT_SAME_POINT_BITS((Point2D{2, 3}), (Point2D{1, 1} * Matrix3::scale(2, 3)));
    expectVectorBits(Vector2D{2, 3}, Vector2D{1, 1} * Matrix3::scale(2, 3));
    // A negative factor mirrors across the y axis.
    EXPECT_SAME_POINT_BITS((Point2D{-2, 5}), (Point2D{2, 5} * Matrix3::scale(-1, 1)));
    expectVectorBits(Vector2D{-2, 5}, Vector2D{2, 5} * Matrix3::scale(-1, 1));
    // A zero factor collapses the axis.
    EXPECT_SAME_POINT_BITS((Point2D{0, 4}), (Point2D{3, 4} * Matrix3::scale(0, 1)));
    EXPECT_SAME_POINT_BITS((Point2D{3, 0}), (Point2D{3, 4} * Matrix3::scale(1, 0)));
    // The vector result is not normalised.
    expectVectorBits(Vector2D{6, 8}, Vector2D{3, 4} * Matrix3::scale(2, 2));
}

TEST(Matrix3, RotateHoldsCosineAndSineWithM01TheExactNegationOfM10)
{
    // Zeros of both signs, angles near multiples of a quarter turn where one function is close to
    // 0, angles so large that reducing them takes many digits of pi, the smallest subnormal, and
    // the values without a finite sine.
    const double angles[] = {0,
                             -0.0,
                             kHalfPi,
                             -kHalfPi,
                             kPi,
                             -kPi,
                             1,
                             -0.5,
                             2 * kPi,
                             0.7853981633974483,
                             1e22,
                             -1e300,
                             std::numeric_limits<double>::denorm_min(),
                             kInf,
                             -kInf,
                             kNaN};
    for (double angle : angles) {
        SCOPED_TRACE(testing::Message() << "angle " << angle);
        const Matrix3 r = Matrix3::rotate(angle);
        // The expected values come from norvex_elementary and not from std::cos and std::sin,
        // whose last bit may vary between platforms.
        const double c = norvex_elementary::cos(runtime(angle));
        const double s = norvex_elementary::sin(runtime(angle));
        EXPECT_SAME_BITS(c, r.m00);
        EXPECT_SAME_BITS(s, r.m10);
        EXPECT_EQ(bitsOf(r.m00), bitsOf(r.m11));
        // Flipping the sign bit distinguishes -s from 0 - s: for s = +0 the first gives -0 and the
        // second +0.
        EXPECT_EQ(bitsOf(r.m10) ^ kSignBit, bitsOf(r.m01));
        EXPECT_SAME_BITS(0.0, r.m02);
        EXPECT_SAME_BITS(0.0, r.m12);
        EXPECT_SAME_BITS(0.0, r.m20);
        EXPECT_SAME_BITS(0.0, r.m21);
        EXPECT_SAME_BITS(1.0, r.m22);
    }
}

TEST(Matrix3, RotateOfZeroIsTheIdentityWithANegativeZeroM01)
{
    const Matrix3 r = Matrix3::rotate(0);
    const Fields identity = fieldsOf(Matrix3());
    const Fields got = fieldsOf(r);
    for (std::size_t i = 0; i < 9; ++i) {
        // Compares values, where -0 equals 0, so the loop passes with the negative zero in m01.
        // The bit checks after it pin the signs.
        EXPECT_EQ(identity[i], got[i]) << "field " << i;
    }
    EXPECT_SAME_BITS(-0.0, r.m01);
    EXPECT_SAME_BITS(0.0, r.m10);
    EXPECT_SAME_BITS(1.0, r.m00);
    EXPECT_SAME_BITS(1.0, r.m11);

    const Matrix3 negative = Matrix3::rotate(-0.0);
    // The sine of -0 is -0, so the signs of the two zeros change places.
    EXPECT_SAME_BITS(0.0, negative.m01);
    EXPECT_SAME_BITS(-0.0, negative.m10);
}

TEST(Matrix3, RotateTurnsCounterClockwiseForAPositiveAngle)
{
    const double c = norvex_elementary::cos(runtime(kHalfPi));
    // kHalfPi lies slightly below pi/2, so the cosine is about 6.1e-17 and the turned point is not
    // exactly (0, 1).
    EXPECT_GT(c, 0.0);
    EXPECT_LT(c, 1e-16);
    const Point2D turned = Point2D{1, 0} * Matrix3::rotate(kHalfPi);
    EXPECT_SAME_POINT_BITS((Point2D{c, 1}), turned);
    EXPECT_TRUE(turned == (Point2D{0, 1}));
    const Point2D up = Point2D{0, 1} * Matrix3::rotate(kHalfPi);
    // x' = m00 * 0 + m01 * 1 = -1 and y' = m10 * 0 + m11 * 1 = c: the up axis goes to the left, as
    // a counter-clockwise turn demands.
    EXPECT_SAME_POINT_BITS((Point2D{-1, c}), up);

    const Point2D half = Point2D{1, 0} * Matrix3::rotate(kPi);
    EXPECT_SAME_POINT_BITS((Point2D{-1, norvex_elementary::sin(runtime(kPi))}), half);
    // This is the amount by which the double kPi falls short of pi, since sin(pi - d) is d for a
    // tiny d.
    EXPECT_NEAR(half.y, 1.2246467991473532e-16, 1e-30);

    const Vector2D v = Vector2D{1, 0} * Matrix3::rotate(-kHalfPi);
    expectVectorBits(Vector2D{c, -1}, v);
}

// --- product -----------------------------------------------------------------------------

TEST(Matrix3, ProductIsTheOrdinaryRowByColumnProduct)
{
    const Matrix3 lhs(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Matrix3 rhs(10, 11, 12, 13, 14, 15, 16, 17, 18);
    // First element: 1 * 10 + 2 * 13 + 3 * 16 = 84. With the factors exchanged it is 10 * 1 + 11 *
    // 4 + 12 * 7 = 138, so these two checks also tell the operand order apart.
    expectFields({84, 90, 96, 201, 216, 231, 318, 342, 366}, lhs * rhs);
    expectFields({138, 171, 204, 174, 216, 258, 210, 261, 312}, rhs * lhs);
    // The operands are only read: a matrix may be multiplied by itself.
    expectFields({30, 36, 42, 66, 81, 96, 102, 126, 150}, lhs * lhs);
    expectFields({1, 2, 3, 4, 5, 6, 7, 8, 9}, lhs);
    expectFields({1, 2, 3, 4, 5, 6, 7, 8, 9}, lhs * Matrix3());
    expectFields({1, 2, 3, 4, 5, 6, 7, 8, 9}, Matrix3() * lhs);
}

TEST(Matrix3, ProductSumsTheThreeProductsLeftToRight)
{
    // Every element is (h + h) + 1 = 1 + 2^-52; any other grouping gives 1.
    const double exact = 1 + std::ldexp(1.0, -52);
    // Multiplying by 1 is exact, so only the additions round. Starting from the right, h + 1 is
    // already 1 and adding h gives 1 again, losing both halves.
    const Matrix3 rows(h, h, 1, h, h, 1, h, h, 1);
    const Matrix3 ones(1, 1, 1, 1, 1, 1, 1, 1, 1);
    expectFields({exact, exact, exact, exact, exact, exact, exact, exact, exact}, rows * ones);
    const Matrix3 columns(h, h, h, h, h, h, 1, 1, 1);
    expectFields({exact, exact, exact, exact, exact, exact, exact, exact, exact}, ones * columns);
    // (1 + h) + h = 1, where 1 + (h + h) would be 1 + 2^-52.
    const Matrix3 leading(1, h, h, 1, h, h, 1, h, h);
    expectFields({1, 1, 1, 1, 1, 1, 1, 1, 1}, leading * ones);
}

TEST(Matrix3, ProductRoundsEveryProductWithoutFusedMultiplyAdd)
{
    // Every element is a * a - b with the inexact product a * a first, second or third, and
    // every one is (rounded) exactly 0; a fused multiply-add would leave 2^-54.
    const Fields zeros = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    expectFields(zeros, Matrix3(a, -1, 0, a, -1, 0, a, -1, 0) * Matrix3(a, a, a, b, b, b, 0, 0, 0));
    expectFields(zeros, Matrix3(-1, a, 0, -1, a, 0, -1, a, 0) * Matrix3(b, b, b, a, a, a, 0, 0, 0));
    expectFields(zeros, Matrix3(-1, 0, a, -1, 0, a, -1, 0, a) * Matrix3(b, b, b, 0, 0, 0, a, a, a));
}

TEST(Matrix3, ProductComputesAndCarriesRowTwo)
{
    const Matrix3 lastRow(1, 0, 0, 0, 1, 0, 5, 6, 7);
    // Row two is not assumed to be (0, 0, 1): here it holds 5, 6, 7 and has to pass through from
    // either side.
    expectFields({1, 0, 0, 0, 1, 0, 5, 6, 7}, Matrix3() * lastRow);
    expectFields({1, 0, 0, 0, 1, 0, 5, 6, 7}, lastRow * Matrix3());
    // The translation column of the left factor meets row 2 of the right one.
    expectFields({6, 6, 7, 0, 1, 0, 5, 6, 7}, Matrix3::translate(Vector2D{1, 0}) * lastRow);
    expectFields({1, 0, 0, 0, 1, 0, 40, 48, 49}, lastRow * lastRow);
}

TEST(Matrix3, ProductComposesTranslations)
{
    expectFields(fieldsOf(Matrix3::translate(Vector2D{4, 6})),
                 Matrix3::translate(Vector2D{1, 2}) * Matrix3::translate(Vector2D{3, 4}));
}

TEST(Matrix3, ProductAppliesTheRightHandFactorFirst)
{
    const Matrix3 rotation = Matrix3::rotate(kHalfPi);
    const Matrix3 shift = Matrix3::translate(Vector2D{1, 0});
    const Point2D p{1, 0};
    // Rotate, then shift: (1, 0) -> (c, 1) -> (1 + c, 1), and 1 + c rounds to 1.
    EXPECT_SAME_POINT_BITS((Point2D{1, 1}), (p * rotation) * shift);
    // p * (shift * rotation) equals (p * rotation) * shift, so a chain of matrices reads from
    // right to left although the point stands on the left.
    EXPECT_SAME_POINT_BITS((Point2D{1, 1}), p * (shift * rotation));
    // Shift, then rotate: (1, 0) -> (2, 0) -> (2c, 2).
    const double c = norvex_elementary::cos(runtime(kHalfPi));
    // The combined matrix has m00 = c, m01 = -1 and m02 = c * 1 = c, so x' = c * 1 - 1 * 0 + c =
    // 2c.
    const Point2D other = p * (rotation * shift);
    EXPECT_SAME_POINT_BITS((Point2D{c + c, 2}), other);
    EXPECT_NEAR(other.x, 1.2246467991473532e-16, 1e-30);
}

TEST(Matrix3, ProductOfInfiniteTranslationAndZeroElementIsNaN)
{
    // m00 = 1 * 0 + 0 * 0 + infinity * 0 is NaN. A shortcut that took row two as (0, 0, 1) would
    // skip the last term and give 0.
    const Matrix3 product = Matrix3::translate(Vector2D{kInf, 0}) * Matrix3::scale(0, 1);
    EXPECT_TRUE(std::isnan(product.m00));
    EXPECT_SAME_BITS(kInf, product.m02);
    EXPECT_SAME_BITS(1.0, product.m11);
}

TEST(Matrix3, ProductMatchesTheFormulaBitForBit)
{
    // The engine's sequence is fixed by the standard, but how the distribution maps it to doubles
    // is left to the library, so the inputs may differ between toolchains. The check does not
    // depend on them: the expected result is computed from the same matrices.
    std::mt19937_64 rng(1234);
    for (int i = 0; i < 500; ++i) {
        const Matrix3 lhs = fromFields(randomFields(rng));
        const Matrix3 rhs = fromFields(randomFields(rng));
        const Fields expected = fieldsOf(referenceProduct(lhs, rhs));
        const Fields got = fieldsOf(lhs * rhs);
        for (std::size_t k = 0; k < 9; ++k) {
            ASSERT_EQ(bitsOf(expected[k]), bitsOf(got[k])) << "case " << i << ", field " << k;
        }
    }
}

// --- scalar products ---------------------------------------------------------------------

TEST(Matrix3, ScalarProductMultipliesEveryElementM22AndTranslationIncluded)
{
    const Matrix3 doubled = Matrix3::translate(Vector2D{1, 0}) * 2;
    expectFields({2, 0, 2, 0, 2, 0, 0, 0, 2}, doubled);
    // m22 is now 2, but applying a matrix does not divide by it: x' = 2 * 1 + 0 * 1 + 2 = 4. A
    // division by 2 would undo the factor and give (2, 1).
    EXPECT_SAME_POINT_BITS((Point2D{4, 2}), (Point2D{1, 1} * doubled));
    expectVectorBits(Vector2D{2, 2}, Vector2D{1, 1} * doubled);

    const Matrix3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    expectFields({0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5}, m * 0.5);
    expectFields({1, 2, 3, 4, 5, 6, 7, 8, 9}, m);
}

TEST(Matrix3, ScalarProductByZeroKeepsTheSigns)
{
    const Matrix3 m(-1, 2, -3, 4, -5, 6, -7, 8, -9);
    // The signs alternate, and a negative number times +0 is -0, so the result is not a plain zero
    // matrix; filling the fields with 0 would fail.
    const Fields zeros = {-0.0, 0, -0.0, 0, -0.0, 0, -0.0, 0, -0.0};
    expectFields(zeros, m * 0);
    Matrix3 inPlace = m;
    inPlace *= 0;
    expectFields(zeros, inPlace);
    expectFields({-0.0, -0.0, -0.0, -0.0, -0.0, -0.0, -0.0, -0.0, -0.0}, Matrix3() * -0.0);
}

TEST(Matrix3, ScalarProductLetsSpecialScalarsThrough)
{
    // 1 * infinity is infinity and 0 * infinity is NaN, so only the diagonal, at indices 0, 4 and
    // 8, comes out infinite.
    const Fields infinite = fieldsOf(Matrix3() * kInf);
    for (std::size_t i = 0; i < 9; ++i) {
        if (i == 0 || i == 4 || i == 8) {
            EXPECT_SAME_BITS(kInf, infinite[i]);
        } else {
            EXPECT_TRUE(std::isnan(infinite[i])) << "field " << i;
        }
    }
    for (double e : fieldsOf(Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9) * kNaN)) {
        EXPECT_TRUE(std::isnan(e));
    }
}

TEST(Matrix3, ScalarProductInPlaceReturnsTheObjectItselfAndMatchesTheBinaryForm)
{
    Matrix3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // The chain further down relies on this reference: were a copy returned, the factors 0.5 and
    // -1 would miss m.
    Matrix3& result = (m *= 3);
    EXPECT_EQ(&result, &m);
    expectFields({3, 6, 9, 12, 15, 18, 21, 24, 27}, m);
    ((m *= 2) *= 0.5) *= -1;
    expectFields({-3, -6, -9, -12, -15, -18, -21, -24, -27}, m);

    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> scalar(-3.0, 3.0);
    for (int i = 0; i < 200; ++i) {
        const Matrix3 original = fromFields(randomFields(rng));
        const double s = scalar(rng);
        Matrix3 inPlace = original;
        inPlace *= s;
        expectFields(fieldsOf(original * s), inPlace);
    }
}

TEST(Matrix3, ScalarProductMapsPointsToScaledResults)
{
    // Scaling by 2 commutes with rounding, so the identity holds bit for bit.
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    for (int i = 0; i < 200; ++i) {
        const Matrix3 m = fromFields(randomFields(rng));
        const Point2D p{coordinate(rng), coordinate(rng)};
        const Point2D once = p * m;
        // m * 2 doubles the translation as well, so each term of the sum doubles. With elements up
        // to 10 and coordinates up to 100 in size, no result exceeds 2 * (1000 + 1000 + 10) =
        // 4020, far from overflow.
        const Point2D scaled = p * (m * 2);
        ASSERT_EQ(bitsOf(once.x * 2), bitsOf(scaled.x));
        ASSERT_EQ(bitsOf(once.y * 2), bitsOf(scaled.y));
    }
}

// --- application -------------------------------------------------------------------------

TEST(Matrix3, PointApplicationSumsProductsThenAddsTranslation)
{
    // x' = (1 + h) + h = 1 and y' = (h + h) + 1 = 1 + 2^-52; any other grouping differs.
    const Matrix3 m(1, h, h, h, h, 1);
    EXPECT_SAME_POINT_BITS((Point2D{1, 1 + std::ldexp(1.0, -52)}), (Point2D{1, 1} * m));
    // The vector form has no translation: x' = 1 + h = 1 and y' = h + h.
    expectVectorBits(Vector2D{1, std::ldexp(1.0, -52)}, Vector2D{1, 1} * m);
}

TEST(Matrix3, ApplicationRoundsEveryProductWithoutFusedMultiplyAdd)
{
    // a * a rounds to b, so each coordinate is (b - b) + 0 = 0; the inexact product comes
    // first in m and second in swapped, whichever of the two a contraction would keep.
    const Matrix3 m(a, -1, 0, a, -1, 0);
    EXPECT_SAME_POINT_BITS((Point2D{0, 0}), (Point2D{a, b} * m));
    expectVectorBits(Vector2D{0, 0}, Vector2D{a, b} * m);
    const Matrix3 swapped(-1, a, 0, -1, a, 0);
    EXPECT_SAME_POINT_BITS((Point2D{0, 0}), (Point2D{b, a} * swapped));
    expectVectorBits(Vector2D{0, 0}, Vector2D{b, a} * swapped);
}

TEST(Matrix3, PointApplicationAddsTheTranslationVectorApplicationDoesNot)
{
    // The identity still adds its +0 translation to a point, which turns -0 into +0; the
    // vector form adds nothing and keeps -0.
    EXPECT_SAME_POINT_BITS((Point2D{0, 0}), (Point2D{-0.0, -0.0} * Matrix3()));
    // x' = 1 * -0 + 0 * -0 = -0 + -0 = -0; a single +0 in the sum would be enough to turn it
    // positive.
    expectVectorBits(Vector2D{-0.0, -0.0}, Vector2D{-0.0, -0.0} * Matrix3());

    // NaN and infinity sit in the translation alone. The point picks them up as 5 + NaN and 12 +
    // infinity, while the vector stops at 5 and 12.
    const Matrix3 m(2, 3, kNaN, 5, 7, kInf);
    const Point2D p = Point2D{1, 1} * m;
    EXPECT_TRUE(std::isnan(p.x));
    EXPECT_SAME_BITS(kInf, p.y);
    expectVectorBits(Vector2D{5, 12}, Vector2D{1, 1} * m);
}

TEST(Matrix3, ApplicationDoesNotReadRowTwo)
{
    const Matrix3 plain(2, 3, 4, 5, 6, 7);
    const Matrix3 withRow(2, 3, 4, 5, 6, 7, 5, 6, 7);
    // With NaN in row two, any arithmetic use of it, even a multiplication by 0, would make the
    // result NaN.
    const Matrix3 withNaN(2, 3, 4, 5, 6, 7, kNaN, kNaN, kNaN);
    const Matrix3 withZero(2, 3, 4, 5, 6, 7, 0, 0, 0);
    const Point2D p{1.25, -3.5};
    const Vector2D v{1.25, -3.5};
    // x' = 2 * 1.25 + 3 * -3.5 + 4 = -4 and y' = 5 * 1.25 + 6 * -3.5 + 7 = -7.75; without the 4
    // and the 7 the vector gets -8 and -14.75. These numbers are exact in binary, so the literals
    // can be compared bit for bit.
    EXPECT_SAME_POINT_BITS((Point2D{-4, -7.75}), p * plain);
    expectVectorBits(Vector2D{-8, -14.75}, v * plain);
    for (const Matrix3* m : {&withRow, &withNaN, &withZero}) {
        EXPECT_SAME_POINT_BITS(p * plain, p * *m);
        expectVectorBits(v * plain, v * *m);
    }
}

TEST(Matrix3, ApplicationMatchesTheFormulasBitForBit)
{
    std::mt19937_64 rng(2718);
    std::uniform_real_distribution<double> coordinate(-1e3, 1e3);
    for (int i = 0; i < 1000; ++i) {
        const Matrix3 m = fromFields(randomFields(rng));
        const Point2D p{coordinate(rng), coordinate(rng)};
        const Vector2D v{coordinate(rng), coordinate(rng)};
        const Point2D mapped = p * m;
        const Vector2D turned = v * m;
        // The references go through the formulas with each step stored separately, so equality of
        // bits checks the order of operations and the rounding, not merely the value.
        const Point2D expectedPoint = referencePoint(m, p);
        const Vector2D expectedVector = referenceVector(m, v);
        ASSERT_EQ(bitsOf(expectedPoint.x), bitsOf(mapped.x)) << "case " << i;
        ASSERT_EQ(bitsOf(expectedPoint.y), bitsOf(mapped.y)) << "case " << i;
        ASSERT_EQ(bitsOf(expectedVector.x), bitsOf(turned.x)) << "case " << i;
        ASSERT_EQ(bitsOf(expectedVector.y), bitsOf(turned.y)) << "case " << i;
    }
}
