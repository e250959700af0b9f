// SPDX-License-Identifier: MIT
// Properties over random input (RapidCheck). A failure prints the counterexample, shrunk, and
// the RC_PARAMS="reproduce=..." string that replays it; RC_PARAMS="seed=N" fixes the seed and
// RC_PARAMS="max_success=N" runs more cases than the default 100.
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/rect2d.h>

#include "support/test_helpers.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Any double at all: every bit pattern, plus the values that matter most, often.
rc::Gen<double> anyDouble()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    return rc::gen::oneOf(
        rc::gen::map(rc::gen::arbitrary<std::uint64_t>(), test_helpers::fromBits),
        rc::gen::element(0.0, -0.0, 1.0, -1.0, 1e-9, DBL_MAX, -DBL_MAX, DBL_MIN,
                         std::numeric_limits<double>::denorm_min(), inf, -inf,
                         std::numeric_limits<double>::quiet_NaN()),
        rc::gen::map(rc::gen::inRange(-100, 101), [](int i) { return static_cast<double>(i); }));
}

// A finite double of magnitude below 2^maxExponent with a full 53-bit significand, spread over
// every binade down to 2^(minExponent - 53).
rc::Gen<double> finite(int minExponent, int maxExponent)
{
    return rc::gen::apply(
        [](std::int64_t significand, int exponent) {
            return std::ldexp(static_cast<double>(significand), exponent - 53);
        },
        rc::gen::inRange<std::int64_t>(-(std::int64_t{1} << 53), (std::int64_t{1} << 53) + 1),
        rc::gen::inRange(minExponent, maxExponent + 1));
}

rc::Gen<Point2D> pointOf(const rc::Gen<double>& coordinate)
{
    return rc::gen::apply([](double x, double y) { return Point2D{x, y}; }, coordinate, coordinate);
}

rc::Gen<Vector2D> vectorOf(const rc::Gen<double>& component)
{
    return rc::gen::apply([](double x, double y) { return Vector2D{x, y}; }, component, component);
}

bool hasNaN(const Point2D& p)
{
    return std::isnan(p.x) || std::isnan(p.y);
}

// Edge for edge, with +0 and -0 counted equal: when two corners tie on an axis with zeros of
// both signs, the first corner's zero is kept, so the order decides the sign of that zero.
void expectSameEdges(const Rect2D& a, const Rect2D& b)
{
    RC_ASSERT(a.left() == b.left());
    RC_ASSERT(a.right() == b.right());
    RC_ASSERT(a.top() == b.top());
    RC_ASSERT(a.bottom() == b.bottom());
}

} // namespace

// Two corners in either order, and the other two corners of the same rectangle, all give one
// rectangle. With a NaN the first corner decides, so the property holds for the rest.
RC_GTEST_PROP(Rect2D, ConstructionIsIndependentOfCornerOrder, ())
{
    const Point2D a = *pointOf(anyDouble());
    const Point2D b = *pointOf(anyDouble());
    RC_PRE(!hasNaN(a) && !hasNaN(b));
    const Rect2D r(a, b);
    expectSameEdges(r, Rect2D(b, a));
    expectSameEdges(r, Rect2D(Point2D{a.x, b.y}, Point2D{b.x, a.y}));
    expectSameEdges(r, Rect2D(Point2D{b.x, a.y}, Point2D{a.x, b.y}));
}

RC_GTEST_PROP(Rect2D, IntersectsIsSymmetric, ())
{
    const Rect2D a(*pointOf(anyDouble()), *pointOf(anyDouble()));
    const Rect2D b(*pointOf(anyDouble()), *pointOf(anyDouble()));
    RC_ASSERT(a.intersects(b) == b.intersects(a));
}

RC_GTEST_PROP(Rect2D, PointInBoxEqualsContains, ())
{
    const Rect2D r(*pointOf(anyDouble()), *pointOf(anyDouble()));
    // Points on the border and corners are where the two are easiest to get different.
    const Point2D p = *rc::gen::oneOf(
        pointOf(anyDouble()),
        rc::gen::element(r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()));
    RC_ASSERT(pointInBox(p, r) == r.contains(p));
}

// Moving by v and back by -v rounds twice per coordinate, p + v and then (p + v) - v, each
// off by at most half an ulp of its result, so the point comes back within
// 2^-52 * (|p| + |v|). Coordinates stay below 2^1000 so that nothing overflows.
RC_GTEST_PROP(BrokenLine2D, MovingThereAndBackRestoresEveryPoint, ())
{
    const auto points = *rc::gen::container<std::vector<Point2D>>(pointOf(finite(-1000, 1000)));
    const Vector2D v = *vectorOf(finite(-1000, 1000));
    BrokenLine2D line(points);
    line.move(v);
    line.move(Vector2D{-v.x, -v.y});
    const std::vector<Point2D>& back = line.getPoints();
    RC_ASSERT(back.size() == points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point2D& p = points[i];
        RC_ASSERT(std::fabs(back[i].x - p.x) <= 0x1p-52 * (std::fabs(p.x) + std::fabs(v.x)));
        RC_ASSERT(std::fabs(back[i].y - p.y) <= 0x1p-52 * (std::fabs(p.y) + std::fabs(v.y)));
    }
}

