// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief Vector2D, a displacement or direction in the plane.

#include "norvex_math_export.h"

/// A displacement or direction in the plane (y grows upward). Plain value: two public doubles,
/// (0, 0) by default, built as Vector2D{x, y}; every double is accepted, NaN and infinities
/// flow through the arithmetic.
struct NORVEX_MATH_EXPORT Vector2D {
    /// Components; every double is accepted.
    ///@{
    double x = 0;
    double y = 0;
    ///@}

    /// sqrt(x*x + y*y) in that order; falls back to hypot only where the squares
    /// overflow or underflow, so the length of (1e200, 1e200) is finite (see "Numerical
    /// safeguards" in HACKING.md).
    [[nodiscard]] double length() const;
    /// The unit vector of the same direction, each component divided by length().
    /// Throws std::invalid_argument("Cannot normalize a zero vector") when length() < EPSILON
    /// (strict: a length of exactly 1e-9 is accepted). A NaN length is not refused. A finite
    /// vector too long for length() still gives a unit vector: it is first halved, exactly
    /// (see "Numerical safeguards" in HACKING.md).
    [[nodiscard]] Vector2D normalized() const;
    /// x * other.y - y * other.x: positive when other turns counter-clockwise from this vector.
    [[nodiscard]] double pseudoCrossProduct(const Vector2D& other) const;
    /// x * other.x + y * other.y, in that order.
    [[nodiscard]] double dotProduct(const Vector2D& other) const;

    /// Component-wise sum and difference; the compound forms change this vector and return it.
    ///@{
    [[nodiscard]] Vector2D operator+(const Vector2D& other) const;
    Vector2D& operator+=(const Vector2D& other);
    [[nodiscard]] Vector2D operator-(const Vector2D& other) const;
    Vector2D& operator-=(const Vector2D& other);
    ///@}
    /// Both components times s; the compound form changes this vector and returns it.
    ///@{
    [[nodiscard]] Vector2D operator*(double s) const;
    Vector2D& operator*=(double s);
    ///@}

    /// Tolerant: each component differs by less than EPSILON (strict, absolute, not
    /// transitive). A NaN or infinite component makes a vector unequal to itself.
    ///@{
    [[nodiscard]] bool operator==(const Vector2D& other) const;
    [[nodiscard]] bool operator!=(const Vector2D& other) const;
    ///@}
};
