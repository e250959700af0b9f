// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief Circle2D, the circle parametrised by angle.

#include "icurve2d.h"
#include "norvex_math_export.h"
#include "point2d.h"

/// Circle p(t) = c + r * (cos t, sin t) of centre c and radius r, t in radians
/// counter-clockwise from +x. The constructor stores |radius|; scale and transform may later
/// make r zero or negative (a negative radius samples the point at t + pi). rotate
/// deliberately leaves the circle unchanged: turning a circle about its own centre maps it
/// onto itself.
class NORVEX_MATH_EXPORT Circle2D : public ICurve2D {
public:
    /// Stores the centre and |radius|.
    Circle2D(const Point2D& center, double radius);
    /// Member-wise copy and move; a moved-from circle keeps its values.
    ///@{
    Circle2D(const Circle2D& other);
    Circle2D(Circle2D&& other) noexcept;
    Circle2D& operator=(const Circle2D& other);
    Circle2D& operator=(Circle2D&& other) noexcept;
    ~Circle2D() override;
    ///@}

    /// c + r * (cos t, sin t): t is an angle in radians, not arc length; cos and
    /// sin are the library's own, correctly rounded.
    [[nodiscard]] Point2D getPoint(double t) const override;
    /// One transform with Matrix3::translate(v): the radius is kept.
    void move(const Vector2D& v) override;
    /// About the centre; the radius is multiplied by sx only (sy does not touch it), so a
    /// negative sx gives a negative radius.
    void scale(double sx, double sy) override;
    /// Does nothing: a turn about its own centre maps a circle onto itself.
    void rotate(double angle) override;
    /// The centre c becomes c * m. The radius is multiplied by m00 when m10 is exactly 0 (no
    /// rotation part); otherwise by the length of the image of the unit x vector,
    /// hypot(m00, m10), with the sign of m00, so a rotation keeps the radius (see "Numerical
    /// safeguards" in HACKING.md).
    void transform(const Matrix3& m) override;

    /// Tolerant centre equality and radii closer than EPSILON. Non-const members, as the
    /// interface has always had them.
    ///@{
    [[nodiscard]] bool operator==(const Circle2D& other);
    [[nodiscard]] bool operator!=(const Circle2D& other);
    ///@}

private:
    Point2D center_;
    double radius_;
};
