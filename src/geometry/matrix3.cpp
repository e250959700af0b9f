// SPDX-License-Identifier: MIT
#include "matrix3.h"

#include "detail/matrix_application.h"
#include "elementary/correctly_rounded.h"
#include "point2d.h"
#include "vector2d.h"

#include <cmath>

// Builds every matrix through one nine-value constructor, multiplies matrices by each other or by
// a number, and applies them to points and vectors. The factories and both plain products return a
// new matrix, while the compound product changes the one it is called on. The application itself
// lives in norvex_detail, whose bodies Line2D::transform calls directly too.
Matrix3::Matrix3() : Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1) {}

Matrix3::Matrix3(double a00) : Matrix3(a00, 0, 0, 0, 1, 0, 0, 0, 1) {}

Matrix3::Matrix3(double a00, double a01, double a02, //
                 double a10, double a11, double a12, //
                 double a20, double a21, double a22)
    : m00(a00), m01(a01), m02(a02), //
      m10(a10), m11(a11), m12(a12), //
      m20(a20), m21(a21), m22(a22)
{
}

Matrix3 Matrix3::translate(const Vector2D& v)
{
    return Matrix3(1, 0, v.x, //
                   0, 1, v.y, //
                   0, 0, 1);
}

Matrix3 Matrix3::scale(double sx, double sy)
{
    return Matrix3(sx, 0, 0, //
                   0, sy, 0, //
                   0, 0, 1);
}

Matrix3 Matrix3::rotate(double angle)
{
    double s;
    double c;
    // The sine is the first output and the cosine the second; swapped, an angle of 0 would no
    // longer give the identity.
    norvex_elementary::sinCos(angle, s, c);
    return Matrix3(c, -s, 0, //
                   s, c, 0,  //
                   0, 0, 1);
}

// Order matters: scale(2, 2) * translate((3, 0)) gets m02 = 2 * 3 + 0 * 0 + 0 * 1 = 6, while the
// reverse product keeps 3.
Matrix3 Matrix3::operator*(const Matrix3& b) const
{
    const Matrix3& a = *this;
    return Matrix3(a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20, //
                   a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21, //
                   a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22, //
                   a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20, //
                   a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21, //
                   a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22, //
                   a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20, //
                   a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21, //
                   a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22);
}

Matrix3 Matrix3::operator*(double s) const
{
    return Matrix3(m00 * s, m01 * s, m02 * s, //
                   m10 * s, m11 * s, m12 * s, //
                   m20 * s, m21 * s, m22 * s);
}

// s is a copy, so m *= m.m00 multiplies all nine elements by the old m00.
Matrix3& Matrix3::operator*=(double s)
{
    m00 = m00 * s;
    m01 = m01 * s;
    m02 = m02 * s;
    m10 = m10 * s;
    m11 = m11 * s;
    m12 = m12 * s;
    m20 = m20 * s;
    m21 = m21 * s;
    m22 = m22 * s;
    return *this;
}

Point2D operator*(const Point2D& point, const Matrix3& m)
{
    return norvex_detail::applyToPoint(m, point);
}

Vector2D operator*(const Vector2D& vector, const Matrix3& m)
{
    return norvex_detail::applyToVector(m, vector);
}
