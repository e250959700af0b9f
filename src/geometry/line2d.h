// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief Line2D, the infinite straight line.

#include "icurve2d.h"
#include "norvex_math_export.h"
#include "point2d.h"
#include "vector2d.h"

/// Infinite oriented line l(t) = point_ + t * direction_, direction_ of unit length: t is the
/// signed distance from point_. move, scale and rotate are built from three (move: one) calls
/// of the virtual transform, anchored at point_, so a subclass that replaces transform changes
/// them too.
class NORVEX_MATH_EXPORT Line2D : public ICurve2D {
public:
    /// Stores direction.normalized(): throws std::invalid_argument("Cannot normalize a zero
    /// vector") when the direction is shorter than EPSILON.
    Line2D(const Point2D& point, const Vector2D& direction);
    /// Member-wise copy and move; a moved-from line keeps its values.
    ///@{
    Line2D(const Line2D& other);
    Line2D(Line2D&& other) noexcept;
    Line2D& operator=(const Line2D& other);
    Line2D& operator=(Line2D&& other) noexcept;
    ~Line2D() override;
    ///@}

    /// point_ + t * direction_: t is the signed distance from the stored point.
    [[nodiscard]] Point2D getPoint(double t) const override;
    /// One transform with Matrix3::translate(v).
    void move(const Vector2D& v) override;
    /// About the stored point, as three transforms: translate to the origin, scale, translate
    /// back. Throws like transform when the scaled direction is shorter than EPSILON; point_ is
    /// then left at the origin (the first of the three steps has run).
    void scale(double sx, double sy) override;
    /// About the stored point, as three transforms like scale; radians, counter-clockwise.
    void rotate(double angle) override;
    /// point_ = point_ * m, then direction_ = (direction_ * m).normalized(). When that throws
    /// "Cannot normalize a zero vector", point_ is already transformed and direction_ is kept.
    void transform(const Matrix3& m) override;

    /// Compares the stored point and direction with the tolerant point and vector equality,
    /// so opposite directions differ. Non-const members, as the interface has always had them.
    ///@{
    [[nodiscard]] bool operator==(const Line2D& other);
    [[nodiscard]] bool operator!=(const Line2D& other);
    ///@}

private:
    Point2D point_;
    Vector2D direction_;
};
