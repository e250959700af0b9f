// SPDX-License-Identifier: MIT
#include "circle2d.h"

#include "detail/matrix_application.h"
#include "elementary/correctly_rounded.h"
#include "geometry_functions.h"
#include "matrix3.h"
#include "shortcuts/known_angles.h"

#include <cmath>

Circle2D::Circle2D(const Point2D& center, double radius)
    : center_(center), radius_(std::fabs(radius))
{
}

Circle2D::Circle2D(const Circle2D&) = default;
Circle2D::Circle2D(Circle2D&&) noexcept = default;
Circle2D& Circle2D::operator=(const Circle2D&) = default;
Circle2D& Circle2D::operator=(Circle2D&&) noexcept = default;
Circle2D::~Circle2D() = default;

Point2D Circle2D::getPoint(double t) const
{
    double sine;
    double cosine;
    if (!norvex_kernels::sinCosOfKnownAngle(t, sine, cosine)) {
        norvex_elementary::sinCos(t, sine, cosine);
    }
    return Point2D{center_.x + radius_ * cosine, center_.y + radius_ * sine};
}

void Circle2D::move(const Vector2D& v)
{
    transform(Matrix3::translate(v));
}

void Circle2D::scale(double sx, double sy)
{
    // Three separate virtual transforms about the centre as it was on entry; the radius is
    // multiplied by 1, sx and 1 in turn.
    const Point2D center = center_;
    transform(Matrix3::translate(Vector2D{-center.x, -center.y}));
    transform(Matrix3::scale(sx, sy));
    transform(Matrix3::translate(Vector2D{center.x, center.y}));
}

void Circle2D::rotate(double)
{
    // A rotation about the centre maps the circle onto itself.
}

void Circle2D::transform(const Matrix3& m)
{
    center_ = norvex_detail::applyToPoint(m, center_);
    if (m.m10 == 0) {
        // No rotation part: m00 is the x scale, sign included (a mirror gives a negative radius).
        radius_ = radius_ * m.m00;
    } else {
        // m00 alone would shrink the radius under a rotation; the image of the unit x vector
        // has the right length, and m00's sign keeps a half turn's negated radius.
        radius_ = radius_ * std::copysign(norvex_elementary::hypot(m.m00, m.m10), m.m00);
    }
}

bool Circle2D::operator==(const Circle2D& other)
{
    return center_ == other.center_ && doubleEQ(radius_, other.radius_, EPSILON);
}

bool Circle2D::operator!=(const Circle2D& other)
{
    return !(*this == other);
}
