// SPDX-License-Identifier: MIT
#include <Norvex_Math/vector2d.h>

#include "support/test_helpers.h"

#include "elementary/correctly_rounded.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using test_helpers::runtime;

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so EXPECT_EQ against this constant would fail for a correct
// result too. The checks below compare bits or call std::isnan instead.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// sqrt(x*x + y*y) formed one rounded operation at a time: every intermediate goes through a
// volatile, so neither constant folding nor a fused multiply-add can change the reference.
double plainSumOfSquares(double x, double y)
{
    // Three separate steps fix the rounding: each product is rounded, then their sum. For (3, 4)
    // they give 9, 16 and 25.
    volatile double xx = runtime(x) * runtime(x);
    volatile double yy = runtime(y) * runtime(y);
    volatile double sum = xx + yy;
    return sum;
}

// The reference has no fallback for extreme sizes: (1e200, 1e200) gives +inf and (1e-200, 0) gives
// 0. It can therefore stand for length() just where the sum of the squares is DBL_MIN or more and
// does not overflow, or where a component is itself infinite or NaN.
double plainLength(double x, double y)
{
    return std::sqrt(runtime(plainSumOfSquares(x, y)));
}

// The quotient rounded once to double, as the reference for normalized. Storing it in a volatile
// keeps extra precision out of the comparison.
double runtimeDivide(double a, double b)
{
    volatile double q = runtime(a) / runtime(b);
    return q;
}

} // namespace

// --- construction and special members ---------------------------------------------------

TEST(Vector2D, CopyAndMoveAssignmentCopyBothFieldsAndReturnThis)
{
    // The NaN shows that the field is carried over as bits, and the target starts at (9, 9) so
    // that a field left unassigned would stand out.
    const Vector2D source{1.5, kNaN};
    Vector2D target{9, 9};
    Vector2D& copied = (target = source);
    EXPECT_EQ(&copied, &target);
    EXPECT_EQ(target.x, 1.5);
    EXPECT_SAME_BITS(kNaN, target.y);

    // The negative zero has to be checked by its bits, because -0.0 == 0.0 is true and EXPECT_EQ
    // would accept a lost sign.
    Vector2D movable{-0.0, 2.5};
    Vector2D moved{7, 7};
    Vector2D& result = (moved = std::move(movable));
    EXPECT_EQ(&result, &moved);
    EXPECT_SAME_BITS(-0.0, moved.x);
    EXPECT_EQ(moved.y, 2.5);
    // A move is a copy: the source keeps its values.
    EXPECT_SAME_BITS(-0.0, movable.x); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(movable.y, 2.5);

    const Vector2D copyConstructed(source);
    EXPECT_EQ(copyConstructed.x, 1.5);
    EXPECT_SAME_BITS(kNaN, copyConstructed.y);
}

// --- length ------------------------------------------------------------------------------

TEST(Vector2D, LengthOfThreeFourIsFive)
{
    // 9 + 16 is exactly 25 and its root exactly 5, so no rounding can blur this comparison.
    EXPECT_SAME_BITS(5.0, (Vector2D{3, 4}.length()));
    EXPECT_SAME_BITS(5.0, (Vector2D{-3, -4}.length()));
    EXPECT_SAME_BITS(0.0, Vector2D{}.length());
    // Squaring drops the sign, as -0 * -0 is +0, so the length of a negative zero vector must be a
    // positive zero.
    EXPECT_SAME_BITS(0.0, (Vector2D{-0.0, -0.0}.length()));
}

