#include "brokenline2d.h"

#include "matrix3.h"
#include "numeric_detail.h"

#include <cfloat>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
    // Both axes at once, x in one lane and y in the other. minpd(v, lo) is, lane by lane,
    // v < lo ? v : lo and maxpd(v, hi) is v > hi ? v : hi: the strict tests of the plain loop
    // below to the bit (a tie, -0 against +0 included, and a NaN keep the bound held).
    static_assert(sizeof(Point2D) == 2 * sizeof(double) && offsetof(Point2D, y) == sizeof(double),
                  "a point is read as two adjacent doubles");
    __m128d lo = _mm_set_pd(minY, minX);
    __m128d hi = _mm_set_pd(maxY, maxX);
    for (const Point2D& p : points_) {
        const __m128d v = _mm_loadu_pd(&p.x);
        lo = _mm_min_pd(v, lo);
        hi = _mm_max_pd(v, hi);
    }
    minX = _mm_cvtsd_f64(lo);
    minY = _mm_cvtsd_f64(_mm_unpackhi_pd(lo, lo));
    maxX = _mm_cvtsd_f64(hi);
    maxY = _mm_cvtsd_f64(_mm_unpackhi_pd(hi, hi));
#else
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
#endif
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
