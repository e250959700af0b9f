// SPDX-License-Identifier: MIT
// The free query functions with arbitrary points, vectors, lines and circles.
#include "fuzz_support.h"

#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/rect2d.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307179586;

void checkAngle(const Vector2D& a, const Vector2D& b)
{
    const double angle = calculateAngle(a, b);
    FUZZ_CHECK(std::isnan(angle) || (-kTwoPi <= angle && angle <= kTwoPi));
    FUZZ_CHECK(fuzz::sameValue(calculateAngle(b, a), -angle));
}

void checkPointDistance(const Point2D& p, const Point2D& q)
{
    const double d = distance(p, q);
    FUZZ_CHECK(std::isnan(d) || d >= 0);
    FUZZ_CHECK(fuzz::sameBits(d, distance(q, p)));
    if (fuzz::isFinite(p)) {
        FUZZ_CHECK(distance(p, p) == 0);
    }
}

void checkLineDistance(const Point2D& p, const Point2D& at, const Vector2D& direction)
{
    const bool threw = fuzz::throwsExactly("Cannot normalize a zero vector", [&] {
        const Line2D line(at, direction);
        const double d = distance(p, line);
        FUZZ_CHECK(std::isnan(d) || d >= 0);
        // The line's own point lies on it.
        const double onLine = distance(line.getPoint(0), line);
        if (fuzz::isFinite(line.getPoint(0)) && fuzz::isFinite(line.getPoint(1))) {
            FUZZ_CHECK(onLine == 0);
        }
    });
    FUZZ_CHECK(threw == (direction.length() < EPSILON));
}

void checkCircleDistance(const Point2D& p, const Point2D& center, double radius)
{
    const Circle2D circle(center, radius);
    const double d = distance(p, circle);
    FUZZ_CHECK(std::isnan(d) || d >= 0);
}

// The documented steps in plain doubles on the scaled points a2, b2, c2 and radius r2 for
// the choice of branch and the line's distance; past an end, that end's distance at the
// original scale decides (hypot, which needs no scaling). `inRange` tells whether every
// product of non-zero factors stayed normal, every sum finite and a non-zero line distance
// normal.
bool plainSegmentTest(const Point2D& a, const Point2D& b, const Point2D& c, double r,
                      const Point2D& a2, const Point2D& b2, const Point2D& c2, double r2,
                      bool& inRange)
{
    const double sx = b2.x - a2.x;
    const double sy = b2.y - a2.y;
    const double cx = c2.x - a2.x;
    const double cy = c2.y - a2.y;
    const auto normal = [](double u, double v) {
        const double p = std::fabs(u * v);
        return u == 0 || v == 0 || (p >= DBL_MIN && p <= DBL_MAX);
    };
    const double lengthSquared = sx * sx + sy * sy;
    const double projection = cx * sx + cy * sy;
    const double cross = sx * cy - sy * cx;
    inRange = normal(sx, sx) && normal(sy, sy) && normal(cx, sx) && normal(cy, sy) &&
              normal(sx, cy) && normal(sy, cx) && std::isfinite(lengthSquared) &&
              std::isfinite(projection) && std::isfinite(cross);
    if (lengthSquared == 0 || projection < 0) {
        return distance(a, c) <= r;
    }
    if (projection > lengthSquared) {
        return distance(b, c) <= r;
    }
    const double lineDistance = std::fabs(cross) / std::sqrt(lengthSquared);
    inRange = inRange && (cross == 0 || lineDistance >= DBL_MIN);
    return !(lineDistance > r2);
}

// Whether v * 2^e is exact: zero, infinite or NaN, or normal and finite after scaling.
bool scalesExactly(double v, int e)
{
    const double m = std::fabs(std::ldexp(v, e));
    return v == 0 || !std::isfinite(v) || (m >= DBL_MIN && m <= DBL_MAX);
}

Point2D scaled(const Point2D& p, int e)
{
    return Point2D{std::ldexp(p.x, e), std::ldexp(p.y, e)};
}

void checkSegment(const Point2D& a, const Point2D& b, const Point2D& c, double r)
{
    const bool meets = segmentIntersectsCircle(a, b, c, r);
    const auto hasNaN = [](const Point2D& p) { return std::isnan(p.x) || std::isnan(p.y); };
    // hypot makes a distance infinite when one difference is infinite, even if the other is
    // NaN, so only an infinite radius may still take in such a point.
    if ((hasNaN(a) || hasNaN(b) || hasNaN(c)) && r != std::numeric_limits<double>::infinity()) {
        FUZZ_CHECK(!meets);
    }
    if (!fuzz::isFinite(a) || !fuzz::isFinite(b) || !fuzz::isFinite(c)) {
        return;
    }
    // With finite points the answer holds at every magnitude, squares that overflow or
    // underflow included.
    if (r < 0) {
        FUZZ_CHECK(!meets);
    }
    // A segment always meets a circle around one of its ends that is wide enough to reach it.
    if (std::isfinite(r) && distance(a, c) * (1 + 4 * DBL_EPSILON) < r) {
        FUZZ_CHECK(meets);
    }
    // Scaled exactly by one power of two, so that the largest coordinate lies in [0.5, 1), the
    // same question asked in plain doubles gives the same answer wherever it stays in range.
    int e = 0;
    std::frexp(std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y),
                         std::fabs(c.x), std::fabs(c.y)}),
               &e);
    const int shift = -e;
    const bool exact = scalesExactly(a.x, shift) && scalesExactly(a.y, shift) &&
                       scalesExactly(b.x, shift) && scalesExactly(b.y, shift) &&
                       scalesExactly(c.x, shift) && scalesExactly(c.y, shift) &&
                       scalesExactly(r, shift);
    if (!exact) {
        return;
    }
    bool inRange = false;
    const bool expected = plainSegmentTest(a, b, c, r, scaled(a, shift), scaled(b, shift),
                                           scaled(c, shift), std::ldexp(r, shift), inRange);
    if (inRange) {
        FUZZ_CHECK(meets == expected);
    }
}