TEST(Vector2D, LengthFallsBackToHypotWhereSquaresOverflow)
{
    // 1e200 squared would be 1e400, far above DBL_MAX (about 1.8e308). The plain form would return
    // +inf although the true length, about 1.41e200, fits in a double.
    const Vector2D big{1e200, 1e200};
    const double len = big.length();
    EXPECT_TRUE(std::isfinite(len));
    EXPECT_SAME_BITS(norvex_elementary::hypot(runtime(1e200), runtime(1e200)), len);
    // A check against sqrt(2) that does not depend on hypot. Dividing by 1e200 first turns the
    // 1e-15 into a relative tolerance.
    EXPECT_NEAR(len / 1e200, 1.4142135623730951, 1e-15);

    // One square alone overflows.
    EXPECT_SAME_BITS(DBL_MAX, (Vector2D{DBL_MAX, 0}.length()));
    EXPECT_SAME_BITS(DBL_MAX, (Vector2D{0, -DBL_MAX}.length()));
    // 1.5e154 squared is 2.25e308, so each square overflows by itself. In the pair after it the
    // squares are 1e308 and 1.69e308, which both fit, and it is their sum of 2.69e308 that does
    // not.
    EXPECT_SAME_BITS(norvex_elementary::hypot(runtime(1.5e154), runtime(1.5e154)),
                     (Vector2D{1.5e154, 1.5e154}.length()));
    // Only the sum overflows.
    EXPECT_SAME_BITS(norvex_elementary::hypot(runtime(1e154), runtime(1.3e154)),
                     (Vector2D{1e154, 1.3e154}.length()));
    // Where even hypot overflows, the length is a genuine +infinity.
    EXPECT_SAME_BITS(kInf, (Vector2D{DBL_MAX, DBL_MAX}.length()));
}

TEST(Vector2D, LengthFallsBackToHypotWhereSquaresUnderflow)
{
    // 1e-200 squared is 1e-400, which rounds to 0, so the plain form would report a length of 0
    // for a vector that is not zero.
    EXPECT_SAME_BITS(1e-200, (Vector2D{1e-200, 0}.length()));
    EXPECT_SAME_BITS(1e-200, (Vector2D{0, -1e-200}.length()));
    // 1e-160 squared is 1e-320, a subnormal with about 11 significant bits. The plain form would
    // give a plausible length with most of its digits wrong, so testing the sum for zero is not
    // enough to choose the fallback.
    EXPECT_SAME_BITS(norvex_elementary::hypot(runtime(1e-160), runtime(1e-160)),
                     (Vector2D{1e-160, 1e-160}.length()));
    EXPECT_NEAR((Vector2D{1e-160, 1e-160}.length()) / 1e-160, 1.4142135623730951, 1e-15);
    // The smallest subnormal.
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_SAME_BITS(tiny, (Vector2D{tiny, 0}.length()));
    EXPECT_SAME_BITS(tiny, (Vector2D{-tiny, -0.0}.length()));
}

TEST(Vector2D, LengthKeepsThePlainFormAtTheNormalBoundary)
{
    // 2^-511 squared is exactly DBL_MIN: not below it, so the plain form is used (and exact).
    const double edge = std::ldexp(1.0, -511);
    // hypot gives 2^-511 here as well, so these two checks fix the value but not which form
    // produced it. The pair at the end of this test tells the two apart.
    EXPECT_SAME_BITS(plainLength(edge, 0), (Vector2D{edge, 0}.length()));
    EXPECT_SAME_BITS(edge, (Vector2D{edge, 0}.length()));
    // The largest square that does not overflow.
    EXPECT_SAME_BITS(plainLength(1e154, 0), (Vector2D{1e154, 0}.length()));

    // Here x * x underflows, yet the sum of the squares rounds to exactly DBL_MIN: not below
    // it, so the plain form decides. hypot gives 0x1.fffffffffffffp-512, the correctly rounded
    // length; the rule keeps the plain bits.
    const double x = 0x1.374d213c18903p-513;
    const double y = 0x1.e7c4699bd2de7p-512;
    // The case is meaningful just when the rounded sum lands exactly on DBL_MIN, hence an ASSERT:
    // with another sum, the checks below would say nothing about the boundary.
    ASSERT_EQ(plainSumOfSquares(x, y), DBL_MIN);
    EXPECT_SAME_BITS(0x1p-511, (Vector2D{x, y}.length()));
    EXPECT_SAME_BITS(plainLength(x, y), (Vector2D{x, y}.length()));
}

