// SPDX-License-Identifier: MIT
// Polylines of arbitrary points through every manipulation, copy and move.
#include "fuzz_support.h"

#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/matrix3.h>

#include <utility>
#include <vector>

namespace {

// scale and rotate work about the bounding-box centre taken on entry, with the three matrices
// applied one after the other: the same bits as three whole passes of point * matrix.
std::vector<Point2D> aboutCenter(const std::vector<Point2D>& points, const Point2D& c,
                                 const Matrix3& m)
{
    std::vector<Point2D> result;
    for (const Point2D& p : points) {
        result.push_back(((p * Matrix3::translate(Vector2D{-c.x, -c.y})) * m) *
                         Matrix3::translate(Vector2D{c.x, c.y}));
    }
    return result;
}

std::vector<Point2D> transformed(const std::vector<Point2D>& points, const Matrix3& m)
{
    std::vector<Point2D> result;
    for (const Point2D& p : points) {
        result.push_back(p * m);
    }
    return result;
}

void checkSameBits(const std::vector<Point2D>& actual, const std::vector<Point2D>& expected)
{
    FUZZ_CHECK(actual.size() == expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        FUZZ_CHECK(fuzz::sameBits(actual[i], expected[i]));
    }
}

void checkCenter(const BrokenLine2D& line)
{
    const Point2D c = line.center();
    double lowX = std::numeric_limits<double>::infinity();
    double highX = -std::numeric_limits<double>::infinity();
    double lowY = std::numeric_limits<double>::infinity();
    double highY = -std::numeric_limits<double>::infinity();
    for (const Point2D& p : line.getPoints()) {
        if (!std::isnan(p.x)) {
            lowX = std::min(lowX, p.x);
            highX = std::max(highX, p.x);
        }
        if (!std::isnan(p.y)) {
            lowY = std::min(lowY, p.y);
            highY = std::max(highY, p.y);
        }
    }
    // NaN coordinates are ignored, and an axis with nothing else gives 0. The centre of finite
    // bounds is finite and between them.
    if (lowX > highX) {
        FUZZ_CHECK(c.x == 0);
    } else if (std::isfinite(lowX) && std::isfinite(highX)) {
        FUZZ_CHECK(lowX <= c.x && c.x <= highX);
    }
    if (lowY > highY) {
        FUZZ_CHECK(c.y == 0);
    } else if (std::isfinite(lowY) && std::isfinite(highY)) {
        FUZZ_CHECK(lowY <= c.y && c.y <= highY);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    std::vector<Point2D> points(in.pick(24));
    for (Point2D& p : points) {
        p = in.point();
    }
    BrokenLine2D line(points);
    checkSameBits(line.getPoints(), points);
    // The vertex list is the member itself: this reference follows every change.
    const std::vector<Point2D>& view = line.getPoints();
    const std::size_t count = points.size();

    while (!in.done()) {
        const std::vector<Point2D> before = view;
        switch (in.pick(8)) {
        case 0:
            checkCenter(line);
            break;
        case 1: {
            const Vector2D v = in.vector();
            line.move(v);
            checkSameBits(view, transformed(before, Matrix3::translate(v)));
            break;
        }
        case 2: {
            const double sx = in.number();
            const double sy = in.number();
            const Point2D c = line.center();
            line.scale(sx, sy);
            checkSameBits(view, aboutCenter(before, c, Matrix3::scale(sx, sy)));
            break;
        }
        case 3: {
            const double angle = in.number();
            const Point2D c = line.center();
            line.rotate(angle);
            checkSameBits(view, aboutCenter(before, c, Matrix3::rotate(angle)));
            break;
        }
        case 4: {
            const double a = in.number();
            const double b = in.number();
            const double c = in.number();
            const Matrix3 m(a, b, c, in.number(), in.number(), in.number());
            line.transform(m);
            checkSameBits(view, transformed(before, m));
            break;
        }
        case 5: {
            // A copy is independent of its source.
            BrokenLine2D copy(line);
            checkSameBits(copy.getPoints(), before);
            copy.move(in.vector());
            checkSameBits(view, before);
            line = copy;
            FUZZ_CHECK(&line.getPoints() == &view);
            break;
        }
        case 6: {
            // Moving hands the points over and leaves the source empty; moving back restores.
            BrokenLine2D taken(std::move(line));
            FUZZ_CHECK(view.empty());
            FUZZ_CHECK(fuzz::sameBits(line.center(), Point2D{0, 0}));
            checkSameBits(taken.getPoints(), before);
            line = std::move(taken);
            checkSameBits(view, before);
            break;
        }
        default: {
            BrokenLine2D& self = line;
            line = std::move(self);
            checkSameBits(view, before);
            break;
        }
        }
        FUZZ_CHECK(view.size() == count);
    }
    return 0;
}
