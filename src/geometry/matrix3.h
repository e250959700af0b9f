// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief Matrix3, the affine transformation, and its application to points and vectors.

#include "norvex_math_export.h"

struct Point2D;
struct Vector2D;

/// A 3x3 matrix of doubles, row by row m00..m22, acting on columns with the matrix on the
/// left: a point (x, y) is the column (x, y, 1), a vector (x, y, 0). The library nevertheless
/// writes the application as `point * matrix`. Any nine doubles are a valid matrix.
struct NORVEX_MATH_EXPORT Matrix3 {
    /// Elements row by row: m02 and m12 hold the translation; the factories leave the bottom
    /// row (0, 0, 1), which the application to points and vectors never reads.
    ///@{
    double m00, m01, m02;
    double m10, m11, m12;
    double m20, m21, m22;
    ///@}

    /// The identity.
    Matrix3();
    /// m00 set, the other eight fields the identity's. Explicit: a number never turns into a
    /// matrix unseen, since `line.transform(2.0)` or `Matrix3 m = 3;` would scale x alone.
    explicit Matrix3(double m00);
    /// Two to nine arguments: the k-th sets the k-th field, missing trailing arguments take
    /// the identity's values.
    Matrix3(double m00, double m01, double m02 = 0,         //
            double m10 = 0, double m11 = 1, double m12 = 0, //
            double m20 = 0, double m21 = 0, double m22 = 1);

    /// Translation by v, rows (1, 0, v.x), (0, 1, v.y), (0, 0, 1); vectors are not moved by it.
    [[nodiscard]] static Matrix3 translate(const Vector2D& v);
    /// Scaling about the origin, rows (sx, 0, 0), (0, sy, 0), (0, 0, 1); a negative factor
    /// mirrors, zero collapses the axis.
    [[nodiscard]] static Matrix3 scale(double sx, double sy);
    /// Rotation about the origin by an angle in radians, counter-clockwise for a positive angle:
    /// rows (cos, -sin, 0), (sin, cos, 0), (0, 0, 1), with the library's correctly rounded sin
    /// and cos.
    [[nodiscard]] static Matrix3 rotate(double angle);

    /// The ordinary product this * other: other acts first when applied to a point.
    [[nodiscard]] Matrix3 operator*(const Matrix3& other) const;
    /// Every element, m22 and the translation included, times s; the compound form changes this
    /// matrix and returns it.
    ///@{
    [[nodiscard]] Matrix3 operator*(double s) const;
    Matrix3& operator*=(double s);
    ///@}
};

/// m applied to the point, (m00 x + m01 y + m02, m10 x + m11 y + m12): rows 0 and 1 only,
/// translation included (no projective division).
NORVEX_MATH_EXPORT Point2D operator*(const Point2D& point, const Matrix3& m);
/// m applied to the vector, (m00 x + m01 y, m10 x + m11 y): the linear part only, translation
/// ignored; not normalised.
NORVEX_MATH_EXPORT Vector2D operator*(const Vector2D& vector, const Matrix3& m);