TEST(Vector2D, LengthKeepsThePlainFormForInfiniteAndNaNComponents)
{
    struct Case {
        const char* name;
        double x;
        double y;
    };
    // The table covers both orders and both signs, since each component is squared separately. In
    // (1e200, nan) the first square overflows to +inf, yet inf + NaN is still NaN, so the overflow
    // must not turn the result into an infinity.
    const Case cases[] = {
        {"inf, 1", kInf, 1},        {"1, -inf", 1, -kInf},         {"inf, inf", kInf, kInf},
        {"-inf, inf", -kInf, kInf}, {"nan, 1", kNaN, 1},           {"1, nan", 1, kNaN},
        {"nan, inf", kNaN, kInf},   {"inf, nan", kInf, kNaN},      {"nan, 0", kNaN, 0},
        {"-nan, 1", -kNaN, 1},      {"nan, 1e-200", kNaN, 1e-200}, {"1e200, nan", 1e200, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Which NaN a sum passes on when both operands are NaN, and with what sign, is not fixed
        // by the language. That is why this comparison uses EXPECT_SAME_VALUE and not
        // EXPECT_SAME_BITS.
        EXPECT_SAME_VALUE(plainLength(c.x, c.y), (Vector2D{c.x, c.y}.length()));
    }
    // sqrt(inf + NaN) is NaN where hypot would give +inf: the plain form is what counts.
    EXPECT_TRUE(std::isnan(Vector2D{kInf, kNaN}.length()));
    EXPECT_SAME_BITS(kInf, (Vector2D{-kInf, 3}.length()));
}

TEST(Vector2D, LengthOfOrdinaryVectorsIsBitForBitThePlainForm)
{
    // Every magnitude within 2^+-250, where no square can overflow or leave the normal
    // range, and infinities and NaNs: sqrt(x * x + y * y) to the bit everywhere.
    std::mt19937_64 rng(20240611);
    // The engine yields the same sequence everywhere for a given seed, but the standard leaves the
    // distributions' algorithms open, so the sampled vectors can differ between standard
    // libraries. The property tested must hold for whatever is drawn.
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-250, 250);
    std::uniform_int_distribution<std::uint64_t> anyBits;
    const auto pattern = [&] {
        // Any sign and mantissa; the exponent of an infinity or a NaN one time in eight.
        const std::uint64_t bits = anyBits(rng);
        // 0x7FF is the exponent field of infinities and NaNs. Otherwise the field is 773 plus 0 to
        // 500, that is 773 to 1273, which without the bias of 1023 is an exponent from -250 to
        // 250.
        const std::uint64_t biased = (bits & 7) == 0 ? 0x7FF : 1023 - 250 + (bits >> 52) % 501;
        // The mask keeps the sign bit and the 52 mantissa bits and clears the exponent field,
        // which the shifted value then fills. The shift binds tighter than the |.
        return test_helpers::fromBits((bits & 0x800FFFFFFFFFFFFFu) | biased << 52);
    };
    for (int i = 0; i < 20000; ++i) {
        double x = 0;
        double y = 0;
        switch (i % 4) {
        case 0: // everyday magnitudes
            x = mantissa(rng) * 1000;
            y = mantissa(rng) * 1000;
            break;
        case 1: // a shared wide range of magnitudes
        {
            // One exponent for both components keeps their sizes comparable, so both squares
            // usually count in the rounded sum.
            const int e = exponent(rng);
            x = std::ldexp(mantissa(rng), e);
            y = std::ldexp(mantissa(rng), e);
            break;
        }
        case 2: // very different magnitudes
            // With separate exponents the smaller square often vanishes: once one component is
            // below 2^-27 of the other, its square is under 2^-54 of the larger one and is rounded
            // away.
            x = std::ldexp(mantissa(rng), exponent(rng));
            y = std::ldexp(mantissa(rng), exponent(rng));
            break;
        default: // bit patterns, infinities and NaNs included
            x = pattern();
            y = pattern();
            break;
        }
        const double plain = plainLength(x, y);
        const double len = Vector2D{x, y}.length();
        if (!test_helpers::sameValue(plain, len)) {
            ADD_FAILURE() << "length of (" << x << ", " << y << ") is " << len
                          << ", sqrt(x*x + y*y) is " << plain;
            // This leaves the for loop, not the switch, so the first mismatch is reported once
            // instead of up to 20000 times.
            break;
        }
    }
}

// --- normalized --------------------------------------------------------------------------