void checkComparisons(double a, double b, double eps)
{
    FUZZ_CHECK(doubleEQ(a, b, eps) == doubleEQ(b, a, eps));
    FUZZ_CHECK(doubleEQ(a, b) == doubleEQ(a, b, EPSILON));
    if (!(eps > 0)) {
        FUZZ_CHECK(!doubleEQ(a, b, eps));
    }
    FUZZ_CHECK(fuzz::sameBits(degreesToRadians(a), a * 0.017453292519943295));
}

// Every bulk form against its single call, element by element: counts 0 to 19 meet each
// vector width's full rounds and every tail, and the arrays sit at either alignment.
void checkBulk(fuzz::Input& in)
{
    const std::size_t n = in.pick(20);
    const bool shifted = in.pick(2) == 1;
    std::vector<Point2D> a(n);
    std::vector<Point2D> b(n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = in.point();
        b[i] = in.point();
    }
    const fuzz::Placed<Point2D> points(a, shifted);
    const fuzz::Placed<Point2D> ends(b, shifted);

    const Matrix3 m(in.number(), in.number(), in.number(), in.number(), in.number(), in.number(),
                    in.number(), in.number(), in.number());
    std::vector<Point2D> moved(n);
    for (std::size_t i = 0; i < n; ++i) {
        moved[i] = a[i] * m;
    }
    const auto placedMatch = [&](const fuzz::Placed<Point2D>& out) {
        for (std::size_t i = 0; i < n; ++i) {
            FUZZ_CHECK(fuzz::sameBits(out[i], moved[i]));
        }
    };
    const auto out = fuzz::Placed<Point2D>::unlike(moved, shifted);
    transformPoints(m, points.data(), out.data(), n);
    placedMatch(out);
    const fuzz::Placed<Point2D> inPlace(a, shifted);
    transformPoints(m, inPlace.data(), n);
    placedMatch(inPlace);
    const fuzz::Placed<Point2D> sameArray(a, shifted);
    transformPoints(m, sameArray.data(), sameArray.data(), n);
    placedMatch(sameArray);

    const auto compareDistances = [&](const auto& to) {
        std::vector<double> expected(n);
        for (std::size_t i = 0; i < n; ++i) {
            expected[i] = distance(a[i], to);
        }
        const auto d = fuzz::Placed<double>::unlike(expected, shifted);
        distances(points.data(), n, to, d.data());
        for (std::size_t i = 0; i < n; ++i) {
            FUZZ_CHECK(fuzz::sameBits(d[i], expected[i]));
        }
    };
    const Point2D c = in.point();
    const double r = in.number();
    compareDistances(c);
    compareDistances(Circle2D(c, r));
    const Point2D at = in.point();
    const Vector2D direction = in.vector();
    fuzz::throwsExactly("Cannot normalize a zero vector",
                        [&] { compareDistances(Line2D(at, direction)); });

    std::vector<bool> expected(n);
    for (std::size_t i = 0; i < n; ++i) {
        expected[i] = segmentIntersectsCircle(a[i], b[i], c, r);
    }
    const auto hits = fuzz::Placed<bool>::unlike(expected, shifted);
    segmentsIntersectCircle(points.data(), ends.data(), n, c, r, hits.data());
    for (std::size_t i = 0; i < n; ++i) {
        FUZZ_CHECK(hits[i] == expected[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    while (!in.done()) {
        switch (in.pick(8)) {
        case 0:
            checkAngle(in.vector(), in.vector());
            break;
        case 1:
            checkPointDistance(in.point(), in.point());
            break;
        case 2: {
            const Point2D p = in.point();
            const Point2D at = in.point();
            checkLineDistance(p, at, in.vector());
            break;
        }
        case 3: {
            const Point2D p = in.point();
            const Point2D center = in.point();
            checkCircleDistance(p, center, in.number());
            break;
        }
        case 4: {
            const Point2D a = in.point();
            const Point2D b = in.point();
            const Point2D c = in.point();
            checkSegment(a, b, c, in.number());
            break;
        }
        case 5: {
            const double a = in.number();
            const double b = in.number();
            checkComparisons(a, b, in.number());
            break;
        }
        case 6: {
            const Point2D first = in.point();
            const Point2D second = in.point();
            const Rect2D r(first, second);
            const Point2D p = in.point();
            FUZZ_CHECK(pointInBox(p, r) == r.contains(p));
            break;
        }
        default:
            checkBulk(in);
            break;
        }
    }
    return 0;
}
