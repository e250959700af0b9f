// SPDX-License-Identifier: MIT
// Distances from N points to one point, one Line2D and one Circle2D, and the segment-circle
// test over N random segments against one circle.

#include "bench_common.h"
#include "call_forms.h"
#include "hand_forms.h"

#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/icurve2d.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#ifdef NORVEX_BENCH_EIGEN
#include "elementary/correctly_rounded.h"

#include <Eigen/Geometry>
#endif
#ifdef NORVEX_BENCH_GLM
#include <glm/glm.hpp>
#endif
#ifdef NORVEX_BENCH_BOOST
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>
#endif

#include <cmath>
#include <cstdint>

namespace bench {
namespace {

// Times distances from many points to a point, a line and a circle, and a test of many segments
// against a circle, in several forms of the same calculation. The forms differ in where the shape
// is read, once before the loop or again for each point, and in whether the arithmetic sits in the
// loop or behind a call. Inputs come from two fixed seeds and are converted before timing starts,
// so the rows of one operation see the same data. Each loop fills an out array; the segment rows
// also report their share of true answers, which lets the forms be checked against each other.
constexpr std::uint64_t pointSeed = 0x5eed0101;
// A seed of its own, so the segments don't reuse the random sequence behind the query points.
constexpr std::uint64_t segmentSeed = 0x5eed0102;

// The single point that the point-to-point rows measure to.
const XY target{3.5, -2.25};
const XY lineOrigin{3, -2};
// Not of unit length: it measures sqrt(5). A form that uses it directly as a direction would have
// to divide by that length.
const XY lineDirection{1, 2};
const XY circleCenter{50, 50};
// Shared by the distance and segment rows; with the centre at (50, 50) the circle spans 30 to 70
// on both axes.
constexpr double circleRadius = 20;

// Converts outside the timed loops. Order is kept, so out[i] refers to the same point in the
// library and hand rows.
std::vector<Point2D> asPoints(const std::vector<XY>& xy)
{
    std::vector<Point2D> points;
    points.reserve(xy.size());
    for (const XY& p : xy) {
        points.push_back(Point2D{p.x, p.y});
    }
    return points;
}

// The one source of points for the distance rows; changing the range here changes it for all of
// them alike.
std::vector<XY> queryPoints(std::size_t n)
{
    return randomPoints(n, pointSeed, -100, 100);
}

// ---- point to point ------------------------------------------------------------------------

void libraryPointDistance(benchmark::State& state)
{
    const std::vector<Point2D> points = asPoints(queryPoints(count(state)));
    const Point2D q{target.x, target.y};
    // Sized once before the loop, so the timed part only overwrites existing elements.
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = distance(points[i], q);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void handPointDistance(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    const XY q = target;
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // hypot doesn't overflow on squares that are too large for a double, which a plain
            // square root of the sum would. For the point (6.5, 1.75) the differences are 3 and 4,
            // and the result is 5.
            out[i] = norvex_elementary::hypot(points[i].x - q.x, points[i].y - q.y);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// ---- point to line -------------------------------------------------------------------------

void libraryLineDistance(benchmark::State& state)
{
    const std::vector<Point2D> points = asPoints(queryPoints(count(state)));
    const Line2D line(Point2D{lineOrigin.x, lineOrigin.y},
                      Vector2D{lineDirection.x, lineDirection.y});
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = distance(points[i], line);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The line read once, outside the loop, exactly as the library reads it.
void handLineDistanceHoisted(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    const Line2D line(Point2D{lineOrigin.x, lineOrigin.y},
                      Vector2D{lineDirection.x, lineDirection.y});
    // Two points of the curve give its origin and direction. They are read from the Line2D and not
    // from the constants above, so any change the constructor makes to the direction carries over.
    const Point2D at0 = line.getPoint(0);
    const Point2D at1 = line.getPoint(1);
    const double dx = at1.x - at0.x;
    const double dy = at1.y - at0.y;
    const double ox = at0.x;
    const double oy = at0.y;
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double px = points[i].x - ox;
            const double py = points[i].y - oy;
            // The cross product of the offset and the direction, with no division, so it equals
            // the distance only when (dx, dy) has length 1. With direction (0.6, 0.8) and offset
            // (5, 0) it gives |5 * 0.8 - 0 * 0.6| = 4.
            out[i] = std::fabs(px * dy - py * dx);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The hoisted arithmetic as a bare exported function in another shared library, one call
// per point: the floor for any per-point call across a library boundary.
void bareLineDistance(benchmark::State& state)
{
    // Grown without a reserve, which costs nothing in the result because the loop below is the
    // only timed part.
    std::vector<bare::Point> points;
    for (const XY& p : queryPoints(count(state))) {
        points.push_back(bare::Point{p.x, p.y});
    }
    const Line2D line(Point2D{lineOrigin.x, lineOrigin.y},
                      Vector2D{lineDirection.x, lineDirection.y});
    const Point2D at0 = line.getPoint(0);
    const Point2D at1 = line.getPoint(1);
    const bare::Point origin{at0.x, at0.y};
    // The difference of two curve points, as in handLineDistanceHoisted, so both rows work with
    // the same direction.
    const bare::Vector direction{at1.x - at0.x, at1.y - at0.y};
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = bare::lineDistance(points[i], origin, direction);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// What the single call does without the kernels' direct reading, inline in the host: per
// point, the documented steps through the line's virtual getPoint, three calls into the
// library. The library row beats it only if that reading pays for its exported call too.
void plainLineDistance(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    const Line2D line(Point2D{lineOrigin.x, lineOrigin.y},
                      Vector2D{lineDirection.x, lineDirection.y});
    const ICurve2D* curve = &line;
    benchmark::DoNotOptimize(curve); // a host's curve of unknown type: no devirtualisation
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point2D at1 = curve->getPoint(1);
            const Point2D at0 = curve->getPoint(0);
            // Parameter 0 is asked for a second time on purpose of the count: reusing at0 would
            // leave two virtual calls per point instead of three and change what the row measures.
            const Point2D origin = curve->getPoint(0);
            const double px = points[i].x - origin.x;
            const double py = points[i].y - origin.y;
            out[i] = std::fabs(px * (at1.y - at0.y) - py * (at1.x - at0.x));
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// ---- point to circle -----------------------------------------------------------------------

void libraryCircleDistance(benchmark::State& state)
{
    const std::vector<Point2D> points = asPoints(queryPoints(count(state)));
    const Circle2D circle(Point2D{circleCenter.x, circleCenter.y}, circleRadius);
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = distance(points[i], circle);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void handCircleDistanceHoisted(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    const Circle2D circle(Point2D{circleCenter.x, circleCenter.y}, circleRadius);
    // The parameters 0 and pi give two opposite points of the circle, enough to recover centre and
    // radius through getPoint alone.
    const Point2D left = circle.getPoint(0);
    const Point2D right = circle.getPoint(3.141592653589793);
    const double cx = (right.x + left.x) / 2;
    const double cy = (right.y + left.y) / 2;
    // The radius is the distance from one of those points to their midpoint. For (30, 50) and (70,
    // 50) the midpoint is (50, 50) and the length 20.
    const double radius = Vector2D{left.x - cx, left.y - cy}.length();
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The absolute value makes this the distance to the circle's outline, inside or
            // outside: with radius 20, points 15 and 25 from the centre both give 5.
            out[i] =
                std::fabs(norvex_elementary::hypot(points[i].x - cx, points[i].y - cy) - radius);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// As plainLineDistance: the circle's two points through its virtual getPoint, per point.
void plainCircleDistance(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    const Circle2D circle(Point2D{circleCenter.x, circleCenter.y}, circleRadius);
    const ICurve2D* curve = &circle;
    // Hides which object curve points to, so the getPoint calls below stay virtual as in
    // plainLineDistance.
    benchmark::DoNotOptimize(curve);
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point2D left = curve->getPoint(0);
            const Point2D right = curve->getPoint(3.141592653589793);
            const double cx = (right.x + left.x) / 2;
            const double cy = (right.y + left.y) / 2;
            // Derived again for each point, a square root that the hoisted form pays once.
            const double radius = Vector2D{left.x - cx, left.y - cy}.length();
            out[i] =
                std::fabs(norvex_elementary::hypot(points[i].x - cx, points[i].y - cy) - radius);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// ---- segment and circle --------------------------------------------------------------------

struct Segment {
    // Projections in the segment test are measured from this end towards b. The two ends may
    // coincide, and the tests have to cope with a segment of zero length.
    XY a;
    XY b;
};

// End points uniform in [0, 100)^2 against a circle of radius 20 at (50, 50): the answers
// and every branch on the way to them come out mixed.
std::vector<Segment> randomSegments(std::size_t n)
{
    // Two random points per segment, drawn in one call.
    const std::vector<XY> ends = randomPoints(2 * n, segmentSeed, 0, 100);
    std::vector<Segment> segments(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Segment 3 takes ends 6 and 7, so no end point is shared between segments.
        segments[i] = Segment{ends[2 * i], ends[2 * i + 1]};
    }
    return segments;
}

// Runs after the timed loop on the answers of its last pass. Forms that decide alike show the same
// share, so a difference points to a disagreement between them.
void reportTrueShare(benchmark::State& state, const std::vector<std::uint8_t>& out)
{
    std::size_t hits = 0;
    for (const std::uint8_t v : out) {
        // Counts by adding the bytes, which works because each holds a bool stored as 0 or 1: the
        // answers 1, 0, 1, 1 add up to 3 and a share of 0.75.
        hits += v;
    }
    // An empty out reports 0, where the division would be 0 / 0.
    state.counters["true_share"] =
        out.empty() ? 0.0 : static_cast<double>(hits) / static_cast<double>(out.size());
}

void librarySegmentCircle(benchmark::State& state)
{
    const std::vector<Segment> segments = randomSegments(count(state));
    // Flat storage with the two ends of segment i at 2 * i and 2 * i + 1, the same indexing the
    // timed loop uses.
    std::vector<Point2D> ends;
    ends.reserve(2 * segments.size());
    for (const Segment& s : segments) {
        ends.push_back(Point2D{s.a.x, s.a.y});
        ends.push_back(Point2D{s.b.x, s.b.y});
    }
    const Point2D c{circleCenter.x, circleCenter.y};
    // Bytes and not std::vector<bool>, which would pack the answers into bits and add a read and a
    // mask to each store.
    std::vector<std::uint8_t> out(segments.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = segmentIntersectsCircle(ends[2 * i], ends[2 * i + 1], c, circleRadius);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}

// Every quantity computed, the deciding end chosen by a select, the decisions combined with
// & and | on bools (the same answer as && and || for every input, NaN included).
inline bool segmentCircleBranchless(const XY& a, const XY& b, const XY& c, double r)
{
    const double sx = b.x - a.x;
    const double sy = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double squaredLength = sx * sx + sy * sy;
    // The squared length times the position of the foot along the segment: 0 at a and
    // squaredLength at b. Comparing against these two values avoids a division.
    const double projection = cx * sx + cy * sy;
    // Distance from c to the infinite line. For a = (0, 0), b = (100, 0) and c = (50, 50) it is
    // 5000 / 100 = 50, so a radius of 20 gives false. When a and b coincide this is 0 / 0, a NaN
    // that the final select ignores.
    const double d = std::fabs(sx * cy - sy * cx) / std::sqrt(squaredLength);
    const bool zero = squaredLength == 0;
    const bool before = projection < 0;
    const bool beyond = projection > squaredLength;
    // Only matters when the foot lies off the segment or the length is zero; otherwise b is picked
    // and its result goes unused.
    const XY end = (zero | before) ? a : b;
    // For a = (60, 50), b = (100, 50) and c = (50, 50) the projection is -400, so a decides: its
    // distance of 10 is within 20 and the answer is true.
    const bool endNear = norvex_elementary::hypot(end.x - c.x, end.y - c.y) <= r;
    // Written as a negated comparison, so a NaN distance counts as near here.
    const bool lineNear = !(d > r);
    // When neither end decides, this can be false only if the projection or the squared length is
    // NaN. It turns the answer to false in that case, which lineNear alone would not.
    const bool footOnSegment = (projection >= 0) & (projection <= squaredLength);
    return (zero | before | beyond) ? endNear : (lineNear & footOnSegment);
}

// The test is a template argument, not a runtime pointer, so each instantiation knows its function
// at compile time and the compiler can inline it into the loop.
template <bool (*Test)(const XY&, const XY&, const XY&, double)>
void handSegmentCircle(benchmark::State& state)
{
    const std::vector<Segment> segments = randomSegments(count(state));
    const XY c = circleCenter;
    std::vector<std::uint8_t> out(segments.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = Test(segments[i].a, segments[i].b, c, circleRadius);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}

// The segment counterpart of bareLineDistance: the same flat layout of ends as the library row,
// with one bare::segmentCircle call per segment.
void bareSegmentCircle(benchmark::State& state)
{
    const std::vector<Segment> segments = randomSegments(count(state));
    std::vector<bare::Point> ends;
    for (const Segment& s : segments) {
        ends.push_back(bare::Point{s.a.x, s.a.y});
        ends.push_back(bare::Point{s.b.x, s.b.y});
    }
    const bare::Point c{circleCenter.x, circleCenter.y};
    std::vector<std::uint8_t> out(segments.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = bare::segmentCircle(ends[2 * i], ends[2 * i + 1], c, circleRadius);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}

// ---- peers ---------------------------------------------------------------------------------

#ifdef NORVEX_BENCH_EIGEN
std::vector<Eigen::Vector2d> eigenPoints(std::size_t n)
{
    std::vector<Eigen::Vector2d> points;
    points.reserve(n);
    for (const XY& p : queryPoints(n)) {
        points.emplace_back(p.x, p.y);
    }
    return points;
}

// sqrt of the squared norm, not hypot: other rounding, and overflow for huge coordinates.
void eigenPointDistance(benchmark::State& state)
{
    const std::vector<Eigen::Vector2d> points = eigenPoints(count(state));
    const Eigen::Vector2d q(target.x, target.y);
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = (points[i] - q).norm();
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// |n . p + offset| with the unit normal: the same meaning, other rounding.
void eigenLineDistance(benchmark::State& state)
{
    const std::vector<Eigen::Vector2d> points = eigenPoints(count(state));
    const Eigen::Vector2d origin(lineOrigin.x, lineOrigin.y);
    const Eigen::Vector2d direction(lineDirection.x, lineDirection.y);
    // Through derives a unit normal from the two points, so the length of direction has no effect
    // on the result. It is built once before the loop, like the values in the hoisted form.
    const auto line = Eigen::Hyperplane<double, 2>::Through(origin, origin + direction);
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Absolute, so it doesn't matter which of the two possible normals Through has chosen.
            out[i] = line.absDistance(points[i]);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}
#endif

#ifdef NORVEX_BENCH_GLM
// Computes the root of a dot product, so it shares the overflow limit of the Eigen row on huge
// coordinates.
void glmPointDistance(benchmark::State& state)
{
    std::vector<glm::dvec2> points;
    for (const XY& p : queryPoints(count(state))) {
        points.emplace_back(p.x, p.y);
    }
    const glm::dvec2 q(target.x, target.y);
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = glm::distance(points[i], q);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}
#endif

#ifdef NORVEX_BENCH_BOOST
namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;

// Uses Boost's default strategy for Cartesian points, the square root of the summed squares.
void boostPointDistance(benchmark::State& state)
{
    std::vector<BoostPoint> points;
    for (const XY& p : queryPoints(count(state))) {
        points.emplace_back(p.x, p.y);
    }
    const BoostPoint q(target.x, target.y);
    std::vector<double> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = bg::distance(points[i], q);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The distance from the centre to the nearest point of the segment within r: the meaning
// the library has, computed with a projection and a square root of its own.
void boostSegmentCircle(benchmark::State& state)
{
    const std::vector<Segment> segments = randomSegments(count(state));
    std::vector<bg::model::segment<BoostPoint>> boostSegments;
    boostSegments.reserve(segments.size());
    for (const Segment& s : segments) {
        boostSegments.emplace_back(BoostPoint(s.a.x, s.a.y), BoostPoint(s.b.x, s.b.y));
    }
    const BoostPoint c(circleCenter.x, circleCenter.y);
    std::vector<std::uint8_t> out(segments.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Compares with <=, so a segment that just touches the circle counts as a hit, as it
            // does for the end points in segmentCircleBranchless. A segment lying wholly inside
            // the circle also counts.
            out[i] = bg::distance(c, boostSegments[i]) <= circleRadius;
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}
#endif

} // namespace

// Rows with the same first string are alternatives for one operation. The library and hand rows
// are present in each build, while peer rows follow the macros that guard their functions.
void registerQueries()
{
    add("distance.point", "library", libraryPointDistance);
    add("distance.point", "hand", handPointDistance);
    add("distance.line", "library", libraryLineDistance);
    add("distance.line", "hand_hoisted", handLineDistanceHoisted);
    add("distance.line", "bare", bareLineDistance);
    add("distance.line", "plain", plainLineDistance);
    add("distance.circle", "library", libraryCircleDistance);
    add("distance.circle", "hand_hoisted", handCircleDistanceHoisted);
    add("distance.circle", "plain", plainCircleDistance);
    add("segment_circle", "library", librarySegmentCircle);
    // Both hand rows go through the same template, so their loops are identical and only the test
    // differs.
    add("segment_circle", "hand_branchy", handSegmentCircle<bare::segmentCircleInline<XY>>);
    add("segment_circle", "hand_branchless", handSegmentCircle<segmentCircleBranchless>);
    add("segment_circle", "bare", bareSegmentCircle);
#ifdef NORVEX_BENCH_EIGEN
    add("distance.point", "eigen", eigenPointDistance);
    add("distance.line", "eigen", eigenLineDistance);
#endif
#ifdef NORVEX_BENCH_GLM
    add("distance.point", "glm", glmPointDistance);
#endif
#ifdef NORVEX_BENCH_BOOST
    add("distance.point", "boost", boostPointDistance);
    add("segment_circle", "boost", boostSegmentCircle);
#endif
}

} // namespace bench