TEST(Vector2D, NormalizedOfThreeFourIsPointSixPointEight)
{
    const Vector2D n = Vector2D{3, 4}.normalized();
    // 3 / 5 and the literal 0.6 both round to the double nearest 0.6, so the bits agree.
    // Multiplying by the rounded reciprocal would give 3 * 0.2 = 0.6000000000000001.
    EXPECT_SAME_BITS(0.6, n.x);
    EXPECT_SAME_BITS(0.8, n.y);
    const Vector2D m = Vector2D{-3, 4}.normalized();
    EXPECT_SAME_BITS(-0.6, m.x);
    EXPECT_SAME_BITS(0.8, m.y);
    const Vector2D unit = Vector2D{0, -2}.normalized();
    EXPECT_SAME_BITS(0.0, unit.x);
    EXPECT_SAME_BITS(-1.0, unit.y);
    const Vector2D negZero = Vector2D{-0.0, 5}.normalized();
    EXPECT_SAME_BITS(-0.0, negZero.x);
    EXPECT_SAME_BITS(1.0, negZero.y);
}

TEST(Vector2D, NormalizedRefusesLengthBelowEpsilon)
{
    // The limit applies to the length, not to the components: (6e-10, 6e-10) has length about
    // 8.5e-10 and is refused, whereas (9e-10, 9e-10), at about 1.27e-9, would pass. The last entry
    // is the largest double below 1e-9, so it pins the limit from below.
    const Vector2D refused[] = {
        {0, 0},
        {-0.0, -0.0},
        {9e-10, 0},
        {0, -9e-10},
        {6e-10, 6e-10},
        {1e-200, 0},
        {1e-160, 1e-160},
        {std::numeric_limits<double>::denorm_min(), 0},
        {std::nextafter(1e-9, 0.0), 0},
    };
    for (const Vector2D& v : refused) {
        SCOPED_TRACE(testing::Message() << "(" << v.x << ", " << v.y << ")");
        EXPECT_THROW_MSG((void)v.normalized(), std::invalid_argument,
                         "Cannot normalize a zero vector");
    }
}

TEST(Vector2D, NormalizedErrorIsALogicErrorAndLeavesTheVectorUnchanged)
{
    const Vector2D zero{-0.0, 0};
    try {
        (void)zero.normalized();
        ADD_FAILURE() << "normalized of the zero vector did not throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot normalize a zero vector");
        // The handler catches the base class by reference, so the exception is not sliced and the
        // cast can still see its real type. Callers may rely on either class.
        EXPECT_NE(dynamic_cast<const std::invalid_argument*>(&error), nullptr);
    }
    try {
        (void)Vector2D{9e-10, 0}.normalized();
        ADD_FAILURE() << "normalized of (9e-10, 0) did not throw";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Cannot normalize a zero vector");
    }
    EXPECT_SAME_BITS(-0.0, zero.x);
    EXPECT_SAME_BITS(0.0, zero.y);
}

TEST(Vector2D, NormalizedAcceptsLengthOfExactlyEpsilon)
{
    const Vector2D v{1e-9, 0};
    // Checked first because the limit is strict: a length rounded down by a single bit would fall
    // below 1e-9, and normalized would throw.
    EXPECT_SAME_BITS(1e-9, v.length());
    Vector2D n;
    EXPECT_NO_THROW(n = v.normalized());
    EXPECT_SAME_BITS(1.0, n.x);
    EXPECT_SAME_BITS(0.0, n.y);

    const Vector2D down{0, -1e-9};
    Vector2D m;
    EXPECT_NO_THROW(m = down.normalized());
    EXPECT_SAME_BITS(0.0, m.x);
    EXPECT_SAME_BITS(-1.0, m.y);
}

