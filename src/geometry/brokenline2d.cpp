#include "brokenline2d.h"

#include "matrix3.h"
#include "numeric_detail.h"

#include <array>
#include <cfloat>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Applies the matrices to every point, one matrix after the other, point by point. Each
// point's result depends on that point alone, so this gives exactly the bits of one whole
// pass per matrix, in a single pass over memory; the matrices are never multiplied into one.
template <std::size_t Count>
void applyInTurn(std::vector<Point2D>& points, const std::array<Matrix3, Count>& matrices)
{
    Point2D* p = points.data();
    const std::size_t n = points.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Two points at a time, the x of both in one register and the y of both in another: each
    // lane forms (m00 * x + m01 * y) + m02 and (m10 * x + m11 * y) + m12 exactly as
    // applyToPoint does, rounded in the same order, so the lanes hold the scalar results.
    static_assert(sizeof(Point2D) == 2 * sizeof(double) && offsetof(Point2D, y) == sizeof(double),
                  "a point is read as two adjacent doubles");
    struct Lanes {
        __m128d m00, m01, m02, m10, m11, m12;
    };
    std::array<Lanes, Count> lanes;
    for (std::size_t k = 0; k < Count; ++k) {
        const Matrix3& m = matrices[k];
        lanes[k] = Lanes{_mm_set1_pd(m.m00), _mm_set1_pd(m.m01), _mm_set1_pd(m.m02),
                         _mm_set1_pd(m.m10), _mm_set1_pd(m.m11), _mm_set1_pd(m.m12)};
    }
    for (; i + 2 <= n; i += 2) {
        const __m128d first = _mm_loadu_pd(&p[i].x);
        const __m128d second = _mm_loadu_pd(&p[i + 1].x);
        __m128d xs = _mm_unpacklo_pd(first, second);
        __m128d ys = _mm_unpackhi_pd(first, second);
        for (const Lanes& m : lanes) {
            const __m128d x =
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(m.m00, xs), _mm_mul_pd(m.m01, ys)), m.m02);
            const __m128d y =
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(m.m10, xs), _mm_mul_pd(m.m11, ys)), m.m12);
            xs = x;
            ys = y;
        }
        _mm_storeu_pd(&p[i].x, _mm_unpacklo_pd(xs, ys));
        _mm_storeu_pd(&p[i + 1].x, _mm_unpackhi_pd(xs, ys));
    }
#endif
    for (; i < n; ++i) {
        for (const Matrix3& m : matrices) {
            p[i] = norvex_detail::applyToPoint(m, p[i]);
        }
    }
}

// m about the bounding-box centre taken on entry: translate(-c), m, translate(c) in turn.
void transformAboutCenter(std::vector<Point2D>& points, const Point2D& centerPoint,
                          const Matrix3& m)
{
    applyInTurn<3>(points, {Matrix3::translate(Vector2D{-centerPoint.x, -centerPoint.y}), m,
                            Matrix3::translate(Vector2D{centerPoint.x, centerPoint.y})});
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
    applyInTurn<1>(points_, {m});
}
