// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief Point2D, a position in the plane, and its text form.

#include "norvex_math_export.h"
#include "vector2d.h"

#include <iosfwd>
#include <type_traits>

/// A position in the plane (y grows upward). Plain value: two public doubles, (0, 0) by
/// default, built as Point2D{x, y}. Point minus point is a Vector2D, point plus vector a point;
/// points are not added to each other nor scaled.
struct NORVEX_MATH_EXPORT Point2D {
    /// Coordinates; every double is accepted, NaN and infinities included.
    ///@{
    double x = 0;
    double y = 0;
    ///@}

    /// The vector from other to this point.
    [[nodiscard]] Vector2D operator-(const Point2D& other) const;
    /// This point displaced by v.
    [[nodiscard]] Point2D operator+(const Vector2D& v) const;
    /// Displaces this point by v and returns it.
    Point2D& operator+=(const Vector2D& v);

    /// Tolerant: each coordinate differs by less than EPSILON (strict, absolute, not
    /// transitive). A NaN or infinite coordinate makes a point unequal to itself.
    ///@{
    [[nodiscard]] bool operator==(const Point2D& other) const;
    [[nodiscard]] bool operator!=(const Point2D& other) const;
    ///@}
};

/// Points have no scaling: `point * 2.0` does not compile, and the compiler's message says
/// why. Without this overload, 2.0 would convert into Matrix3(2.0) and silently give (2x, y).
/// It is never instantiated in a program that compiles, so the library exports nothing for it.
template <class Scalar, typename std::enable_if<std::is_arithmetic<Scalar>::value, int>::type = 0>
Point2D operator*(const Point2D& point, Scalar)
{
    static_assert(!std::is_arithmetic<Scalar>::value,
                  "Norvex_Math: a Point2D is not scaled by a number (point * 2.0 would read 2.0 as "
                  "Matrix3(2.0) and scale x alone); write point * Matrix3::scale(sx, sy)");
    return point;
}

/// Writes "{ x ; y }" with the stream's own settings; no line end, no flush.
NORVEX_MATH_EXPORT std::ostream& operator<<(std::ostream& os, const Point2D& point);