TEST(Vector2D, NormalizedGivesUnitVectorsForHugeFiniteVectors)
{
    const Vector2D big{1e200, 1e200};
    Vector2D n;
    // ASSERT stops the test on a throw; otherwise n would still be (0, 0) and the checks below
    // would fail for a misleading reason.
    ASSERT_NO_THROW(n = big.normalized());
    const double len = norvex_elementary::hypot(runtime(1e200), runtime(1e200));
    EXPECT_SAME_BITS(runtimeDivide(1e200, len), n.x);
    EXPECT_SAME_BITS(runtimeDivide(1e200, len), n.y);
    EXPECT_NEAR(n.x, 0.7071067811865476, 1e-15);
    EXPECT_NEAR(n.y, 0.7071067811865476, 1e-15);

    const Vector2D oneAxis{-DBL_MAX, 0};
    const Vector2D m = oneAxis.normalized();
    EXPECT_SAME_BITS(-1.0, m.x);
    EXPECT_SAME_BITS(0.0, m.y);

    // Even hypot overflows here, yet the vector is finite: it still gives a unit vector, that
    // of the exactly halved vector, not (0, 0).
    const Vector2D n2 = Vector2D{DBL_MAX, -DBL_MAX}.normalized();
    // Halving is exact and keeps the direction. The length becomes about 1.27e308, which is
    // finite, while dividing DBL_MAX by an infinite length would give 0.
    const double half = DBL_MAX / 2;
    const double halfLength = norvex_elementary::hypot(runtime(half), runtime(half));
    EXPECT_SAME_BITS(runtimeDivide(half, halfLength), n2.x);
    EXPECT_SAME_BITS(runtimeDivide(-half, halfLength), n2.y);
    EXPECT_NEAR(n2.x, 0.7071067811865476, 1e-15);
    EXPECT_NEAR(n2.y, -0.7071067811865476, 1e-15);
}

TEST(Vector2D, NormalizedDoesNotRefuseNaN)
{
    Vector2D n;
    // The length is NaN, and NaN < 1e-9 is false, so nothing is thrown; a test written as !(length
    // >= 1e-9) would refuse it. Dividing by NaN then spoils both components, the ordinary 1
    // included.
    ASSERT_NO_THROW(n = (Vector2D{kNaN, 1}.normalized()));
    EXPECT_TRUE(std::isnan(n.x));
    EXPECT_TRUE(std::isnan(n.y));
    ASSERT_NO_THROW(n = (Vector2D{0, kNaN}.normalized()));
    EXPECT_TRUE(std::isnan(n.x));
    EXPECT_TRUE(std::isnan(n.y));
    // A NaN alongside a component below the tolerance is still not refused.
    ASSERT_NO_THROW(n = (Vector2D{kNaN, 1e-200}.normalized()));
    EXPECT_TRUE(std::isnan(n.x));
}

TEST(Vector2D, NormalizedOfInfiniteComponentGivesNaNAndZero)
{
    // length is +inf: inf / inf is NaN, 1 / inf is 0.
    const Vector2D n = Vector2D{kInf, 1}.normalized();
    // Unlike (DBL_MAX, -DBL_MAX), whose length merely overflows, this vector has an infinite
    // component, and no unit vector is expected of it.
    EXPECT_TRUE(std::isnan(n.x));
    EXPECT_SAME_BITS(0.0, n.y);
}

TEST(Vector2D, NormalizedDividesEachComponentByTheLength)
{
    // Multiplying by the reciprocal rounds twice and differs in the last bit for many of these.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> component(-100.0, 100.0);
    // Counts the vectors whose x would come out differently through the reciprocal. If there were
    // few, the bit comparisons below would prove little about how the division is done.
    int differsFromReciprocal = 0;
    for (int i = 0; i < 5000; ++i) {
        const double x = component(rng);
        const double y = component(rng);
        const double len = plainLength(x, y);
        // normalized throws below this limit. Above it the sum of the squares is at least about
        // 1e-18 and at most 20000, so plainLength is the right reference for the divisor.
        if (len < 1e-9) {
            continue;
        }
        const Vector2D n = Vector2D{x, y}.normalized();
        ASSERT_EQ(test_helpers::bitsOf(runtimeDivide(x, len)), test_helpers::bitsOf(n.x))
            << "(" << x << ", " << y << ")";
        ASSERT_EQ(test_helpers::bitsOf(runtimeDivide(y, len)), test_helpers::bitsOf(n.y))
            << "(" << x << ", " << y << ")";
        volatile double reciprocal = 1 / runtime(len);
        volatile double viaReciprocal = runtime(x) * reciprocal;
        if (test_helpers::bitsOf(viaReciprocal) != test_helpers::bitsOf(n.x)) {
            ++differsFromReciprocal;
        }
    }
    // Makes sure the sample can tell the two forms apart.
    EXPECT_GT(differsFromReciprocal, 100);
}

// --- products ----------------------------------------------------------------------------

