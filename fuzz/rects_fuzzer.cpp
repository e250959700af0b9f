// SPDX-License-Identifier: MIT
// Rectangles from arbitrary corners, their queries, and the composite centre of a list of them.
#include "fuzz_support.h"

#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/rect2d.h>

#include <vector>

namespace {

// One axis of a rectangle built from the values a (first corner) and b (second): the low and
// high values are taken from the two inputs, never inverted, and NaN in the first corner makes
// both NaN while NaN only in the second collapses the axis onto the first value.
void checkAxis(double low, double high, double a, double b)
{
    FUZZ_CHECK(!(low > high));
    FUZZ_CHECK(std::isnan(low) == std::isnan(high));
    FUZZ_CHECK(std::isnan(low) == std::isnan(a));
    FUZZ_CHECK(fuzz::sameBits(low, a) || fuzz::sameBits(low, b));
    FUZZ_CHECK(fuzz::sameBits(high, a) || fuzz::sameBits(high, b));
    if (std::isnan(b) && !std::isnan(a)) {
        FUZZ_CHECK(fuzz::sameBits(low, a) && fuzz::sameBits(high, a));
    }
}

void checkRect(const Rect2D& r, const Point2D& first, const Point2D& second)
{
    checkAxis(r.left(), r.right(), first.x, second.x);
    checkAxis(r.bottom(), r.top(), first.y, second.y);
    FUZZ_CHECK(fuzz::sameBits(r.topLeft(), Point2D{r.left(), r.top()}));
    FUZZ_CHECK(fuzz::sameBits(r.topRight(), Point2D{r.right(), r.top()}));
    FUZZ_CHECK(fuzz::sameBits(r.bottomLeft(), Point2D{r.left(), r.bottom()}));
    FUZZ_CHECK(fuzz::sameBits(r.bottomRight(), Point2D{r.right(), r.bottom()}));

    const Point2D c = r.center();
    // The midpoint of finite edges is finite and between them, even where their sum overflows.
    if (std::isfinite(r.left()) && std::isfinite(r.right())) {
        FUZZ_CHECK(r.left() <= c.x && c.x <= r.right());
    }
    if (std::isfinite(r.bottom()) && std::isfinite(r.top())) {
        FUZZ_CHECK(r.bottom() <= c.y && c.y <= r.top());
    }

    const bool finite = fuzz::isFinite(r.topLeft()) && fuzz::isFinite(r.bottomRight());
    const bool anyNaN = std::isnan(r.left()) || std::isnan(r.bottom());
    FUZZ_CHECK((r == r) == finite);
    FUZZ_CHECK(r.contains(r) == !anyNaN);
}

void checkPair(const Rect2D& a, const Rect2D& b)
{
    FUZZ_CHECK(a.intersects(b) == b.intersects(a));
    FUZZ_CHECK((a == b) == !(a != b));
    FUZZ_CHECK((a == b) == (b == a));
    // Containment is a partial order on rectangles without NaN: both ways means equal edges.
    if (a.contains(b) && b.contains(a)) {
        FUZZ_CHECK(a.left() == b.left() && a.right() == b.right() && a.top() == b.top() &&
                   a.bottom() == b.bottom());
    }
}

void checkPoint(const Rect2D& r, const Point2D& p)
{
    const bool inside = r.contains(p);
    FUZZ_CHECK(inside == pointInBox(p, r));
    if (inside) {
        FUZZ_CHECK(r.left() <= p.x && p.x <= r.right() && r.bottom() <= p.y && p.y <= r.top());
    }
}

void checkCompositeCenter(const std::vector<Rect2D>& rects)
{
    // The total area in vector order, the number the refusal is defined on.
    double total = 0;
    double weightedX = 0;
    double weightedY = 0;
    double scale = 0;
    double lowX = std::numeric_limits<double>::infinity();
    double highX = -std::numeric_limits<double>::infinity();
    double lowY = std::numeric_limits<double>::infinity();
    double highY = -std::numeric_limits<double>::infinity();
    bool finite = true;
    for (const Rect2D& r : rects) {
        const double area = std::fabs(r.right() - r.left()) * std::fabs(r.bottom() - r.top());
        total = total + area;
        const Point2D c = r.center();
        weightedX = weightedX + c.x * area;
        weightedY = weightedY + c.y * area;
        finite = finite && fuzz::isFinite(r.topLeft()) && fuzz::isFinite(r.bottomRight());
        if (area > 0) {
            lowX = std::min(lowX, c.x);
            highX = std::max(highX, c.x);
            lowY = std::min(lowY, c.y);
            highY = std::max(highY, c.y);
            scale = std::max({scale, std::fabs(c.x), std::fabs(c.y)});
        }
    }
    Point2D result;
    const bool threw =
        fuzz::throwsExactly("Empty Vector", [&] { result = calculateCompositeCenter(rects); });
    if (!threw && std::isfinite(total) && std::isfinite(weightedX) && std::isfinite(weightedY)) {
        // Wherever the plain sums stay finite, the plain bits.
        FUZZ_CHECK(fuzz::sameBits(result, Point2D{weightedX / total, weightedY / total}));
    }
    // The refusal follows the plain total. With finite corners, a plain total that overflowed
    // (or is NaN because a zero height met a width beyond the largest double) is recomputed
    // exactly scaled, and that area may still be below EPSILON: a width of 2^1024 times a
    // height of 2^-1074 is no area.
    if (threw != doubleEQ(total, 0, EPSILON)) {
        FUZZ_CHECK(threw && finite && !std::isfinite(total));
    }
    if (threw || !finite) {
        return;
    }
    // A rectangle of no area changes no bit of the centre, wherever it stands: a point, and a
    // flat rectangle whose width overflows.
    const Rect2D& first = rects.front();
    for (const Rect2D& noArea :
         {Rect2D(first.bottomRight(), first.bottomRight()),
          Rect2D(Point2D{-DBL_MAX, first.top()}, Point2D{DBL_MAX, first.top()})}) {
        std::vector<Rect2D> more = rects;
        more.push_back(noArea);
        FUZZ_CHECK(fuzz::sameBits(result, calculateCompositeCenter(more)));
        more.insert(more.begin(), noArea);
        FUZZ_CHECK(fuzz::sameBits(result, calculateCompositeCenter(more)));
    }
    // With finite corners the centre is finite at every magnitude, overflowing areas and
    // products included, unless a centre lies within rounding of the largest double.
    if (scale <= DBL_MAX / 2) {
        FUZZ_CHECK(fuzz::isFinite(result));
    }
    if (!fuzz::isFinite(result)) {
        return;
    }
    // A weighted mean lies among the centres it averages. Each of the n products and sums
    // rounds once, so the sums are off by at most about 2n ulps of the largest centre.
    const double slack = 4 * static_cast<double>(rects.size() + 1) * DBL_EPSILON * scale;
    FUZZ_CHECK(lowX - slack <= result.x && result.x <= highX + slack);
    FUZZ_CHECK(lowY - slack <= result.y && result.y <= highY + slack);
}

// The bulk forms against rect's single calls, element by element, for counts 0 to 19 at
// either alignment. Each element is one of the rectangles seen so far, rect itself or a new
// one, and each point a new one, a corner of rect or the centre of its element, so that
// shared and touching edges, where the inclusive and strict comparisons differ, come often.
void checkBulk(fuzz::Input& in, const Rect2D& rect, const std::vector<Rect2D>& seen)
{
    const std::size_t n = in.pick(20);
    const bool shifted = in.pick(2) == 1;
    std::vector<Rect2D> others;
    std::vector<Point2D> points;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t which = in.pick(seen.size() + 2);
        if (which < seen.size()) {
            others.push_back(seen[which]);
        } else if (which == seen.size()) {
            others.push_back(rect);
        } else {
            const Point2D first = in.point();
            others.emplace_back(first, in.point());
        }
        switch (in.pick(4)) {
        case 0:
            points.push_back(in.point());
            break;
        case 1:
            points.push_back(rect.topLeft());
            break;
        case 2:
            points.push_back(rect.bottomRight());
            break;
        default:
            points.push_back(others.back().center());
            break;
        }
    }
    const fuzz::Placed<Rect2D> placedOthers(others, shifted);
    const fuzz::Placed<Point2D> placedPoints(points, shifted);

