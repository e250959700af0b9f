#include "brokenline2d.h"

#include "matrix3.h"
#include "numeric_detail.h"

#include <cfloat>
#include <utility>

namespace {

// m about the bounding-box centre taken on entry. Each point's result depends on that point
// alone, so applying translate(-c), m and translate(c) to one point after another gives
// exactly the bits of three whole passes, in one pass over memory. The matrices are applied
// in turn, never multiplied into one.
void transformAboutCenter(std::vector<Point2D>& points, const Point2D& centerPoint,
                          const Matrix3& m)
{
    const Matrix3 toOrigin = Matrix3::translate(Vector2D{-centerPoint.x, -centerPoint.y});
    const Matrix3 back = Matrix3::translate(Vector2D{centerPoint.x, centerPoint.y});
    for (Point2D& p : points) {
        const Point2D atOrigin = norvex_detail::applyToPoint(toOrigin, p);
        p = norvex_detail::applyToPoint(back, norvex_detail::applyToPoint(m, atOrigin));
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
    // every value is NaN, then gives DBL_MAX + -DBL_MAX = 0.
    double minX = DBL_MAX;
    double minY = DBL_MAX;
    double maxX = -DBL_MAX;
    double maxY = -DBL_MAX;
    for (const Point2D& p : points_) {
        if (p.x < minX) {
            minX = p.x;
        }
        if (maxX < p.x) {
            maxX = p.x;
        }
        if (p.y < minY) {
            minY = p.y;
        }
        if (maxY < p.y) {
            maxY = p.y;
        }
    }
    return Point2D{norvex_detail::midpoint(minX, maxX), norvex_detail::midpoint(minY, maxY)};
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
    for (Point2D& p : points_) {
        p = norvex_detail::applyToPoint(m, p);
    }
}
