// SPDX-License-Identifier: MIT
#include "line2d.h"

#include "detail/matrix_application.h"
#include "matrix3.h"

Line2D::Line2D(const Point2D& point, const Vector2D& direction)
    : point_(point), direction_(direction.normalized())
{
}

Line2D::Line2D(const Line2D&) = default;
Line2D::Line2D(Line2D&&) noexcept = default;
Line2D& Line2D::operator=(const Line2D&) = default;
Line2D& Line2D::operator=(Line2D&&) noexcept = default;
Line2D::~Line2D() = default;

Point2D Line2D::getPoint(double t) const
{
    return Point2D{point_.x + t * direction_.x, point_.y + t * direction_.y};
}

void Line2D::move(const Vector2D& v)
{
    transform(Matrix3::translate(v));
}

void Line2D::scale(double sx, double sy)
{
    // Three separate virtual transforms, never one composed matrix: the direction is
    // normalised at each step, and a subclass's transform sees every step. The way back uses
    // the anchor as it was on entry.
    const Point2D point = point_;
    transform(Matrix3::translate(Vector2D{-point.x, -point.y}));
    transform(Matrix3::scale(sx, sy));
    transform(Matrix3::translate(Vector2D{point.x, point.y}));
}

void Line2D::rotate(double angle)
{
    const Point2D point = point_;
    transform(Matrix3::translate(Vector2D{-point.x, -point.y}));
    transform(Matrix3::rotate(angle));
    transform(Matrix3::translate(Vector2D{point.x, point.y}));
}

void Line2D::transform(const Matrix3& m)
{
    point_ = norvex_detail::applyToPoint(m, point_);
    direction_ = norvex_detail::applyToVector(m, direction_).normalized();
}

bool Line2D::operator==(const Line2D& other)
{
    return point_ == other.point_ && direction_ == other.direction_;
}

bool Line2D::operator!=(const Line2D& other)
{
    return !(*this == other);
}