    std::vector<bool> expected(n);
    const auto matches = [&](const fuzz::Placed<bool>& out) {
        for (std::size_t i = 0; i < n; ++i) {
            FUZZ_CHECK(out[i] == expected[i]);
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        expected[i] = rect.contains(points[i]);
    }
    const auto inside = fuzz::Placed<bool>::unlike(expected, shifted);
    containsPoints(rect, placedPoints.data(), n, inside.data());
    matches(inside);

    for (std::size_t i = 0; i < n; ++i) {
        expected[i] = rect.intersects(others[i]);
    }
    const auto meets = fuzz::Placed<bool>::unlike(expected, shifted);
    intersectsRects(rect, placedOthers.data(), n, meets.data());
    matches(meets);

    for (std::size_t i = 0; i < n; ++i) {
        expected[i] = rect.contains(others[i]);
    }
    const auto holds = fuzz::Placed<bool>::unlike(expected, shifted);
    containsRects(rect, placedOthers.data(), n, holds.data());
    matches(holds);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    std::vector<Rect2D> rects;
    while (!in.done() && rects.size() < 32) {
        const Point2D first = in.point();
        const Point2D second = in.point();
        const Rect2D r(first, second);
        checkRect(r, first, second);
        checkPoint(r, in.point());
        checkPoint(r, r.topRight());
        checkPoint(r, r.center());
        for (const Rect2D& other : rects) {
            checkPair(r, other);
        }
        rects.push_back(r);
        const std::size_t extra = in.pick(4);
        if (extra == 0) {
            checkCompositeCenter(rects);
        } else if (extra == 1) {
            checkBulk(in, r, rects);
        }
    }
    checkCompositeCenter(rects);
    return 0;
}
