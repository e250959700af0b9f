// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief Line2D, the infinite straight line.

#include "icurve2d.h"
#include "norvex_math_export.h"
#include "point2d.h"
#include "vector2d.h"

/// Infinite oriented line l(t) = p + t * d through the point p it was given, along d, the
/// given direction normalised to unit length: t is the signed distance from p. move, scale and
/// rotate are built from three (move: one) calls of the virtual transform, anchored at p, so a
/// subclass that replaces transform changes them too.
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

    /// p + t * d: t is the signed distance from p along the unit direction d.
    [[nodiscard]] Point2D getPoint(double t) const override;
    /// One transform with Matrix3::translate(v).
    void move(const Vector2D& v) override;
    /// About the stored point, as three transforms: translate to the origin, scale, translate
    /// back. Throws like transform when the scaled direction is shorter than EPSILON; p is then
    /// left at the origin (the first of the three steps has run).
    void scale(double sx, double sy) override;
    /// About the stored point, as three transforms like scale; radians, counter-clockwise.
    void rotate(double angle) override;
    /// p becomes p * m, then d becomes (d * m).normalized(). When that throws "Cannot
    /// normalize a zero vector", p is already transformed and d is kept.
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
