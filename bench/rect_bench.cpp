// SPDX-License-Identifier: MIT
// Rect2D::intersects and Rect2D::contains over N random pairs, and calculateCompositeCenter
// of N rectangles.

#include "bench_common.h"
#include "call_forms.h"
#include "hand_forms.h"

#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>

#ifdef NORVEX_BENCH_EIGEN
#include <Eigen/Geometry>
#endif
#ifdef NORVEX_BENCH_BOOST
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {
namespace {

// Times overlap tests, containment tests and area-weighted centres of rectangles in several
// implementations fed from the same seeded data, so that their rows can be compared. For the pair
// tests a generator builds two parallel Box vectors, each benchmark converts them to its own
// rectangle type if it needs one, and the timed loop stores one byte per pair. The share of true
// results is reported after the loop, which lets a reader check that the implementations agree.
// registerRectangles joins generators and tests, mostly as template arguments, and names each row;
// the Eigen and Boost rows depend on their macros.
constexpr std::uint64_t pairSeed = 0x5eed0201;
// Equal to pairSeed + 1, so the outer boxes here are also the second boxes of overlapPairs; no row
// draws on both generators.
constexpr std::uint64_t containSeed = 0x5eed0202;
constexpr std::uint64_t compositeSeed = 0x5eed0203;

// Ordered as Rect2D orders its corners.
Box boxOf(const XY& first, const XY& second)
{
    // The y axis points up, so topLeft takes the larger y. Corners (0.7, 0.2) and (0.3, 0.9) give
    // topLeft (0.3, 0.9) and bottomRight (0.7, 0.2).
    return Box{XY{std::min(first.x, second.x), std::max(first.y, second.y)},
               XY{std::max(first.x, second.x), std::min(first.y, second.y)}};
}

// Random corners in [0, 1)^2: about half of the pairs overlap, in no predictable order.
std::vector<Box> randomBoxes(std::size_t n, std::uint64_t seed)
{
    // Two points per box: box i is built from points 2i and 2i + 1.
    const std::vector<XY> corners = randomPoints(2 * n, seed, 0, 1);
    std::vector<Box> boxes(n);
    for (std::size_t i = 0; i < n; ++i) {
        boxes[i] = boxOf(corners[2 * i], corners[2 * i + 1]);
    }
    return boxes;
}

struct Pairs {
    std::vector<Box> first;
    std::vector<Box> second;
};

Pairs overlapPairs(std::size_t n)
{
    // The second set needs a seed of its own: with the same one each box would be paired with its
    // own copy.
    return Pairs{randomBoxes(n, pairSeed), randomBoxes(n, pairSeed + 1)};
}

// The second box of each pair is the first with every edge moved by a random share of its
// extent, mostly inwards: about four in ten are contained, in no predictable order.
Pairs containmentPairs(std::size_t n)
{
    // The second vector starts empty and is filled below in the order of the first, so equal
    // indices form a pair.
    Pairs pairs{randomBoxes(n, containSeed), {}};
    std::mt19937_64 generator(containSeed + 1);
    // A negative share moves an edge outwards. The inner box is contained when none of its four
    // shares is negative: each has a chance of 0.2 / 0.25 = 0.8, and 0.8^4 is about 0.41.
    std::uniform_real_distribution<double> share(-0.05, 0.2);
    pairs.second.reserve(n);
    for (const Box& outer : pairs.first) {
        // Neither extent is negative, because boxOf has ordered the corners.
        const double w = outer.bottomRight.x - outer.topLeft.x;
        const double h = outer.topLeft.y - outer.bottomRight.y;
        // Each draw is a statement of its own, which fixes the sequence left, right, top, bottom;
        // another order would give other boxes from the same seed.
        const double left = outer.topLeft.x + share(generator) * w;
        const double right = outer.bottomRight.x - share(generator) * w;
        const double top = outer.topLeft.y - share(generator) * h;
        const double bottom = outer.bottomRight.y + share(generator) * h;
        // Opposite edges do not cross: with w = 1 and both shares near 0.2, left moves to 0.2 and
        // right to 0.8, which leaves 0.6 of the width.
        pairs.second.push_back(boxOf(XY{left, top}, XY{right, bottom}));
    }
    return pairs;
}

// Keeps the order of the boxes, so that index i still names the same pair after both vectors are
// converted.
std::vector<Rect2D> asRects(const std::vector<Box>& boxes)
{
    std::vector<Rect2D> rects;
    rects.reserve(boxes.size());
    for (const Box& b : boxes) {
        rects.emplace_back(Point2D{b.topLeft.x, b.topLeft.y},
                           Point2D{b.bottomRight.x, b.bottomRight.y});
    }
    return rects;
}

// The bytes are 0 or 1, so their sum counts the true results: 300 ones among 1000 give 0.3. The
// sum is kept in size_t because a byte would wrap after 255, and an empty vector reports 0 instead
// of dividing by zero.
void reportTrueShare(benchmark::State& state, const std::vector<std::uint8_t>& out)
{
    std::size_t hits = 0;
    for (const std::uint8_t v : out) {
        hits += v;
    }
    state.counters["true_share"] =
        out.empty() ? 0.0 : static_cast<double>(hits) / static_cast<double>(out.size());
}

// ---- library -------------------------------------------------------------------------------

// Every pair through one exported call of the tested member, as a host makes it.
template <Pairs (*Make)(std::size_t), bool (Rect2D::*Test)(const Rect2D&) const>
void libraryPairs(benchmark::State& state)
{
    // Generation and conversion stay ahead of the loop over state, which is the only part timed.
    const Pairs pairs = Make(count(state));
    const std::vector<Rect2D> a = asRects(pairs.first);
    const std::vector<Rect2D> b = asRects(pairs.second);
    std::vector<std::uint8_t> out(a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = (a[i].*Test)(b[i]);
        }
        // A compiler barrier between passes, so that the stores of one pass are not dropped
        // because the next overwrites them.
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}

void libraryComposite(benchmark::State& state)
{
    // The same seed and count as in handComposite, so both average the same rectangles.
    const std::vector<Rect2D> rects = asRects(randomBoxes(count(state), compositeSeed));
    for (auto _ : state) {
        Point2D c = calculateCompositeCenter(rects);
        benchmark::DoNotOptimize(c);
    }
    countItems(state);
}

// ---- hand-written --------------------------------------------------------------------------

inline bool intersectsBranchy(const Box& a, const Box& b)
{
    // Two boxes miss each other when one lies wholly to one side of the other, and the result
    // negates those four cases. The comparisons include equality, so touching is no overlap: a
    // ending at x = 1 and b starting at x = 1 gives false. Evaluation stops at the first
    // separation found, a jump that is hard to predict on random pairs.
    return !(b.topLeft.x >= a.bottomRight.x || a.topLeft.x >= b.bottomRight.x ||
             a.bottomRight.y >= b.topLeft.y || b.bottomRight.y >= a.topLeft.y);
}

// Gives the same result as intersectsBranchy, but | evaluates all four comparisons, so the work
// does not depend on the data.
inline bool intersectsBranchless(const Box& a, const Box& b)
{
    return !((b.topLeft.x >= a.bottomRight.x) | (a.topLeft.x >= b.bottomRight.x) |
             (a.bottomRight.y >= b.topLeft.y) | (b.bottomRight.y >= a.topLeft.y));
}

// Each edge of b may lie on the matching edge of a, so a box contains itself.
inline bool containsBranchy(const Box& a, const Box& b)
{
    return b.topLeft.x >= a.topLeft.x && a.topLeft.y >= b.topLeft.y &&
           a.bottomRight.x >= b.bottomRight.x && b.bottomRight.y >= a.bottomRight.y;
}

// The same four comparisons joined with &, without short-circuiting.
inline bool containsBranchless(const Box& a, const Box& b)
{
    return (b.topLeft.x >= a.topLeft.x) & (a.topLeft.y >= b.topLeft.y) &
           (a.bottomRight.x >= b.bottomRight.x) & (b.bottomRight.y >= a.bottomRight.y);
}

// Test is a template argument rather than a run-time pointer, so the compiler can inline it into
// the loop. The boxes are used as generated, without conversion.
template <Pairs (*Make)(std::size_t), bool (*Test)(const Box&, const Box&)>
void handPairs(benchmark::State& state)
{
    const Pairs pairs = Make(count(state));
    std::vector<std::uint8_t> out(pairs.first.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = Test(pairs.first[i], pairs.second[i]);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}

// The branch-free form as a bare exported function in another shared library, one call per
// pair: the floor for any per-pair call across a library boundary.
template <Pairs (*Make)(std::size_t), bool (*Test)(const bare::Rect&, const bare::Rect&)>
void barePairs(benchmark::State& state)
{
    const Pairs pairs = Make(count(state));
    // Copies corner by corner without reordering, since boxOf has already put the corners in
    // order.
    const auto convert = [](const std::vector<Box>& boxes) {
        std::vector<bare::Rect> rects;
        rects.reserve(boxes.size());
        for (const Box& b : boxes) {
            rects.push_back(bare::Rect{bare::Point{b.topLeft.x, b.topLeft.y},
                                       bare::Point{b.bottomRight.x, b.bottomRight.y}});
        }
        return rects;
    };
    const std::vector<bare::Rect> a = convert(pairs.first);
    const std::vector<bare::Rect> b = convert(pairs.second);
    std::vector<std::uint8_t> out(a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = Test(a[i], b[i]);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}

// Averages the centres weighted by area: centres at x = 0.5 and 2.5 with areas 1 and 3 give (0.5 +
// 7.5) / 4 = 2. The sums restart in every pass.
void handComposite(benchmark::State& state)
{
    const std::vector<Box> boxes = randomBoxes(count(state), compositeSeed);
    for (auto _ : state) {
        double totalArea = 0;
        double weightedX = 0;
        double weightedY = 0;
        for (const Box& b : boxes) {
            const double cx = midpoint(b.topLeft.x, b.bottomRight.x);
            const double cy = midpoint(b.topLeft.y, b.bottomRight.y);
            const double area =
                std::fabs(b.bottomRight.x - b.topLeft.x) * std::fabs(b.bottomRight.y - b.topLeft.y);
            totalArea = totalArea + area;
            weightedX = weightedX + cx * area;
            weightedY = weightedY + cy * area;
        }
        // Keeps the divisions below from a zero or tiny total, which is also what an empty input
        // gives. SkipWithError does not leave the loop by itself, hence the break.
        if (std::fabs(0 - totalArea) < 1e-9) {
            state.SkipWithError("zero total area");
            break;
        }
        XY c{weightedX / totalArea, weightedY / totalArea};
        benchmark::DoNotOptimize(c);
    }
    countItems(state);
}

// ---- peers ---------------------------------------------------------------------------------

#ifdef NORVEX_BENCH_EIGEN
std::vector<Eigen::AlignedBox2d> eigenBoxes(const std::vector<Box>& boxes)
{
    std::vector<Eigen::AlignedBox2d> result;
    result.reserve(boxes.size());
    for (const Box& b : boxes) {
        // Eigen takes the minimum and maximum corners, so the y values change places: topLeft
        // (0.3, 0.9) and bottomRight (0.7, 0.2) become (0.3, 0.2) and (0.7, 0.9). Passing topLeft
        // as the minimum would make the box empty.
        result.emplace_back(Eigen::Vector2d(b.topLeft.x, b.bottomRight.y),
                            Eigen::Vector2d(b.bottomRight.x, b.topLeft.y));
    }
    return result;
}

// Eigen's intersects counts boxes that only touch.
void eigenIntersects(benchmark::State& state)
{
    const Pairs pairs = overlapPairs(count(state));
    const auto a = eigenBoxes(pairs.first);
    const auto b = eigenBoxes(pairs.second);
    std::vector<std::uint8_t> out(a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = a[i].intersects(b[i]);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}

void eigenContains(benchmark::State& state)
{
    const Pairs pairs = containmentPairs(count(state));
    const auto a = eigenBoxes(pairs.first);
    const auto b = eigenBoxes(pairs.second);
    std::vector<std::uint8_t> out(a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Eigen counts the border as inside, as containsBranchy does.
            out[i] = a[i].contains(b[i]);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}
#endif

#ifdef NORVEX_BENCH_BOOST
namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostBox = bg::model::box<BoostPoint>;

std::vector<BoostBox> boostBoxes(const std::vector<Box>& boxes)
{
    std::vector<BoostBox> result;
    result.reserve(boxes.size());
    for (const Box& b : boxes) {
        // Minimum corner first, then maximum, with the y values exchanged as in eigenBoxes.
        result.emplace_back(BoostPoint(b.topLeft.x, b.bottomRight.y),
                            BoostPoint(b.bottomRight.x, b.topLeft.y));
    }
    return result;
}

// Boost.Geometry's intersects counts boxes that only touch.
void boostIntersects(benchmark::State& state)
{
    const Pairs pairs = overlapPairs(count(state));
    const auto a = boostBoxes(pairs.first);
    const auto b = boostBoxes(pairs.second);
    std::vector<std::uint8_t> out(a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = bg::intersects(a[i], b[i]);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}

// covered_by: inside, the border included, as Rect2D::contains.
void boostContains(benchmark::State& state)
{
    const Pairs pairs = containmentPairs(count(state));
    const auto a = boostBoxes(pairs.first);
    const auto b = boostBoxes(pairs.second);
    std::vector<std::uint8_t> out(a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The arguments are reversed compared with the other rows: covered_by asks whether its
            // first argument lies within its second, so the inner box comes first.
            out[i] = bg::covered_by(b[i], a[i]);
        }
        benchmark::ClobberMemory();
    }
    reportTrueShare(state, out);
    countItems(state);
}
#endif

} // namespace

// Rows that share a first name are meant to be compared, so they must use the same generator; a
// new intersects row needs overlapPairs, a new contains row containmentPairs.
void registerRectangles()
{
    add("rect.intersects", "library", libraryPairs<overlapPairs, &Rect2D::intersects>);
    add("rect.intersects", "hand_branchy", handPairs<overlapPairs, intersectsBranchy>);
    add("rect.intersects", "hand_branchless", handPairs<overlapPairs, intersectsBranchless>);
    add("rect.intersects", "bare", barePairs<overlapPairs, bare::rectIntersects>);
    add("rect.contains", "library", libraryPairs<containmentPairs, &Rect2D::contains>);
    add("rect.contains", "hand_branchy", handPairs<containmentPairs, containsBranchy>);
    add("rect.contains", "hand_branchless", handPairs<containmentPairs, containsBranchless>);
    add("rect.contains", "bare", barePairs<containmentPairs, bare::rectContains>);
    add("composite_center", "library", libraryComposite);
    add("composite_center", "hand", handComposite);
#ifdef NORVEX_BENCH_EIGEN
    add("rect.intersects", "eigen", eigenIntersects);
    add("rect.contains", "eigen", eigenContains);
#endif
#ifdef NORVEX_BENCH_BOOST
    add("rect.intersects", "boost", boostIntersects);
    add("rect.contains", "boost", boostContains);
#endif
}

} // namespace bench
