// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief ICurve2D, the interface shared by every curve, the host's own included.

#include "norvex_math_export.h"
#include "point2d.h"

struct Matrix3;
struct Vector2D;

/// Abstract parametric curve: getPoint(t) yields a point for every real t, and the curve can
/// be moved, scaled, rotated and transformed in place. What t means is each curve's own.
class NORVEX_MATH_EXPORT ICurve2D {
public:
    /// Stateless: the copy members copy nothing, and there are no move members, so moving the
    /// interface part of a derived object copies it.
    ///@{
    ICurve2D() noexcept;
    ICurve2D(const ICurve2D& other) noexcept;
    ICurve2D& operator=(const ICurve2D& other) noexcept;
    virtual ~ICurve2D();
    ///@}

    /// The point at parameter t; every real t has one.
    [[nodiscard]] virtual Point2D getPoint(double t) const = 0;
    /// Translates the whole curve by v.
    virtual void move(const Vector2D& v) = 0;
    /// Scales by sx along x and sy along y about the curve's own anchor.
    virtual void scale(double sx, double sy) = 0;
    /// Turns about the curve's own anchor; radians, counter-clockwise for a positive angle.
    virtual void rotate(double angle) = 0;
    /// Applies m to the curve with the `point * matrix` convention of Matrix3.
    virtual void transform(const Matrix3& m) = 0;
};
