// SPDX-License-Identifier: MIT
// The bulk forms: one exported call for N points, rectangles or segments, beside the
// hand-written inline loop of the same arithmetic, a plain memory pass over the same bytes
// (what a memory-bound loop cannot beat), and the peers' forms of the same work.

#include "bench_common.h"

#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>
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
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace bench {
namespace {

// Times whole-array geometry work in several implementations on equal input. A benchmark function
// draws its data from one of these fixed seeds, converts it to the types of the implementation
// under test, allocates its output and only then enters the timed loop. After the loop it sets the
// item or byte counters, and the yes/no tests also record their share of true answers, so that a
// disagreement between implementations shows up. registerBulk ties the functions to workload
// names; results compare only while name, seed and value range are shared.
constexpr std::uint64_t pointSeed = 0x5eed0501;
constexpr std::uint64_t rectSeed = 0x5eed0502;
constexpr std::uint64_t segmentSeed = 0x5eed0503;

// A rotation by 0.5 rad and a translation, as the polyline cases use.
const Matrix3 matrix = Matrix3::translate(Vector2D{3, -2}) * Matrix3::rotate(0.5);
const XY target{3.5, -2.25};
const XY lineOrigin{3, -2};
// Not of unit length: (1, 2) is sqrt(5) long, so code that needs a unit direction has to normalise
// it.
const XY lineDirection{1, 2};
const XY circleCenter{50, 50};
constexpr double circleRadius = 20;
// Query points uniform in [-100, 100)^2: about a quarter inside this box.
const Box queryBox{XY{-50, 50}, XY{50, -50}};

// Keeps the order, so index i means the same point in the library's arrays and in the hand-written
// loops.
std::vector<Point2D> asPoints(const std::vector<XY>& xy)
{
    std::vector<Point2D> points;
    points.reserve(xy.size());
    for (const XY& p : xy) {
        points.push_back(Point2D{p.x, p.y});
    }
    return points;
}

// Seed and range are fixed here, so the distance and containment cases that start from this
// function all see the same n points.
std::vector<XY> queryPoints(std::size_t n)
{
    return randomPoints(n, pointSeed, -100, 100);
}

// The y axis points up: topLeft holds the smaller x and the larger y, and the corners are passed
// on in that order.
Rect2D asRect(const Box& b)
{
    return Rect2D(Point2D{b.topLeft.x, b.topLeft.y}, Point2D{b.bottomRight.x, b.bottomRight.y});
}

// Boxes of random corners in [0, 1)^2 against the one box below: mixed answers for both tests.
std::vector<Box> randomBoxes(std::size_t n)
{
    // Two random points per box: box i is made from corners 2i and 2i + 1.
    const std::vector<XY> corners = randomPoints(2 * n, rectSeed, 0, 1);
    std::vector<Box> boxes(n);
    for (std::size_t i = 0; i < n; ++i) {
        const XY& f = corners[2 * i];
        const XY& s = corners[2 * i + 1];
        // Sorts the coordinates so that the corner order holds whichever way the two points lie.
        // For f = (0.6, 0.7) and s = (0.2, 0.3) the box runs from topLeft (0.2, 0.7) to
        // bottomRight (0.6, 0.3).
        boxes[i] = Box{XY{std::min(f.x, s.x), std::max(f.y, s.y)},
                       XY{std::max(f.x, s.x), std::min(f.y, s.y)}};
    }
    return boxes;
}
const Box pairBox{XY{0.1, 0.9}, XY{0.9, 0.1}};

std::vector<Rect2D> asRects(const std::vector<Box>& boxes)
{
    std::vector<Rect2D> rects;
    rects.reserve(boxes.size());
    for (const Box& b : boxes) {
        rects.push_back(asRect(b));
    }
    return rects;
}

// Segment i runs from a[i] to b[i], so both vectors must keep the same length. Two separate arrays
// match the bulk call, which takes one pointer for the starts and one for the ends.
struct Segments {
    std::vector<XY> a;
    std::vector<XY> b;
};

// Ends uniform in [0, 100)^2 against the circle of radius 20 about (50, 50).
Segments randomSegments(std::size_t n)
{
    const std::vector<XY> ends = randomPoints(2 * n, segmentSeed, 0, 100);
    Segments s;
    for (std::size_t i = 0; i < n; ++i) {
        s.a.push_back(ends[2 * i]);
        s.b.push_back(ends[2 * i + 1]);
    }
    return s;
}

// Outputs are plain arrays, as a host holds them (std::vector<bool> is not one).
template <class T>
std::unique_ptr<T[]> outputs(std::size_t n)
{
    // The trailing parentheses zero the elements. The buffer has thus been written once before the
    // timed loop starts, and reading it is defined even if no iteration filled it.
    return std::unique_ptr<T[]>(new T[n]());
}

// Counts the answers that the last iteration left in out. It is called after the timed loop, so
// the counting is not measured. With 3 true answers among 8 the counter shows 0.375.
void reportTrueShare(benchmark::State& state, const bool* out, std::size_t n)
{
    std::size_t hits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        hits += out[i] ? 1 : 0;
    }
    // An empty array reports 0 instead of the NaN that 0.0 / 0.0 would give.
    state.counters["true_share"] =
        n == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(n);
}

// For passes that read one In and write one Out per item. With XY and double that is 16 + 8 = 24
// bytes per point, or 24,000 bytes per iteration at 1,000 points. It sets the item counter as
// well, so callers must not add countItems.
template <class In, class Out>
void countBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                            static_cast<std::int64_t>(sizeof(In) + sizeof(Out)));
    countItems(state);
}

