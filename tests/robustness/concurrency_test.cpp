// SPDX-License-Identifier: MIT
// The library's thread-safety rules, exercised on several threads at once. Under
// ThreadSanitizer (the tsan preset builds this test with clang++ -fsanitize=thread) any data
// race in the library is reported; as an ordinary test it checks that every thread sees the
// results a single thread computes.
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/rect2d.h>

#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kIterations = 2000;

// Starts all threads together so that their work overlaps, then joins them.
template <class F>
void onThreads(F work)
{
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            work(i);
        });
    }
    go.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
}

} // namespace

// Copies of one bounded curve share its curve and count as one object: creating, sampling and
// destroying copies concurrently only touches the owner count, which the shared pointer keeps
// atomically. The last copy to go must not destroy the curve the test still holds.
TEST(Concurrency, CopiesOfOneBoundedCurveAreSampledAndDestroyedOnManyThreads)
{
    const auto line = std::make_shared<Line2D>(Point2D{1, 2}, Vector2D{3, 4});
    const BoundedCurve2D original(line, -5, 5);
    constexpr std::size_t kSamples = 16;
    std::vector<Point2D> expected;
    for (std::size_t k = 0; k < kSamples; ++k) {
        expected.push_back(original.getPoint(static_cast<double>(k) - 8));
    }

    std::atomic<int> mismatches{0};
    onThreads([&](int) {
        for (int i = 0; i < kIterations; ++i) {
            BoundedCurve2D copy(original);
            auto shared = std::make_shared<BoundedCurve2D>(copy);
            copy.setMinT(-1);
            BoundedCurve2D moved(std::move(copy));
            for (std::size_t k = 0; k < kSamples; ++k) {
                const Point2D p = shared->getPoint(static_cast<double>(k) - 8);
                if (!test_helpers::sameBits(p, expected[k])) {
                    ++mismatches;
                }
            }
            (void)moved.getPoint(0);
        }
    });
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(line.use_count(), 2); // the test and the original
}

// Different objects may be used, and changed, on different threads at once: each thread works
// on its own curves, polyline and rectangles and must get the results one thread gets alone.
TEST(Concurrency, DifferentObjectsAreUsedConcurrently)
{
    const auto workload = [](int seed) {
        const double s = 1 + seed * 0.125;
        auto circle = std::make_shared<Circle2D>(Point2D{s, -s}, 2 * s);
        BoundedCurve2D arc(circle, 0, 3);
        Line2D line(Point2D{s, 0}, Vector2D{1, s});
        BrokenLine2D polyline({Point2D{0, 0}, Point2D{s, 1}, Point2D{2, s}});
        std::vector<Rect2D> rects{Rect2D(Point2D{0, 0}, Point2D{s, s}),
                                  Rect2D(Point2D{s, 0}, Point2D{2 * s, 1})};
        std::ostringstream out;
        for (int i = 0; i < 200; ++i) {
            arc.rotate(0.01);
            arc.move(Vector2D{0.5, -0.25});
            line.rotate(0.02);
            line.scale(1.5, 0.5);
            polyline.rotate(0.03);
            polyline.scale(1.01, 0.99);
            const Point2D centre = calculateCompositeCenter(rects);
            out << arc.getPoint(i * 0.1) << distance(centre, line) << distance(centre, *circle)
                << rects[static_cast<std::size_t>(i % 2)];
        }
        out << polyline.center();
        return out.str();
    };

    std::vector<std::string> alone;
    for (int i = 0; i < kThreads; ++i) {
        alone.push_back(workload(i));
    }
    std::vector<std::string> together(kThreads);
    onThreads([&](int i) {
        for (int repeat = 0; repeat < 5; ++repeat) {
            together[static_cast<std::size_t>(i)] = workload(i);
        }
    });
    EXPECT_EQ(together, alone);
}

// const operations on one object may run on many threads at once.
TEST(Concurrency, ConstOperationsShareOneObject)
{
    const Rect2D rect(Point2D{0, 0}, Point2D{4, 3});
    const BrokenLine2D polyline({Point2D{0, 0}, Point2D{10, 2}, Point2D{-3, 7}});
    const auto circle = std::make_shared<Circle2D>(Point2D{1, 1}, 2);
    const BoundedCurve2D arc(circle, 0, 2);
    const Point2D expectedCentre = polyline.center();
    const Point2D expectedSample = arc.getPoint(1.5);

    std::atomic<int> mismatches{0};
    onThreads([&](int) {
        for (int i = 0; i < kIterations; ++i) {
            const Point2D c = polyline.center();
            const Point2D p = arc.getPoint(1.5);
            const bool inside = rect.contains(Point2D{1, 1}) && pointInBox(Point2D{4, 3}, rect);
            if (!test_helpers::sameBits(c, expectedCentre) ||
                !test_helpers::sameBits(p, expectedSample) || !inside ||
                distance(p, *circle) > 1e-12) {
                ++mismatches;
            }
        }
    });
    EXPECT_EQ(mismatches.load(), 0);
}