// A rotation about the anchor c keeps every point's distance to c. The three steps round
// p - c (half an ulp of |p - c| per coordinate), the rotation (cos and sin within an ulp each,
// two products and a sum per coordinate) and the way back (half an ulp of the result), so
// the distance changes by at most 2^-48 * (|p - c| + |c|), some sixteen ulps; the
// distance itself adds half an ulp. Coordinates stay below 2^500.
RC_GTEST_PROP(BrokenLine2D, RotationKeepsDistancesToTheAnchor, ())
{
    const auto points =
        *rc::gen::nonEmpty(rc::gen::container<std::vector<Point2D>>(pointOf(finite(-500, 500))));
    const double angle =
        *rc::gen::oneOf(finite(-60, 8), rc::gen::element(3.141592653589793, 1.5707963267948966));
    BrokenLine2D line(points);
    const Point2D c = line.center();
    line.rotate(angle);
    const std::vector<Point2D>& turned = line.getPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double before = distance(points[i], c);
        const double after = distance(turned[i], c);
        const double scale = before + std::hypot(c.x, c.y);
        RC_ASSERT(std::fabs(after - before) <= 0x1p-48 * scale);
    }
}

// The composite centre of one rectangle is its centre up to the rounding of
// (centre * area) / area: two roundings, at most one ulp. Sides stay between 2^-10 and 2^20
// and coordinates below 2^40, so the area is well above EPSILON and nothing overflows.
RC_GTEST_PROP(CompositeCenter, OfOneRectangleIsItsCentre, ())
{
    const Point2D a = *pointOf(finite(-40, 40));
    const Vector2D side = *vectorOf(finite(-10, 20));
    RC_PRE(std::fabs(side.x) >= 0x1p-10 && std::fabs(side.y) >= 0x1p-10);
    const Rect2D r(a, a + side);
    RC_PRE(std::fabs(r.right() - r.left()) * std::fabs(r.top() - r.bottom()) >= 1e-6);
    const Point2D centre = calculateCompositeCenter({r});
    const Point2D expected = r.center();
    RC_ASSERT(std::fabs(centre.x - expected.x) <= DBL_EPSILON * std::fabs(expected.x));
    RC_ASSERT(std::fabs(centre.y - expected.y) <= DBL_EPSILON * std::fabs(expected.y));
}

// A rectangle of zero area adds +0 to every sum, so the result keeps its exact value.
RC_GTEST_PROP(CompositeCenter, IsUnchangedByZeroAreaRectangles, ())
{
    const Point2D a = *pointOf(finite(-40, 40));
    const Vector2D side = *vectorOf(finite(-10, 20));
    RC_PRE(std::fabs(side.x) >= 0x1p-10 && std::fabs(side.y) >= 0x1p-10);
    const Rect2D r(a, a + side);
    RC_PRE(std::fabs(r.right() - r.left()) * std::fabs(r.top() - r.bottom()) >= 1e-6);
    const Point2D alone = calculateCompositeCenter({r});

    std::vector<Rect2D> rects{r};
    const auto degenerate = *rc::gen::container<std::vector<Point2D>>(pointOf(finite(-1000, 1000)));
    for (const Point2D& corner : degenerate) {
        // Zero width, zero height or both, at an arbitrary position in the list.
        const double along = *finite(-1000, 1000);
        const Point2D other =
            *rc::gen::element(Point2D{corner.x, along}, Point2D{along, corner.y}, corner);
        const auto at = *rc::gen::inRange<std::size_t>(0, rects.size() + 1);
        rects.insert(rects.begin() + static_cast<std::ptrdiff_t>(at), Rect2D(corner, other));
    }
    const Point2D with = calculateCompositeCenter(rects);
    RC_ASSERT(with.x == alone.x);
    RC_ASSERT(with.y == alone.y);
}

// Inside its bounds a bounded curve samples its curve at the very parameter; outside, at the
// nearer bound. Bit for bit, over lines and circles, for any parameter and any bounds.
RC_GTEST_PROP(BoundedCurve2D, SamplesItsCurveAtAParameterInsideTheBounds, ())
{
    const Point2D at = *pointOf(finite(-60, 60));
    std::shared_ptr<ICurve2D> curve;
    if (*rc::gen::arbitrary<bool>()) {
        const Vector2D direction = *vectorOf(finite(-20, 20));
        RC_PRE(direction.length() >= EPSILON);
        curve = std::make_shared<Line2D>(at, direction);
    } else {
        curve = std::make_shared<Circle2D>(at, *finite(-60, 60));
    }
    const double minT = *anyDouble();
    const double maxT = *anyDouble();
    RC_PRE(!std::isnan(minT) && !std::isnan(maxT));
    const BoundedCurve2D bounded(curve, minT, maxT);
    const double low = bounded.getMinT();
    const double high = bounded.getMaxT();
    RC_ASSERT(low <= high);

    const double t = *rc::gen::oneOf(anyDouble(), rc::gen::element(low, high));
    RC_PRE(!std::isnan(t));
    const double inside = t < low ? low : (t > high ? high : t);
    RC_ASSERT(low <= inside && inside <= high);
    const Point2D sample = bounded.getPoint(t);
    const Point2D expected = curve->getPoint(inside);
    RC_ASSERT(test_helpers::bitsOf(sample.x) == test_helpers::bitsOf(expected.x) ||
              (std::isnan(sample.x) && std::isnan(expected.x)));
    RC_ASSERT(test_helpers::bitsOf(sample.y) == test_helpers::bitsOf(expected.y) ||
              (std::isnan(sample.y) && std::isnan(expected.y)));
}
