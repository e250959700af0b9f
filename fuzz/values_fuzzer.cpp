// SPDX-License-Identifier: MIT
// Points, vectors and matrices: arithmetic on a few registers with arbitrary doubles.
#include "fuzz_support.h"

#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include <array>

namespace {

// The gap between 1 and the next double. Multiplied by a normal value it gives between one and two
// ulps of that value, so the tolerances below are relative.
constexpr double kUlp = DBL_EPSILON;

// Row by row, so that index 5 is m12; this lets the checks below compare matrices in a loop.
std::array<double, 9> elements(const Matrix3& m)
{
    return {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22};
}

void checkLength(const Vector2D& v)
{
    const double len = v.length();
    // Asked of every vector, infinite and NaN coordinates included; the comparison with std::hypot
    // below is for finite ones only.
    FUZZ_CHECK(std::isnan(len) || len >= 0);
    if (!fuzz::isFinite(v)) {
        return;
    }
    // sqrt(x*x + y*y) rounds three times, and the library's own correctly rounded hypot takes
    // over where the squares leave the normal range, so the length stays within 2 ulps of the
    // C library's hypot, which is itself within an ulp: for a subnormal result that is the
    // subnormal unit 2^-1074, not a fraction of the result.
    const double reference = std::hypot(v.x, v.y);
    // At the overflow threshold either may round to the largest double where the other
    // overflows (the library's is the correctly rounded one).
    const bool acrossOverflow =
        (len == DBL_MAX && std::isinf(reference)) || (std::isinf(len) && reference == DBL_MAX);
    if (acrossOverflow) {
        return;
    }
    if (std::isfinite(reference) && reference > 0) {
        // For a reference of 5 the allowance is about 2.2e-15. For the smallest subnormal the
        // relative part rounds to zero, and only the added 2^-1074 leaves room for a neighbouring
        // value.
        FUZZ_CHECK(std::fabs(len - reference) <= 2 * kUlp * reference + 0x1p-1074);
    } else {
        // The reference is zero or infinite here, where a relative tolerance means nothing, so the
        // length has to agree outright.
        FUZZ_CHECK(fuzz::sameValue(len, reference));
    }
}

void checkNormalized(const Vector2D& v)
{
    Vector2D unit;
    // unit is assigned only if normalized() returns; after a throw it still holds its initial
    // value and is not looked at.
    const bool threw =
        fuzz::throwsExactly("Cannot normalize a zero vector", [&] { unit = v.normalized(); });
    // Ties the throw to the very length the class reports. A NaN length compares false, so such a
    // vector must not throw.
    FUZZ_CHECK(threw == (v.length() < EPSILON));
    if (!threw && fuzz::isFinite(v)) {
        // This also covers finite vectors whose length overflows to infinity, such as (DBL_MAX,
        // DBL_MAX): they too must give a finite vector of length 1.
        FUZZ_CHECK(fuzz::isFinite(unit));
        FUZZ_CHECK(std::fabs(std::hypot(unit.x, unit.y) - 1) <= 4 * kUlp);
    }
}

template <class T>
void checkEquality(const T& a, const T& b)
{
    // These two hold for any operands, NaN included. Transitivity is not asked for, since point
    // equality is tolerant: a near b and b near c does not put a near c.
    FUZZ_CHECK((a == b) == !(a != b));
    FUZZ_CHECK((a == b) == (b == a));
    // Equal to itself exactly when every coordinate is finite.
    FUZZ_CHECK((a == a) == fuzz::isFinite(a));
}

void checkMatrix(const Matrix3& m, const Point2D& p, const Vector2D& v, double s)
{
    // The application never reads row 2, and a vector never reads the translation column.
    Matrix3 other = m;
    // Row 2 gets values that would show up in the result if a point were divided by a homogeneous
    // coordinate.
    other.m20 = 5;
    other.m21 = -7;
    other.m22 = 0;
    FUZZ_CHECK(fuzz::sameBits(p * m, p * other));
    // Changed only after the point check, because a point does read the translation column.
    other.m02 = 11;
    other.m12 = -13;
    const Vector2D a = v * m;
    const Vector2D b = v * other;
    FUZZ_CHECK(fuzz::sameBits(a.x, b.x) && fuzz::sameBits(a.y, b.y));

    Matrix3 scaled = m;
    // The in-place and the binary form must agree to the bit in all nine elements, whatever m and
    // s hold.
    scaled *= s;
    const Matrix3 product = m * s;
    const std::array<double, 9> scaledElements = elements(scaled);
    const std::array<double, 9> productElements = elements(product);
    for (std::size_t i = 0; i < 9; ++i) {
        FUZZ_CHECK(fuzz::sameBits(scaledElements[i], productElements[i]));
    }

    const std::array<double, 9> e = elements(m);
    // Finite elements only: the identity's zeros times an infinity give NaN, which would spread to
    // other elements of the product.
    if (std::all_of(e.begin(), e.end(), [](double x) { return std::isfinite(x); })) {
        const std::array<double, 9> left = elements(Matrix3() * m);
        const std::array<double, 9> right = elements(m * Matrix3());
        for (std::size_t i = 0; i < 9; ++i) {
            // Compared with == because adding the zero products can turn an element of -0 into +0.
            FUZZ_CHECK(left[i] == e[i] && right[i] == e[i]);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    // The registers live across steps, so one operation's result, overflowed or NaN as it may be,
    // becomes the operand of later ones.
    Vector2D vectors[3];
    Point2D points[3];
    Matrix3 matrix;

    while (!in.done()) {
        // v and w, like p and q, may name the same register, so the compound operators are also
        // run with an operand aliasing their target.
        Vector2D& v = vectors[in.pick(3)];
        const Vector2D& w = vectors[in.pick(3)];
        Point2D& p = points[in.pick(3)];
        const Point2D& q = points[in.pick(3)];
        switch (in.pick(14)) {
        case 0:
            v = in.vector();
            break;
        case 1:
            p = in.point();
            break;
        case 2: {
            // Sums commute, value for value.
            const Vector2D sum = v + w;
            const Vector2D reversed = w + v;
            FUZZ_CHECK(fuzz::sameValue(sum.x, reversed.x) && fuzz::sameValue(sum.y, reversed.y));
            v += w;
            FUZZ_CHECK(fuzz::sameValue(v.x, sum.x) && fuzz::sameValue(v.y, sum.y));
            break;
        }
        case 3: {
            const Vector2D difference = v - w;
            v -= w;
            FUZZ_CHECK(fuzz::sameBits(v.x, difference.x) && fuzz::sameBits(v.y, difference.y));
            break;
        }
        case 4: {
            // Drawn once and kept, so that both forms multiply by the same factor.
            const double s = in.number();
            const Vector2D product = v * s;
            v *= s;
            FUZZ_CHECK(fuzz::sameBits(v.x, product.x) && fuzz::sameBits(v.y, product.y));
            break;
        }
        case 5:
            checkLength(v);
            break;
        case 6:
            checkNormalized(v);
            break;
        case 7: {
            // Both products are antisymmetric or symmetric value for value.
            FUZZ_CHECK(fuzz::sameValue(v.dotProduct(w), w.dotProduct(v)));
            const double cross = v.pseudoCrossProduct(w);
            const double crossReversed = w.pseudoCrossProduct(v);
            // Swapping the operands must flip the sign: 3 one way, -3 the other.
            FUZZ_CHECK(fuzz::sameValue(cross, -crossReversed));
            break;
        }
        case 8: {
            const Point2D moved = p + w;
            p += w;
            FUZZ_CHECK(fuzz::sameBits(p, moved));
            break;
        }
        case 9: {
            const Vector2D between = p - q;
            const Vector2D back = q - p;
            // With p and q the same finite point, between is +0 and -back is -0, so a bitwise
            // comparison would not hold here.
            FUZZ_CHECK(fuzz::sameValue(between.x, -back.x) && fuzz::sameValue(between.y, -back.y));
            break;
        }
        case 10:
            checkEquality(p, q);
            checkEquality(v, w);
            break;
        case 11:
            switch (in.pick(4)) {
            case 0:
                matrix = Matrix3::translate(in.vector());
                break;
            case 1:
                matrix = Matrix3::scale(in.number(), in.number());
                break;
            case 2: {
                matrix = Matrix3::rotate(in.number());
                // The two sine elements must be exact opposites and the two cosine elements
                // identical, with no rounding difference between them.
                FUZZ_CHECK(fuzz::sameBits(matrix.m01, -matrix.m10));
                FUZZ_CHECK(fuzz::sameBits(matrix.m00, matrix.m11));
                break;
            }
            default: {
                const double a = in.number();
                const double b = in.number();
                const double c = in.number();
                // All nine elements are arbitrary, row 2 included, so checkMatrix also meets
                // matrices that are not affine.
                matrix = Matrix3(a, b, c, in.number(), in.number(), in.number(), in.number(),
                                 in.number(), in.number());
                break;
            }
            }
            break;
        case 12:
            checkMatrix(matrix, p, v, in.number());
            break;
        default: {
            // Nothing is checked in this step; it feeds the registers. other is built while w
            // still has its old value, even if w is v, and p and v then both go through the
            // updated matrix.
            const Matrix3 other = Matrix3::rotate(in.number()) * Matrix3::translate(w);
            matrix = matrix * other;
            p = p * matrix;
            v = v * matrix;
            break;
        }
        }
    }
    return 0;
}