// ---- transform -----------------------------------------------------------------------------

void libraryTransform(benchmark::State& state)
{
    std::vector<Point2D> points = asPoints(randomPoints(count(state), pointSeed, -1000, 1000));
    for (auto _ : state) {
        // Works in place, so each iteration transforms the result of the one before. The matrix
        // only rotates and shifts, with no scaling, so the coordinates stay bounded however many
        // iterations run.
        transformPoints(matrix, points.data(), points.size());
        // A compiler barrier between one pass and the next: writes that outside code could observe
        // have to be finished here. The other timed loops in this group end the same way.
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void handTransform(benchmark::State& state)
{
    std::vector<XY> points = randomPoints(count(state), pointSeed, -1000, 1000);
    // A local copy: the stores cannot alias it.
    const Matrix3 m = matrix;
    for (auto _ : state) {
        for (XY& p : points) {
            // Both new coordinates are computed from the old p before the assignment. Storing p.x
            // first would feed the new x into the formula for y. m02 and m12 are the translation.
            p = XY{m.m00 * p.x + m.m01 * p.y + m.m02, m.m10 * p.x + m.m11 * p.y + m.m12};
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// In place: every point read and written back, with the least arithmetic.
void memoryTransform(benchmark::State& state)
{
    std::vector<XY> points = randomPoints(count(state), pointSeed, -1000, 1000);
    double step = 0.5;
    for (auto _ : state) {
        for (XY& p : points) {
            p.x = p.x + step;
            p.y = p.y - step;
        }
        // Turning the sign round makes the next pass undo this one, so values do not drift: an x
        // of 10 goes to 10.5 and back to 10, while a y of 10 goes to 9.5 and back.
        step = -step;
        benchmark::ClobberMemory();
    }
    // XY counts twice because each point is both read and written, which makes 32 bytes per point.
    countBytes<XY, XY>(state);
}

// ---- distances -----------------------------------------------------------------------------

void libraryPointDistances(benchmark::State& state)
{
    const std::vector<Point2D> points = asPoints(queryPoints(count(state)));
    const Point2D q{target.x, target.y};
    // Allocated outside the timed loop and reused by the iterations, so only the distance work is
    // timed.
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        distances(points.data(), points.size(), q, out.get());
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The function the single call uses, the library's own hypot, inline in the loop.
void handPointDistances(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    const XY q = target;
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = norvex_elementary::hypot(points[i].x - q.x, points[i].y - q.y);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// Built at the first call and shared afterwards, so the library case and the hand-written case
// measure against the very same line.
const Line2D& benchLine()
{
    static const Line2D line(Point2D{lineOrigin.x, lineOrigin.y},
                             Vector2D{lineDirection.x, lineDirection.y});
    return line;
}

void libraryLineDistances(benchmark::State& state)
{
    const std::vector<Point2D> points = asPoints(queryPoints(count(state)));
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        // benchLine() is evaluated once per array, not once per point, so its check for an already
        // built line is spread over all points.
        distances(points.data(), points.size(), benchLine(), out.get());
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// Takes the line's base point and direction back out of the Line2D instead of using lineOrigin and
// lineDirection. The loop thus works with the values the object really holds, including whatever
// its constructor made of the direction.
void handLineDistances(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    const Point2D at1 = benchLine().getPoint(1);
    const Point2D at0 = benchLine().getPoint(0);
    const double dx = at1.x - at0.x;
    const double dy = at1.y - at0.y;
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The size of the cross product of the offset and the direction. There is no division,
            // so this is a distance only for a direction of length one. With base (0, 0),
            // direction (1, 0) and point (5, -3) it gives |5 * 0 - (-3) * 1| = 3.
            out[i] = std::fabs((points[i].x - at0.x) * dy - (points[i].y - at0.y) * dx);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// Every point read, one double written per point.
void memoryPointsToDoubles(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Reading y alone is enough to bring in the whole array: a point is 16 bytes, so each
            // cache line holds several of the values read.
            out[i] = points[i].y;
        }
        benchmark::ClobberMemory();
    }
    countBytes<XY, double>(state);
}

void libraryCircleDistances(benchmark::State& state)
{
    const std::vector<Point2D> points = asPoints(queryPoints(count(state)));
    const Circle2D circle(Point2D{circleCenter.x, circleCenter.y}, circleRadius);
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        distances(points.data(), points.size(), circle, out.get());
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// Rebuilds centre and radius from two points of the circle instead of reading the constants. This
// relies on the arguments 0 and pi naming opposite ends of a diameter.
void handCircleDistances(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    const Circle2D circle(Point2D{circleCenter.x, circleCenter.y}, circleRadius);
    const Point2D left = circle.getPoint(0);
    const Point2D right = circle.getPoint(3.141592653589793);
    // The midpoint of a diameter is the centre, whichever end comes first: ends at x = 30 and x =
    // 70 give (70 + 30) / 2 = 50. The distance from there to either end is the radius.
    const double cx = (right.x + left.x) / 2;
    const double cy = (right.y + left.y) / 2;
    const double radius = Vector2D{left.x - cx, left.y - cy}.length();
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Distance to the rim, not to the disc, hence the absolute value. With radius 20,
            // points 15 and 25 away from the centre both give 5, and the centre itself gives 20.
            out[i] =
                std::fabs(norvex_elementary::hypot(points[i].x - cx, points[i].y - cy) - radius);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// ---- rectangles ----------------------------------------------------------------------------

void libraryContainsPoints(benchmark::State& state)
{
    const std::vector<Point2D> points = asPoints(queryPoints(count(state)));
    const Rect2D rect = asRect(queryBox);
    auto out = outputs<bool>(points.size());
    for (auto _ : state) {
        containsPoints(rect, points.data(), points.size(), out.get());
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), points.size());
    countItems(state);
}

void handContainsPoints(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    const Box b = queryBox;
    auto out = outputs<bool>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const XY p = points[i];
            // The single & evaluates all four comparisons without a branch between them, which
            // suits mixed answers and vector code. The edges count as inside: the corner (-50, 50)
            // gives true. A NaN coordinate makes a comparison false and so the result false.
            out[i] = (p.x >= b.topLeft.x) & (b.topLeft.y >= p.y) & (b.bottomRight.x >= p.x) &
                     (p.y >= b.bottomRight.y);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), points.size());
    countItems(state);
}

// Every input read, one byte written per item: a byte of each item copied.
template <class In>
void copyFirstBytes(const std::vector<In>& in, unsigned char* out)
{
    // out must have room for in.size() bytes. The byte copied has no meaning as a result; memcpy
    // lets it be taken from any trivially copyable item without breaking the aliasing rules.
    for (std::size_t i = 0; i < in.size(); ++i) {
        std::memcpy(out + i, &in[i], 1);
    }
}

void memoryPointsToBytes(benchmark::State& state)
{
    const std::vector<XY> points = queryPoints(count(state));
    auto out = outputs<unsigned char>(points.size());
    for (auto _ : state) {
        copyFirstBytes(points, out.get());
        benchmark::ClobberMemory();
    }
    // bool stands for the output type of the tests this pass is compared with. Where bool takes
    // one byte, as the unsigned char written here does, that makes 17 bytes per point.
    countBytes<XY, bool>(state);
}

// One body for two workloads. The parameter is a compile-time constant, so the choice inside the
// loop can be settled by the compiler. For containment the single rectangle is the outer one and
// the array holds the candidates.
template <bool Intersects>
void libraryRects(benchmark::State& state)
{
    const std::vector<Rect2D> rects = asRects(randomBoxes(count(state)));
    const Rect2D rect = asRect(pairBox);
    auto out = outputs<bool>(rects.size());
    for (auto _ : state) {
        if (Intersects) {
            intersectsRects(rect, rects.data(), rects.size(), out.get());
        } else {
            containsRects(rect, rects.data(), rects.size(), out.get());
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), rects.size());
    countItems(state);
}

template <bool Intersects>
void handRects(benchmark::State& state)
{
    const std::vector<Box> boxes = randomBoxes(count(state));
    const Box a = pairBox;
    auto out = outputs<bool>(boxes.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            if (Intersects) {
                // Two boxes miss each other if one lies wholly to a side of the other, so the
                // answer is the negation of four separations. Because of >=, boxes that only touch
                // do not intersect: a left edge at 0.9 against a right edge of 0.9 gives false. A
                // box from 0.8 to 1.0 on both axes passes none of the separations and gives true.
                out[i] = !((b.topLeft.x >= a.bottomRight.x) | (a.topLeft.x >= b.bottomRight.x) |
                           (a.bottomRight.y >= b.topLeft.y) | (b.bottomRight.y >= a.topLeft.y));
            } else {
                // Here shared edges do count: a box equal to a is contained in it. A box that
                // reaches x = 1.0 fails, since 0.9 >= 1.0 is false.
                out[i] = (b.topLeft.x >= a.topLeft.x) & (a.topLeft.y >= b.topLeft.y) &
                         (a.bottomRight.x >= b.bottomRight.x) &
                         (b.bottomRight.y >= a.bottomRight.y);
            }
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), boxes.size());
    countItems(state);
}

// Serves as the memory figure for both rectangle workloads, as they read and write the same
// amounts. Each item is a 32-byte Box plus the one output byte.
void memoryRectsToBytes(benchmark::State& state)
{
    const std::vector<Box> boxes = randomBoxes(count(state));
    auto out = outputs<unsigned char>(boxes.size());
    for (auto _ : state) {
        copyFirstBytes(boxes, out.get());
        benchmark::ClobberMemory();
    }
    countBytes<Box, bool>(state);
}

// ---- segments ------------------------------------------------------------------------------

void librarySegments(benchmark::State& state)
{
    const Segments s = randomSegments(count(state));
    // Converted before the loop and kept as two arrays, so a[i] and b[i] still belong to one
    // segment.
    const std::vector<Point2D> a = asPoints(s.a);
    const std::vector<Point2D> b = asPoints(s.b);
    const Point2D c{circleCenter.x, circleCenter.y};
    auto out = outputs<bool>(a.size());
    for (auto _ : state) {
        segmentsIntersectCircle(a.data(), b.data(), a.size(), c, circleRadius, out.get());
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), a.size());
    countItems(state);
}

// The single call's steps inline: past an end, the squares decide outside a margin of 2^-40
// around r * r, hypot inside it.
inline bool endWithin(double dx, double dy, double r)
{
    const double squared = dx * dx + dy * dy;
    const double radiusSquared = r * r;
    // Inside these limits neither square comes near overflow or underflow, so the comparison below
    // can be relied on. r > 0 is needed because squaring drops the sign: a radius of -5 would
    // otherwise act like 5. A NaN fails the comparisons and goes on to hypot.
    const bool inRange = (squared >= 0x1p-900) & (squared <= 0x1p900) & (r > 0) &
                         (radiusSquared >= 0x1p-900) & (radiusSquared <= 0x1p900);
    // Rounding in the squares is of the order of 2^-53 relative, far below the margin of 2^-40, so
    // a result beyond the margin has the right side. For offset (3, 4), radius 6 gives 25 against
    // 36 and is inside; radius 4 gives 25 against 16 and is outside.
    const bool inside = squared < radiusSquared * (1 - 0x1p-40);
    const bool outside = squared > radiusSquared * (1 + 0x1p-40);
    // At most one of the two flags is set, so returning inside also answers the outside case, with
    // false. If neither is set the point is too near the rim: offset (3, 4) with radius 5 compares
    // 25 with 25 and leaves the decision to hypot.
    if (inRange & (inside | outside)) {
        return inside;
    }
    return norvex_elementary::hypot(dx, dy) <= r;
}

// Projects the centre onto the segment's line and tests the nearest point: an end if the
// projection falls outside the segment, otherwise the perpendicular distance. The segment (40, 80)
// to (60, 80) with centre (50, 50) has projection 200 of 400, so the distance decides: 600 / 20 =
// 30, which is more than a radius of 20 and gives false.
inline bool segmentCircleHand(const XY& a, const XY& b, const XY& c, double r)
{
    const double sx = b.x - a.x;
    const double sy = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double squaredLength = sx * sx + sy * sy;
    // A segment whose squared length is zero has no direction, and the division further down would
    // be 0 / 0. It is treated as the single point a.
    if (squaredLength == 0) {
        return norvex_elementary::hypot(a.x - c.x, a.y - c.y) <= r;
    }
    const double projection = cx * sx + cy * sy;
    // The projection is not divided by the length, so its range along the segment is 0 to
    // squaredLength. For a = (80, 50), b = (90, 50) and centre (50, 50) it is -300, so the end a
    // is nearest.
    if (projection < 0) {
        return endWithin(a.x - c.x, a.y - c.y, r);
    }
    if (projection > squaredLength) {
        return endWithin(b.x - c.x, b.y - c.y, r);
    }
    // The cross product is the distance times the segment's length, so dividing by the length
    // leaves the distance.
    const double d = std::fabs(sx * cy - sy * cx) / std::sqrt(squaredLength);
    // After the two returns above, the range checks can fail only when a NaN is involved. They are
    // needed because !(d > r) is true for a NaN distance. A line that just touches the circle
    // counts as a hit.
    return !(d > r) & (projection >= 0) & (projection <= squaredLength);
}

void handSegments(benchmark::State& state)
{
    const Segments s = randomSegments(count(state));
    const XY c = circleCenter;
    auto out = outputs<bool>(s.a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < s.a.size(); ++i) {
            out[i] = segmentCircleHand(s.a[i], s.b[i], c, circleRadius);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), s.a.size());
    countItems(state);
}

void memorySegmentsToBytes(benchmark::State& state)
{
    const Segments s = randomSegments(count(state));
    auto out = outputs<unsigned char>(s.a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < s.a.size(); ++i) {
            unsigned char first = 0;
            unsigned char second = 0;
            std::memcpy(&first, &s.a[i], 1);
            std::memcpy(&second, &s.b[i], 1);
            // Combining both bytes makes the output depend on both arrays, so neither read can be
            // dropped.
            out[i] = static_cast<unsigned char>(first ^ second);
        }
        benchmark::ClobberMemory();
    }
    // countBytes knows only one input type, so the sum is made here: two points of 16 bytes and
    // one output byte are 33 bytes per segment.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                            static_cast<std::int64_t>(2 * sizeof(XY) + 1));
    countItems(state);
}

// ---- peers ---------------------------------------------------------------------------------

#ifdef NORVEX_BENCH_EIGEN
std::vector<Eigen::Vector2d> eigenPoints(const std::vector<XY>& xy)
{
    std::vector<Eigen::Vector2d> points;
    points.reserve(xy.size());
    for (const XY& p : xy) {
        points.emplace_back(p.x, p.y);
    }
    return points;
}

// Eigen wants the minimum and the maximum corner, so the y values change places: pairBox becomes
// (0.1, 0.1) and (0.9, 0.9). Passing topLeft and bottomRight as they are would give a minimum
// above the maximum, which Eigen treats as an empty box.
Eigen::AlignedBox2d eigenBox(const Box& b)
{
    return Eigen::AlignedBox2d(Eigen::Vector2d(b.topLeft.x, b.bottomRight.y),
                               Eigen::Vector2d(b.bottomRight.x, b.topLeft.y));
}

void eigenTransform(benchmark::State& state)
{
    std::vector<Eigen::Vector2d> points =
        eigenPoints(randomPoints(count(state), pointSeed, -1000, 1000));
    Eigen::Affine2d t = Eigen::Affine2d::Identity();
    // The comma initialiser fills row by row; the last row 0, 0, 1 keeps the matrix affine.
    t.matrix() << matrix.m00, matrix.m01, matrix.m02, matrix.m10, matrix.m11, matrix.m12, 0, 0, 1;
    for (auto _ : state) {
        for (Eigen::Vector2d& p : points) {
            p = t * p;
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void eigenPointDistances(benchmark::State& state)
{
    const std::vector<Eigen::Vector2d> points = eigenPoints(queryPoints(count(state)));
    const Eigen::Vector2d q(target.x, target.y);
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // norm() takes the square root of the summed squares, while the hand-written loop
            // calls hypot, so the last bits may differ.
            out[i] = (points[i] - q).norm();
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void eigenLineDistances(benchmark::State& state)
{
    const std::vector<Eigen::Vector2d> points = eigenPoints(queryPoints(count(state)));
    const Eigen::Vector2d origin(lineOrigin.x, lineOrigin.y);
    const Eigen::Vector2d direction(lineDirection.x, lineDirection.y);
    // Through takes two points on the line, here (3, -2) and (4, 0), and stores a unit normal.
    // absDistance therefore needs no division per point.
    const auto line = Eigen::Hyperplane<double, 2>::Through(origin, origin + direction);
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = line.absDistance(points[i]);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void eigenContainsPoints(benchmark::State& state)
{
    const std::vector<Eigen::Vector2d> points = eigenPoints(queryPoints(count(state)));
    const Eigen::AlignedBox2d box = eigenBox(queryBox);
    auto out = outputs<bool>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Eigen's contains includes the border, as the hand-written test does.
            out[i] = box.contains(points[i]);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), points.size());
    countItems(state);
}

template <bool Intersects>
void eigenRects(benchmark::State& state)
{
    std::vector<Eigen::AlignedBox2d> boxes;
    for (const Box& b : randomBoxes(count(state))) {
        boxes.push_back(eigenBox(b));
    }
    const Eigen::AlignedBox2d a = eigenBox(pairBox);
    auto out = outputs<bool>(boxes.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // Eigen's intersects counts touching boxes as a hit, unlike the hand-written loop.
            // Random corners rarely land exactly on an edge, so the shares of true answers remain
            // comparable.
            out[i] = Intersects ? a.intersects(boxes[i]) : a.contains(boxes[i]);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), boxes.size());
    countItems(state);
}
#endif

#ifdef NORVEX_BENCH_GLM
void glmTransform(benchmark::State& state)
{
    std::vector<glm::dvec2> points;
    for (const XY& p : randomPoints(count(state), pointSeed, -1000, 1000)) {
        points.emplace_back(p.x, p.y);
    }
    // GLM takes the values column by column, so the rows of matrix appear transposed here and the
    // translation comes last.
    const glm::dmat3 m(matrix.m00, matrix.m10, 0, matrix.m01, matrix.m11, 0, matrix.m02, matrix.m12,
                       1);
    for (auto _ : state) {
        for (glm::dvec2& p : points) {
            // The third component 1 makes the translation take effect; the conversion back to
            // dvec2 drops it again.
            p = glm::dvec2(m * glm::dvec3(p, 1.0));
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void glmPointDistances(benchmark::State& state)
{
    std::vector<glm::dvec2> points;
    for (const XY& p : queryPoints(count(state))) {
        points.emplace_back(p.x, p.y);
    }
    const glm::dvec2 q(target.x, target.y);
    auto out = outputs<double>(points.size());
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
using BoostBox = bg::model::box<BoostPoint>;
using BoostLine = bg::model::linestring<BoostPoint>;

std::vector<BoostPoint> boostPoints(const std::vector<XY>& xy)
{
    std::vector<BoostPoint> points;
    points.reserve(xy.size());
    for (const XY& p : xy) {
        points.emplace_back(p.x, p.y);
    }
    return points;
}

// Boost takes the minimum and the maximum corner too, so the y values are exchanged as in the
// Eigen conversion.
BoostBox boostBox(const Box& b)
{
    return BoostBox(BoostPoint(b.topLeft.x, b.bottomRight.y),
                    BoostPoint(b.bottomRight.x, b.topLeft.y));
}

// Boost.Geometry transforms into a second geometry; the two swap roles each iteration.
void boostTransform(benchmark::State& state)
{
    BoostLine line;
    for (const XY& p : randomPoints(count(state), pointSeed, -1000, 1000)) {
        line.emplace_back(p.x, p.y);
    }
    BoostLine out;
    out.reserve(line.size());
    const bg::strategy::transform::matrix_transformer<double, 2, 2> t(
        matrix.m00, matrix.m01, matrix.m02, matrix.m10, matrix.m11, matrix.m12, 0, 0, 1);
    for (auto _ : state) {
        // clear keeps the capacity, and both buffers already hold room for all points, so the
        // timed loop does not allocate. After the swap, line holds the newest result and feeds the
        // next iteration, just as the in-place versions feed theirs.
        out.clear();
        bg::transform(line, out, t);
        std::swap(line, out);
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void boostPointDistances(benchmark::State& state)
{
    const std::vector<BoostPoint> points = boostPoints(queryPoints(count(state)));
    const BoostPoint q(target.x, target.y);
    auto out = outputs<double>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            out[i] = bg::distance(points[i], q);
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void boostContainsPoints(benchmark::State& state)
{
    const std::vector<BoostPoint> points = boostPoints(queryPoints(count(state)));
    const BoostBox box = boostBox(queryBox);
    auto out = outputs<bool>(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // covered_by accepts points on the border; Boost's within would refuse them and so
            // differ from the other implementations.
            out[i] = bg::covered_by(points[i], box);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), points.size());
    countItems(state);
}

template <bool Intersects>
void boostRects(benchmark::State& state)
{
    std::vector<BoostBox> boxes;
    for (const Box& b : randomBoxes(count(state))) {
        boxes.push_back(boostBox(b));
    }
    const BoostBox a = boostBox(pairBox);
    auto out = outputs<bool>(boxes.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // covered_by names the inner geometry first, the reverse of Eigen's a.contains(b). As
            // with Eigen, touching boxes count as intersecting.
            out[i] = Intersects ? bg::intersects(a, boxes[i]) : bg::covered_by(boxes[i], a);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), boxes.size());
    countItems(state);
}

void boostSegments(benchmark::State& state)
{
    const Segments s = randomSegments(count(state));
    std::vector<bg::model::segment<BoostPoint>> segments;
    for (std::size_t i = 0; i < s.a.size(); ++i) {
        segments.emplace_back(BoostPoint(s.a[i].x, s.a[i].y), BoostPoint(s.b[i].x, s.b[i].y));
    }
    const BoostPoint c(circleCenter.x, circleCenter.y);
    auto out = outputs<bool>(segments.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // The distance from a point to a segment already handles the ends, so one comparison
            // is the whole test. It always takes the full distance, without the shortcut on
            // squares.
            out[i] = bg::distance(c, segments[i]) <= circleRadius;
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out.get(), segments.size());
    countItems(state);
}
#endif

} // namespace

// The first name groups the rows to be compared, and the second tells the implementations apart. A
// new implementation has to draw its data through the same helpers as the others of its workload,
// or its figures mean something else.
void registerBulk()
{
    add("bulk.transform", "library", libraryTransform);
    add("bulk.transform", "hand", handTransform);
    add("bulk.transform", "memory", memoryTransform);
    add("bulk.distance_point", "library", libraryPointDistances);
    add("bulk.distance_point", "hand", handPointDistances);
    add("bulk.distance_line", "library", libraryLineDistances);
    add("bulk.distance_line", "hand", handLineDistances);
    add("bulk.distance_line", "memory", memoryPointsToDoubles);
    add("bulk.distance_circle", "library", libraryCircleDistances);
    add("bulk.distance_circle", "hand", handCircleDistances);
    add("bulk.contains_points", "library", libraryContainsPoints);
    add("bulk.contains_points", "hand", handContainsPoints);
    add("bulk.contains_points", "memory", memoryPointsToBytes);
    add("bulk.intersects_rects", "library", libraryRects<true>);
    add("bulk.intersects_rects", "hand", handRects<true>);
    // The same pass is registered under both rectangle names, so each workload has its memory row
    // beside it.
    add("bulk.intersects_rects", "memory", memoryRectsToBytes);
    add("bulk.contains_rects", "library", libraryRects<false>);
    add("bulk.contains_rects", "hand", handRects<false>);
    add("bulk.contains_rects", "memory", memoryRectsToBytes);
    add("bulk.segment_circle", "library", librarySegments);
    add("bulk.segment_circle", "hand", handSegments);
    add("bulk.segment_circle", "memory", memorySegmentsToBytes);
#ifdef NORVEX_BENCH_EIGEN
    add("bulk.transform", "eigen", eigenTransform);
    add("bulk.distance_point", "eigen", eigenPointDistances);
    add("bulk.distance_line", "eigen", eigenLineDistances);
    add("bulk.contains_points", "eigen", eigenContainsPoints);
    add("bulk.intersects_rects", "eigen", eigenRects<true>);
    add("bulk.contains_rects", "eigen", eigenRects<false>);
#endif
#ifdef NORVEX_BENCH_GLM
    add("bulk.transform", "glm", glmTransform);
    add("bulk.distance_point", "glm", glmPointDistances);
#endif
#ifdef NORVEX_BENCH_BOOST
    add("bulk.transform", "boost", boostTransform);
    add("bulk.distance_point", "boost", boostPointDistances);
    add("bulk.contains_points", "boost", boostContainsPoints);
    add("bulk.intersects_rects", "boost", boostRects<true>);
    add("bulk.contains_rects", "boost", boostRects<false>);
    add("bulk.segment_circle", "boost", boostSegments);
#endif
}

} // namespace bench