TEST(Vector2D, PseudoCrossProductSignFollowsOrientation)
{
    // The result is x * other.y - y * other.x, here 1 * 1 - 0 * 0 = 1. It is positive when the
    // argument lies counter-clockwise from the vector, with y pointing up, and swapping the two
    // flips the sign.
    EXPECT_SAME_BITS(1.0, (Vector2D{1, 0}.pseudoCrossProduct(Vector2D{0, 1})));
    EXPECT_SAME_BITS(-1.0, (Vector2D{0, 1}.pseudoCrossProduct(Vector2D{1, 0})));
    EXPECT_SAME_BITS(0.0, (Vector2D{2, 4}.pseudoCrossProduct(Vector2D{1, 2})));
    EXPECT_SAME_BITS(0.0, (Vector2D{}.pseudoCrossProduct(Vector2D{3, 5})));
    EXPECT_SAME_BITS(-2.0, (Vector2D{1, 2}.pseudoCrossProduct(Vector2D{3, 4})));
    EXPECT_SAME_BITS(2.0, (Vector2D{3, 4}.pseudoCrossProduct(Vector2D{1, 2})));
}

TEST(Vector2D, PseudoCrossProductIsTwoRoundedProductsThenADifference)
{
    // a = 1 + 2^-27: a * a is 1 + 2^-26 + 2^-54, rounded to 1 + 2^-26. A fused multiply-add
    // would keep the 2^-54 and give 2^-54 instead of 0.
    const double a = 1 + std::ldexp(1.0, -27);
    const double b = 1 + std::ldexp(1.0, -26);
    // This computes a * a - 1 * b, and b is exactly the rounded a * a. The next line puts a * a on
    // the subtracted side, so fusing either product is noticed.
    EXPECT_SAME_BITS(0.0, (Vector2D{a, 1}.pseudoCrossProduct(Vector2D{b, a})));
    EXPECT_SAME_BITS(0.0, (Vector2D{1, a}.pseudoCrossProduct(Vector2D{a, b})));
    // x * other.y - y * other.x, not the other way round: the sign of a zero shows it.
    EXPECT_SAME_BITS(-0.0, (Vector2D{-0.0, 1}.pseudoCrossProduct(Vector2D{0, 1})));
    // 0 * 1 - 1 * -0 is 0 - (-0) = +0, whereas the line above gives -0 - 0 = -0.
    EXPECT_SAME_BITS(0.0, (Vector2D{0, 1}.pseudoCrossProduct(Vector2D{-0.0, 1})));
}

TEST(Vector2D, DotProductValues)
{
    EXPECT_SAME_BITS(-5.0, (Vector2D{1, 2}.dotProduct(Vector2D{3, -4})));
    EXPECT_SAME_BITS(-5.0, (Vector2D{3, -4}.dotProduct(Vector2D{1, 2})));
    EXPECT_SAME_BITS(0.0, (Vector2D{1, 0}.dotProduct(Vector2D{0, 1})));
    EXPECT_SAME_BITS(25.0, (Vector2D{3, 4}.dotProduct(Vector2D{3, 4})));
    // (-0 * 1) + (-0 * 1) keeps the negative zero.
    EXPECT_SAME_BITS(-0.0, (Vector2D{-0.0, -0.0}.dotProduct(Vector2D{1, 1})));
}

TEST(Vector2D, DotProductIsTwoRoundedProductsThenASum)
{
    const double a = 1 + std::ldexp(1.0, -27);
    const double b = 1 + std::ldexp(1.0, -26);
    // a * a + (-1 * b) cancels to 0 once a * a is rounded; a fused step would leave 2^-54. The
    // second check swaps the terms so that each product is tested.
    EXPECT_SAME_BITS(0.0, (Vector2D{a, -1}.dotProduct(Vector2D{a, b})));
    EXPECT_SAME_BITS(0.0, (Vector2D{-1, a}.dotProduct(Vector2D{b, a})));
}

