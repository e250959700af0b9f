// The free query functions with arbitrary points, vectors, lines and circles.
#include "fuzz_support.h"

#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/rect2d.h>

#include <limits>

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

// Zero, or a magnitude between 2^-400 and 2^400 on both axes.
bool moderate(const Point2D& p)
{
    const auto ok = [](double v) {
        const double m = std::fabs(v);
        return m == 0 || (0x1p-400 <= m && m <= 0x1p400);
    };
    return ok(p.x) && ok(p.y);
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
    // The rest only where the squares and cross products neither overflow nor underflow: the
    // test is plain double arithmetic, and beyond that range an infinite square can make a
    // negative radius pass.
    if (!moderate(a) || !moderate(b) || !moderate(c)) {
        return;
    }
    if (r < 0) {
        FUZZ_CHECK(!meets);
    }
    // A segment always meets a circle around one of its ends that is wide enough to reach it.
    if (std::isfinite(r) && distance(a, c) * (1 + 4 * DBL_EPSILON) < r) {
        FUZZ_CHECK(meets);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    while (!in.done()) {
        switch (in.pick(7)) {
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
        default: {
            const Point2D first = in.point();
            const Point2D second = in.point();
            const Rect2D r(first, second);
            const Point2D p = in.point();
            FUZZ_CHECK(pointInBox(p, r) == r.contains(p));
            break;
        }
        }
    }
    return 0;
}
