// SPDX-License-Identifier: MIT
#include "brokenline2d.h"

#include "detail/matrix_application.h"
#include "detail/midpoint.h"
#include "geometry_functions.h"
#include "kernels/polyline_kernels.h"
#include "matrix3.h"

#include <array>
#include <cfloat>
#include <cstddef>
#include <utility>

namespace {

norvex_kernels::Affine affineOf(const Matrix3& m)
{
    return norvex_kernels::Affine{m.m00, m.m01, m.m02, m.m10, m.m11, m.m12};
}

// m about the bounding-box centre taken on entry: translate(-c), m, translate(c), each one
// whole pass of `point * matrix`. Each point's result depends on that point alone, so the
// kernel may take the three matrices point by point over a prefix and leave the passes the
// rest.
void transformAboutCenter(std::vector<Point2D>& points, const Point2D& centerPoint,
                          const Matrix3& m)
{
    const std::array<Matrix3, 3> steps = {
        Matrix3::translate(Vector2D{-centerPoint.x, -centerPoint.y}), m,
        Matrix3::translate(Vector2D{centerPoint.x, centerPoint.y})};
    const std::array<norvex_kernels::Affine, 3> affine = {affineOf(steps[0]), affineOf(steps[1]),
                                                          affineOf(steps[2])};
    Point2D* p = points.data();
    const std::size_t n = points.size();
    const std::size_t done = norvex_kernels::transformPointsInTurn(affine, p, n);
    for (const Matrix3& step : steps) {
        for (std::size_t i = done; i < n; ++i) {
            p[i] = norvex_detail::applyToPoint(step, p[i]);
        }
    }
}

} // namespace

BrokenLine2D::BrokenLine2D(const std::vector<Point2D>& points) : points_(points) {}

BrokenLine2D::BrokenLine2D(const BrokenLine2D&) = default;
BrokenLine2D::BrokenLine2D(BrokenLine2D&&) noexcept = default;
BrokenLine2D& BrokenLine2D::operator=(const BrokenLine2D&) = default;

BrokenLine2D& BrokenLine2D::operator=(BrokenLine2D&& other) noexcept
{
    // std::vector's own move assignment empties a vector moved onto itself.
    if (this != &other) {
        points_ = std::move(other.points_);
    }
    return *this;
}

BrokenLine2D::~BrokenLine2D() = default;

const std::vector<Point2D>& BrokenLine2D::getPoints() const
{
    return points_;
}

Point2D BrokenLine2D::center() const
{
    // Start at the finite extremes, not at infinities: an empty polyline, or an axis whose
    // every value is NaN, then gives DBL_MAX + -DBL_MAX = 0. The bounds move on strict tests
    // only: a tie (-0 against +0 included) and a NaN keep the bound held.
    norvex_kernels::Bounds bounds{DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
    const Point2D* p = points_.data();
    const std::size_t n = points_.size();
    for (std::size_t i = norvex_kernels::widenBounds(p, n, bounds); i < n; ++i) {
        if (p[i].x < bounds.minX) {
            bounds.minX = p[i].x;
        }
        if (bounds.maxX < p[i].x) {
            bounds.maxX = p[i].x;
        }
        if (p[i].y < bounds.minY) {
            bounds.minY = p[i].y;
        }
        if (bounds.maxY < p[i].y) {
            bounds.maxY = p[i].y;
        }
    }
    return Point2D{norvex_detail::midpoint(bounds.minX, bounds.maxX),
                   norvex_detail::midpoint(bounds.minY, bounds.maxY)};
}

void BrokenLine2D::move(const Vector2D& v)
{
    transform(Matrix3::translate(v));
}

void BrokenLine2D::scale(double sx, double sy)
{
    transformAboutCenter(points_, center(), Matrix3::scale(sx, sy));
}

void BrokenLine2D::rotate(double angle)
{
    transformAboutCenter(points_, center(), Matrix3::rotate(angle));
}

void BrokenLine2D::transform(const Matrix3& m)
{
    // The bulk form in place: `point * m` for every point.
    transformPoints(m, points_.data(), points_.size());
}