TEST(Vector2D, ProductsLetNaNAndInfinityThrough)
{
    EXPECT_TRUE(std::isnan(Vector2D{kNaN, 0}.dotProduct(Vector2D{1, 1})));
    // inf * 0 is NaN, so a zero in the other vector does not hide an infinity. In the next check
    // both products are +inf, and their difference is NaN.
    EXPECT_TRUE(std::isnan(Vector2D{kInf, 0}.dotProduct(Vector2D{0, 1})));
    EXPECT_TRUE(std::isnan(Vector2D{kInf, kInf}.pseudoCrossProduct(Vector2D{1, 1})));
    EXPECT_SAME_BITS(kInf, (Vector2D{kInf, 0}.pseudoCrossProduct(Vector2D{0, 1})));
}

// --- component-wise arithmetic -----------------------------------------------------------

TEST(Vector2D, SumAndDifferenceAreComponentWise)
{
    const Vector2D a{1, 2};
    const Vector2D b{3, -4};
    const Vector2D sum = a + b;
    EXPECT_SAME_BITS(4.0, sum.x);
    EXPECT_SAME_BITS(-2.0, sum.y);
    const Vector2D difference = a - b;
    EXPECT_SAME_BITS(-2.0, difference.x);
    EXPECT_SAME_BITS(6.0, difference.y);
    // The operands are unchanged.
    EXPECT_EQ(a.x, 1.0);
    EXPECT_EQ(a.y, 2.0);
    EXPECT_EQ(b.x, 3.0);
    EXPECT_EQ(b.y, -4.0);
}

TEST(Vector2D, SumAndDifferenceKeepSignedZerosAndSpecialValues)
{
    const Vector2D negZero{-0.0, -0.0};
    const Vector2D posZero{0.0, 0.0};
    const Vector2D sum = negZero + negZero;
    EXPECT_SAME_BITS(-0.0, sum.x);
    EXPECT_SAME_BITS(-0.0, sum.y);
    // -0 + +0 is +0, while -0 + -0 stays -0. A sum that started from a +0 accumulator would lose
    // the sign in the case above.
    const Vector2D mixed = negZero + posZero;
    EXPECT_SAME_BITS(0.0, mixed.x);
    EXPECT_SAME_BITS(0.0, mixed.y);
    // x - other.x: -0 - (+0) is -0, while +0 - (-0) would be +0.
    const Vector2D difference = negZero - posZero;
    EXPECT_SAME_BITS(-0.0, difference.x);
    EXPECT_SAME_BITS(-0.0, difference.y);
    const Vector2D reversed = posZero - negZero;
    EXPECT_SAME_BITS(0.0, reversed.x);
    EXPECT_SAME_BITS(0.0, reversed.y);

    const Vector2D infinities = Vector2D{kInf, 1} - Vector2D{kInf, kNaN};
    EXPECT_TRUE(std::isnan(infinities.x));
    EXPECT_TRUE(std::isnan(infinities.y));
    // inf + -inf makes x NaN, while y is still an ordinary sum: a special value in one component
    // must not spread to the other.
    const Vector2D opposite = Vector2D{kInf, 0} + Vector2D{-kInf, DBL_MAX};
    EXPECT_TRUE(std::isnan(opposite.x));
    EXPECT_SAME_BITS(DBL_MAX, opposite.y);
    const Vector2D overflow = Vector2D{DBL_MAX, -DBL_MAX} + Vector2D{DBL_MAX, -DBL_MAX};
    EXPECT_SAME_BITS(kInf, overflow.x);
    EXPECT_SAME_BITS(-kInf, overflow.y);
}

TEST(Vector2D, ScalingMultipliesBothComponents)
{
    const Vector2D v{1.5, -2};
    const Vector2D doubled = v * 2;
    EXPECT_SAME_BITS(3.0, doubled.x);
    EXPECT_SAME_BITS(-4.0, doubled.y);
    const Vector2D flipped = v * -1.0;
    EXPECT_SAME_BITS(-1.5, flipped.x);
    EXPECT_SAME_BITS(2.0, flipped.y);
    const Vector2D nan = v * kNaN;
    EXPECT_TRUE(std::isnan(nan.x));
    EXPECT_TRUE(std::isnan(nan.y));
    const Vector2D infinite = v * kInf;
    EXPECT_SAME_BITS(kInf, infinite.x);
    EXPECT_SAME_BITS(-kInf, infinite.y);
    const Vector2D zeroTimesInf = Vector2D{0, 1} * kInf;
    EXPECT_TRUE(std::isnan(zeroTimesInf.x));
    EXPECT_SAME_BITS(kInf, zeroTimesInf.y);
    EXPECT_EQ(v.x, 1.5);
    EXPECT_EQ(v.y, -2.0);
}

