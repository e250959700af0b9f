// SPDX-License-Identifier: MIT
// Writing N points and N rectangles to a std::ostringstream.

#include "bench_common.h"

#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>

#include <algorithm>
#include <ostream>
#include <sstream>

namespace bench {
namespace {

// Times the formatting of points and rectangles into a string stream, once through the library's
// operators and once through the separate insertions written out by hand. Both variants of a row
// draw the same coordinates from one seed and prepare their objects before the timed loop. Each
// pass then fills a new stream and hands it to DoNotOptimize, so constructing the stream and
// growing its buffer are part of the time.
constexpr std::uint64_t seed = 0x5eed0301;

void libraryPoints(benchmark::State& state)
{
    std::vector<Point2D> points;
    for (const XY& p : randomPoints(count(state), seed, -1000, 1000)) {
        points.push_back(Point2D{p.x, p.y});
    }
    for (auto _ : state) {
        // Created inside the pass so that it starts empty; a reused stream would keep growing from
        // pass to pass.
        std::ostringstream os;
        for (const Point2D& p : points) {
            os << p;
        }
        benchmark::DoNotOptimize(os);
    }
    countItems(state);
}

// Five plain insertions per point: the same pieces in the same order.
void handPoints(benchmark::State& state)
{
    const std::vector<XY> points = randomPoints(count(state), seed, -1000, 1000);
    for (auto _ : state) {
        std::ostringstream os;
        for (const XY& p : points) {
            os << "{ ";
            os << p.x;
            os << " ; ";
            os << p.y;
            os << " }";
        }
        benchmark::DoNotOptimize(os);
    }
    countItems(state);
}

// Two corners per rectangle, at 2i and 2i + 1, shared by both rectangle benchmarks.
std::vector<XY> cornerPairs(std::size_t n)
{
    return randomPoints(2 * n, seed + 1, -1000, 1000);
}

void libraryRects(benchmark::State& state)
{
    const std::vector<XY> corners = cornerPairs(count(state));
    std::vector<Rect2D> rects;
    rects.reserve(count(state));
    for (std::size_t i = 0; i < count(state); ++i) {
        // The corners go in as drawn, in no particular order, whereas handRects sorts them itself.
        rects.emplace_back(Point2D{corners[2 * i].x, corners[2 * i].y},
                           Point2D{corners[2 * i + 1].x, corners[2 * i + 1].y});
    }
    for (auto _ : state) {
        std::ostringstream os;
        for (const Rect2D& r : rects) {
            os << r;
        }
        benchmark::DoNotOptimize(os);
    }
    countItems(state);
}

// The pieces of handPoints for a single point: (1.5, -2) becomes "{ 1.5 ; -2 }".
void insertPoint(std::ostream& os, const XY& p)
{
    os << "{ ";
    os << p.x;
    os << " ; ";
    os << p.y;
    os << " }";
}

// The rectangle form written out: two literals, two point forms, std::endl.
void handRects(benchmark::State& state)
{
    const std::vector<XY> corners = cornerPairs(count(state));
    std::vector<Box> boxes(count(state));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const XY a = corners[2 * i];
        const XY b = corners[2 * i + 1];
        // Corners (3, -1) and (-2, 4) give topLeft (-2, 4) and bottomRight (3, -1).
        boxes[i] = Box{XY{std::min(a.x, b.x), std::max(a.y, b.y)},
                       XY{std::max(a.x, b.x), std::min(a.y, b.y)}};
    }
    for (auto _ : state) {
        std::ostringstream os;
        for (const Box& b : boxes) {
            os << "topLeft = ";
            insertPoint(os, b.topLeft);
            os << "; bottomRight = ";
            insertPoint(os, b.bottomRight);
            // Besides the newline, std::endl flushes the stream for every rectangle; a plain
            // newline would measure less work.
            os << std::endl;
        }
        benchmark::DoNotOptimize(os);
    }
    countItems(state);
}

} // namespace

void registerStreams()
{
    add("stream.points", "library", libraryPoints);
    add("stream.points", "hand", handPoints);
    add("stream.rects", "library", libraryRects);
    add("stream.rects", "hand", handRects);
}

} // namespace bench