TEST(Vector2D, ScalingByZeroKeepsTheSign)
{
    const Vector2D scaled = Vector2D{-1, 2} * 0;
    EXPECT_SAME_BITS(-0.0, scaled.x);
    EXPECT_SAME_BITS(0.0, scaled.y);
    // The tolerant == accepts -0 for 0, so it cannot replace the two bit checks above.
    EXPECT_TRUE(scaled == (Vector2D{0, 0}));

    const Vector2D byNegativeZero = Vector2D{-1, 2} * -0.0;
    EXPECT_SAME_BITS(0.0, byNegativeZero.x);
    EXPECT_SAME_BITS(-0.0, byNegativeZero.y);

    Vector2D inPlace{3, -4};
    inPlace *= 0;
    EXPECT_SAME_BITS(0.0, inPlace.x);
    EXPECT_SAME_BITS(-0.0, inPlace.y);
}

TEST(Vector2D, CompoundAssignmentsReturnTheObjectItself)
{
    Vector2D v{1, 2};
    Vector2D& afterPlus = (v += Vector2D{3, 4});
    EXPECT_EQ(&afterPlus, &v);
    EXPECT_SAME_BITS(4.0, v.x);
    EXPECT_SAME_BITS(6.0, v.y);

    Vector2D& afterMinus = (v -= Vector2D{1, 10});
    EXPECT_EQ(&afterMinus, &v);
    EXPECT_SAME_BITS(3.0, v.x);
    EXPECT_SAME_BITS(-4.0, v.y);

    Vector2D& afterTimes = (v *= -0.5);
    EXPECT_EQ(&afterTimes, &v);
    EXPECT_SAME_BITS(-1.5, v.x);
    EXPECT_SAME_BITS(2.0, v.y);

    // Chained: each step works on the same object.
    Vector2D chained{1, 1};
    ((chained += Vector2D{1, 0}) -= Vector2D{0, 3}) *= 2;
    // (1, 1) becomes (2, 1), then (2, -2), then (4, -4). If += returned a copy, the later steps
    // would change a temporary and leave chained at (2, 1).
    EXPECT_SAME_BITS(4.0, chained.x);
    EXPECT_SAME_BITS(-4.0, chained.y);
}

TEST(Vector2D, CompoundAssignmentsMatchTheBinaryForms)
{
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> component(-1e6, 1e6);
    for (int i = 0; i < 1000; ++i) {
        // Inside braces the calls run from left to right, so x is drawn before y, unlike the
        // arguments of a function call, whose order is unspecified.
        const Vector2D a{component(rng), component(rng)};
        const Vector2D b{component(rng), component(rng)};
        const double s = component(rng);
        Vector2D plus = a;
        plus += b;
        Vector2D minus = a;
        minus -= b;
        Vector2D times = a;
        times *= s;
        ASSERT_EQ(test_helpers::bitsOf((a + b).x), test_helpers::bitsOf(plus.x));
        ASSERT_EQ(test_helpers::bitsOf((a + b).y), test_helpers::bitsOf(plus.y));
        ASSERT_EQ(test_helpers::bitsOf((a - b).x), test_helpers::bitsOf(minus.x));
        ASSERT_EQ(test_helpers::bitsOf((a - b).y), test_helpers::bitsOf(minus.y));
        ASSERT_EQ(test_helpers::bitsOf((a * s).x), test_helpers::bitsOf(times.x));
        ASSERT_EQ(test_helpers::bitsOf((a * s).y), test_helpers::bitsOf(times.y));
        // The two forms could agree and both be wrong, so one component of the difference and one
        // of the product are also compared with a single rounded operation.
        volatile double ex = runtime(a.x) - runtime(b.x);
        ASSERT_EQ(test_helpers::bitsOf(ex), test_helpers::bitsOf(minus.x));
        volatile double ey = runtime(a.y) * runtime(s);
        ASSERT_EQ(test_helpers::bitsOf(ey), test_helpers::bitsOf(times.y));
    }
}
