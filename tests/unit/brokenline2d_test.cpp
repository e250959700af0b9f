// SPDX-License-Identifier: MIT
#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/icurve2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include "support/midpoint_cases.h"
#include "support/test_helpers.h"

#include "elementary/correctly_rounded.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Checks BrokenLine2D by building a polyline from a point list, applying one operation, and
// comparing getPoints() or center() with values worked out apart from it. The transform, move,
// scale and rotate tests share the lists from samplePolylines and get their expected points from
// applied or threePasses, which use only the public matrix operator. Other tests use small
// whole-number shapes whose results can be followed by hand. The last group compares buffer
// addresses to tell handing points over from copying them.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kDenormMin = std::numeric_limits<double>::denorm_min();

void expectSamePoints(const std::vector<Point2D>& expected, const std::vector<Point2D>& actual)
{
    // ASSERT_EQ returns from this helper alone on a size mismatch, so the loop below can't index
    // past the shorter list. The calling test still goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "point " << i);
        // The samples hold NaN coordinates: any NaN matches.
        EXPECT_SAME_VALUE(expected[i].x, actual[i].x);
        EXPECT_SAME_VALUE(expected[i].y, actual[i].y);
    }
}

// The list comes in by value, so the caller's samples stay as they were and can serve again for
// the next matrix or factor.
std::vector<Point2D> applied(std::vector<Point2D> points, const Matrix3& m)
{
    for (Point2D& p : points) {
        p = p * m;
    }
    return points;
}

// What scaling or rotating about the centre must give: three whole passes over the points,
// each through the public point-times-matrix operator, with the centre taken beforehand.
std::vector<Point2D> threePasses(const std::vector<Point2D>& points, const Point2D& c,
                                 const Matrix3& m)
{
    // Each pass stores its rounded points before the next one starts. Multiplying the three
    // matrices together first would round at other places and could change the last bits.
    const std::vector<Point2D> atOrigin = applied(points, Matrix3::translate(Vector2D{-c.x, -c.y}));
    const std::vector<Point2D> changed = applied(atOrigin, m);
    return applied(changed, Matrix3::translate(Vector2D{c.x, c.y}));
}

struct Polyline {
    const char* name;
    std::vector<Point2D> points;
};

std::vector<Polyline> samplePolylines()
{
    // A fixed seed repeats the same points on every run with one standard library. The
    // distributions are implementation-defined, so another library may draw other values.
    std::mt19937_64 rng(0x5eed0003);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::vector<Point2D> cloud;
    for (int i = 0; i < 200; ++i) {
        cloud.push_back(Point2D{coordinate(rng), coordinate(rng)});
    }
    // Ordinary values with every awkward kind among them, at an odd length so that the
    // two-point lanes leave a point to the plain step.
    const double pool[] = {kNaN,    kInf,  -kInf,  0.0,   -0.0, kDenormMin, -3e-310,
                           DBL_MAX, 1e155, -1e160, 1e300, 0.5,  -7.25,      1e-300};
    // Both ends of this distribution are inclusive, hence the minus one: the 14 pool entries have
    // indexes 0 to 13.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
    std::vector<Point2D> awkward;
    for (int i = 0; i < 301; ++i) {
        // Every third x and every second y come from the pool. Over six points that gives one with
        // both coordinates awkward, one with x only, two with y only and two ordinary ones.
        const bool special = i % 3 == 0;
        const double x = special ? pool[pick(rng)] : coordinate(rng);
        awkward.push_back(Point2D{x, i % 2 == 0 ? pool[pick(rng)] : coordinate(rng)});
    }
    // The huge sample overflows on purpose. Its y runs from -1e308 to 1.7e308 with the centre at
    // 0.35e308, so the lowest point lies at -1.35e308 after the first pass, and a factor of 3
    // takes it to minus infinity. The operation and the expected passes must overflow alike.
    return {
        {"irregular", {{0.1, -0.7}, {3.3, 2.2}, {-1.9, 0.45}, {1e-3, 7.77}, {2.5, 2.5}}},
        {"random cloud", cloud},
        {"awkward values, odd length", awkward},
        {"huge coordinates", {{1e308, -1e308}, {1.5e308, 1.7e308}, {-3e307, 0.1}}},
        {"tiny coordinates", {{kDenormMin, 3e-310}, {-2e-320, 1e-300}}},
        {"NaN and infinity", {{0.3, kNaN}, {kInf, 1.5}, {-2, 4}}},
        {"repeated point", {{1.25, -3.5}, {1.25, -3.5}, {7, 9}}},
    };
}

} // namespace

TEST(BrokenLine2D, IsAValueTypeNotACurve)
{
    EXPECT_FALSE(std::is_polymorphic_v<BrokenLine2D>);
    EXPECT_FALSE(std::has_virtual_destructor_v<BrokenLine2D>);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_FALSE((std::is_base_of_v<ICurve2D, BrokenLine2D>));
    EXPECT_FALSE(std::is_default_constructible_v<BrokenLine2D>);
    EXPECT_TRUE(std::is_copy_constructible_v<BrokenLine2D>);
    EXPECT_TRUE(std::is_copy_assignable_v<BrokenLine2D>);
    // A std::vector of polylines moves its elements when it grows only if the move constructor
    // can't throw; for a copyable type it would otherwise copy them.
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<BrokenLine2D>);
    EXPECT_TRUE(std::is_nothrow_move_assignable_v<BrokenLine2D>);
}

TEST(BrokenLine2D, ConstructionCopiesTheCallersPoints)
{
    std::vector<Point2D> points = {{1, 2}, {3, 4}};
    const BrokenLine2D line(points);
    // An element and the length both change after construction, so a polyline that still referred
    // to the caller's vector would show it in either.
    points[0].x = 100;
    points.push_back(Point2D{5, 6});
    expectSamePoints({{1, 2}, {3, 4}}, line.getPoints());
    EXPECT_NE(line.getPoints().data(), points.data());
}

TEST(BrokenLine2D, GetPointsIsTheMemberItself)
{
    BrokenLine2D line({{0, 0}, {2, 0}, {2, 2}});
    const std::vector<Point2D>& early = line.getPoints();
    // A reference to an element as well as to the vector: the vector's own address would stay the
    // same even if an operation replaced its buffer.
    const Point2D& firstPoint = early[0];
    EXPECT_EQ(&early, &line.getPoints());

    line.move(Vector2D{1, 1});
    expectSamePoints({{1, 1}, {3, 1}, {3, 3}}, early);
    line.scale(2, 2);
    // After the move the box runs from 1 to 3 on both axes, so its centre is (2, 2). Doubling
    // takes 1 to 2 - 2 = 0 and 3 to 2 + 2 = 4.
    expectSamePoints({{0, 0}, {4, 0}, {4, 4}}, early);
    line.rotate(0.5);
    line.transform(Matrix3(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(&early, &line.getPoints());
    EXPECT_EQ(&firstPoint, &line.getPoints().front());
    EXPECT_EQ(early.size(), 3u);
}

TEST(BrokenLine2D, EmptyPolylineHasCentreZeroAndIgnoresEveryOperation)
{
    BrokenLine2D line(std::vector<Point2D>{});
    EXPECT_TRUE(line.getPoints().empty());
    // The largest finite double plus its negative is exactly +0.
    EXPECT_SAME_POINT_BITS((Point2D{0.0, 0.0}), line.center());
    line.move(Vector2D{1, 2});
    line.scale(3, 4);
    line.rotate(1);
    line.transform(Matrix3(2, 0, 1, 0, 2, 1));
    EXPECT_TRUE(line.getPoints().empty());
    EXPECT_SAME_POINT_BITS((Point2D{0.0, 0.0}), line.center());
}

TEST(BrokenLine2D, CenterIsTheMiddleOfTheBoundingBox)
{
    struct Case {
        const char* name;
        std::vector<Point2D> points;
        Point2D expected;
    };
    // In the first case the mean x would be 11/3, while the middle of 0 and 10 is 5. In the NaN
    // case x is decided by 2 and 4 and y by 1 and 3, so a point with one NaN still counts on its
    // other axis. An axis with nothing but NaN gives 0, as an empty polyline does.
    const std::vector<Case> cases = {
        {"not the mean of the vertices", {{0, 0}, {1, 0}, {10, 0}}, {5, 0}},
        {"repeated points", {{0, 0}, {1, 0}, {1, 0}, {10, 0}, {10, 0}, {0, 0}}, {5, 0}},
        {"one point", {{3.5, -2.25}}, {3.5, -2.25}},
        {"both axes", {{-4, 7}, {2, -1}, {0, 3}}, {-1, 3}},
        {"NaN ignored on its axis", {{kNaN, 1}, {2, 3}, {4, kNaN}, {kNaN, kNaN}}, {3, 2}},
        {"every x NaN", {{kNaN, 1}, {kNaN, 5}}, {0, 3}},
        {"every y NaN", {{-1, kNaN}, {7, kNaN}}, {3, 0}},
        {"every coordinate NaN", {{kNaN, kNaN}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_SAME_POINT_BITS(c.expected, BrokenLine2D(c.points).center());
    }
}

TEST(BrokenLine2D, CenterBoundsChangeOnlyOnStrictComparisons)
{
    // +0 and -0 tie: the bound keeps whichever zero came first.
    const Point2D plusFirst = BrokenLine2D({{0.0, 0.0}, {-0.0, -0.0}}).center();
    EXPECT_FALSE(std::signbit(plusFirst.x));
    EXPECT_FALSE(std::signbit(plusFirst.y));
    const Point2D minusFirst = BrokenLine2D({{-0.0, -0.0}, {0.0, 0.0}}).center();
    EXPECT_TRUE(std::signbit(minusFirst.x));
    EXPECT_TRUE(std::signbit(minusFirst.y));
    // Opposite zeros on the two axes: each axis keeps the first zero met on it.
    const Point2D mixed = BrokenLine2D({{0.0, -0.0}, {-0.0, 0.0}}).center();
    EXPECT_SAME_BITS(0.0, mixed.x);
    EXPECT_SAME_BITS(-0.0, mixed.y);
    // The same ties at every length, so that the later zeros meet the vector pass and the
    // plain loop after it alike; both arrangements, so that a bound moved on a tie shows on
    // each of the four.
    for (const Point2D first : {Point2D{0.0, -0.0}, Point2D{-0.0, 0.0}}) {
        for (std::size_t n = 1; n <= 5; ++n) {
            SCOPED_TRACE(std::to_string(n) + " points, first " + test_helpers::hex(first));
            std::vector<Point2D> points(n, Point2D{-first.x, -first.y});
            // Only the first point keeps its zeros; all later ones have the opposite signs. Adding
            // opposite zeros gives +0, so a single bound that moved on a tie shows only on the
            // axis that starts with -0. That is why both arrangements are needed.
            points.front() = first;
            EXPECT_SAME_POINT_BITS(first, BrokenLine2D(points).center());
        }
    }
}

TEST(BrokenLine2D, CenterIsTheMidpointOfTheExtremes)
{
    for (const midpoint_cases::Case& c : midpoint_cases::kCases) {
        SCOPED_TRACE(c.name);
        // Both axes get the same two extremes in opposite order: x meets the high value first, y
        // the low one. The midpoint must not depend on that order.
        const Point2D center = BrokenLine2D({{c.high, c.low}, {c.low, c.high}}).center();
        EXPECT_SAME_VALUE(c.expected, center.x);
        EXPECT_SAME_VALUE(c.expected, center.y);
    }
    // A lone infinite x: the upper bound takes it, the lower one keeps its finite start.
    EXPECT_SAME_BITS(kInf, BrokenLine2D({{kInf, 0}}).center().x);
    EXPECT_SAME_BITS(-kInf, BrokenLine2D({{-kInf, 0}}).center().x);
    // Halving each bound before adding would round the smallest subnormal to 0 twice and lose it.
    EXPECT_SAME_BITS(kDenormMin, BrokenLine2D({{kDenormMin, 0}}).center().x);
}

TEST(BrokenLine2D, CenterFindsTheExtremesWhereverTheyStand)
{
    // Lengths of both parities, short and long, with the lowest and the highest point at the
    // first, a middle and the last place and NaN between them: the two-lane bounding box
    // and the plain loop must find the same bounds wherever they stand.
    const std::size_t lengths[] = {2, 3, 4, 5, 8, 9, 10001};
    for (const std::size_t n : lengths) {
        for (const std::size_t low : {std::size_t{0}, n / 2, n - 1}) {
            // The middle place n / 3 + 1 stays below n only from n = 2 on, so a length of 1 can't
            // join the list. For short lengths some places coincide and a case simply repeats.
            for (const std::size_t high : {std::size_t{0}, n / 3 + 1, n - 1}) {
                // With both at one index the second write would erase the first, and the expected
                // centre would no longer hold.
                if (low == high) {
                    continue;
                }
                SCOPED_TRACE(::testing::Message()
                             << "n " << n << ", lowest at " << low << ", highest at " << high);
                // The filler lies strictly inside the box from (-6, -7) to (4, 9), so the two
                // placed points alone decide the centre: (-6 + 4) / 2 = -1 and (-7 + 9) / 2 = 1.
                std::vector<Point2D> points(n, Point2D{0.25, -0.5});
                for (std::size_t i = 1; i < n; i += 3) {
                    points[i] = Point2D{kNaN, kNaN};
                }
                // The extremes are written after the NaN points, since their places may fall on
                // one of those indexes.
                points[low] = Point2D{-6, -7};
                points[high] = Point2D{4, 9};
                EXPECT_SAME_POINT_BITS((Point2D{-1, 1}), BrokenLine2D(points).center());
            }
        }
    }
}

TEST(BrokenLine2D, TransformAppliesTheMatrixToEveryPoint)
{
    // The last three elements are not 0, 0, 1. The expected points go through the same matrix, so
    // transform must treat these elements just as the point operator does.
    const Matrix3 m(0.3, -1.7, 2.5, 4.1, 0.9, -6.25, 7, 8, 9);
    for (const Polyline& sample : samplePolylines()) {
        SCOPED_TRACE(sample.name);
        BrokenLine2D line(sample.points);
        line.transform(m);
        expectSamePoints(applied(sample.points, m), line.getPoints());
    }
}

TEST(BrokenLine2D, MoveIsATranslationTransform)
{
    const Vector2D v{0.1, -2.3};
    for (const Polyline& sample : samplePolylines()) {
        SCOPED_TRACE(sample.name);
        BrokenLine2D line(sample.points);
        line.move(v);
        expectSamePoints(applied(sample.points, Matrix3::translate(v)), line.getPoints());
    }
}

TEST(BrokenLine2D, ScaleIsThreeWholePassesAboutTheCentre)
{
    struct Factors {
        double sx;
        double sy;
    };
    // The factors mirror an axis, flatten x onto the centre, where an infinite coordinate times 0
    // becomes NaN, and push values towards underflow and overflow. Even (1, 1) isn't taken to
    // leave the points alone, because subtracting and adding back the centre can round.
    const Factors factors[] = {{2, 3}, {-1.5, 0.25}, {0, 1}, {1e-300, 1e300}, {1, 1}};
    for (const Polyline& sample : samplePolylines()) {
        for (const Factors& f : factors) {
            SCOPED_TRACE(::testing::Message()
                         << sample.name << ", scale(" << f.sx << ", " << f.sy << ")");
            BrokenLine2D line(sample.points);
            // The centre must be read before scaling, as the expected passes start from the
            // unchanged points.
            const Point2D center = line.center();
            line.scale(f.sx, f.sy);
            expectSamePoints(threePasses(sample.points, center, Matrix3::scale(f.sx, f.sy)),
                             line.getPoints());
        }
    }
}

TEST(BrokenLine2D, RotateIsThreeWholePassesAboutTheCentre)
{
    // The literals for a quarter and a half turn are the nearest doubles, so their cosine or sine
    // is tiny but not zero. An angle of 0 still goes through the three passes and their rounding.
    const double angles[] = {0.3, -2.0, 1.5707963267948966, 3.141592653589793, 1e6, 0};
    for (const Polyline& sample : samplePolylines()) {
        for (double angle : angles) {
            SCOPED_TRACE(::testing::Message() << sample.name << ", rotate(" << angle << ")");
            BrokenLine2D line(sample.points);
            const Point2D center = line.center();
            line.rotate(angle);
            expectSamePoints(threePasses(sample.points, center, Matrix3::rotate(angle)),
                             line.getPoints());
        }
    }
}

TEST(BrokenLine2D, ScaleKeepsTheBoundingBoxCentre)
{
    BrokenLine2D square({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    square.scale(2, 3);
    // Each corner lies 1 from the centre (1, 1) on both axes. Doubling x gives 1 - 2 = -1 and 1 +
    // 2 = 3; tripling y gives 1 - 3 = -2 and 1 + 3 = 4.
    expectSamePoints({{-1, -2}, {3, -2}, {3, 4}, {-1, 4}}, square.getPoints());
    EXPECT_SAME_POINT_BITS((Point2D{1, 1}), square.center());
}

TEST(BrokenLine2D, RotateTurnsCounterClockwiseAboutTheCentre)
{
    BrokenLine2D segment({{0, 0}, {2, 0}});
    segment.rotate(1.5707963267948966);
    // (0, 0) goes to (1, -1) and (2, 0) to (1, 1), but for cos(pi/2), about 6e-17: 1 - c rounds
    // to the double below 1, and 1 + c to 1.
    const double c = norvex_elementary::cos(test_helpers::runtime(1.5707963267948966));
    expectSamePoints({{1 - c, -1}, {1 + c, 1}}, segment.getPoints());
    // Doubles just below 1 are about 1.1e-16 apart, so subtracting 6e-17 passes the halfway point
    // and reaches the neighbour. Above 1 the spacing is twice as wide, and adding the same amount
    // falls back to 1.
    EXPECT_SAME_BITS(0.99999999999999989, segment.getPoints()[0].x);
}

TEST(BrokenLine2D, OnePointStaysExactlyWhereItIs)
{
    // The point is the centre, so the first pass takes it exactly onto the origin.
    const Point2D p{0.1, -7.3};
    BrokenLine2D scaled({p});
    // Zero times a finite factor is a zero of either sign, and adding the nonzero centre back
    // gives its exact bits.
    scaled.scale(3.7, -2.1);
    EXPECT_SAME_POINT_BITS(p, scaled.getPoints()[0]);
    // A factor this large would blow up even the smallest remainder left by the first pass.
    scaled.scale(1e300, 1e-300);
    EXPECT_SAME_POINT_BITS(p, scaled.getPoints()[0]);

    BrokenLine2D rotated({p});
    rotated.rotate(1.234);
    EXPECT_SAME_POINT_BITS(p, rotated.getPoints()[0]);
    rotated.rotate(-1e9);
    EXPECT_SAME_POINT_BITS(p, rotated.getPoints()[0]);
}

TEST(BrokenLine2D, MoveConstructionHandsThePointsOver)
{
    BrokenLine2D source({{1, 2}, {3, 4}, {5, 6}});
    // The address is taken before the move, so finding it in the target proves that the buffer
    // changed hands and no points were copied.
    const Point2D* storage = source.getPoints().data();
    const BrokenLine2D target(std::move(source));
    EXPECT_EQ(target.getPoints().data(), storage);
    expectSamePoints({{1, 2}, {3, 4}, {5, 6}}, target.getPoints());
    // NOLINTNEXTLINE(bugprone-use-after-move)
    EXPECT_TRUE(source.getPoints().empty());
    // A moved-from polyline stays usable and behaves like an empty one.
    EXPECT_SAME_POINT_BITS((Point2D{0, 0}), source.center());
}

TEST(BrokenLine2D, MoveAssignmentHandsThePointsOver)
{
    BrokenLine2D source({{1, 2}, {3, 4}});
    // The target starts with more points than the source, so anything left of its old content
    // would show in the size.
    BrokenLine2D target({{9, 9}, {8, 8}, {7, 7}});
    const Point2D* storage = source.getPoints().data();
    BrokenLine2D& result = (target = std::move(source));
    EXPECT_EQ(&result, &target);
    EXPECT_EQ(target.getPoints().data(), storage);
    expectSamePoints({{1, 2}, {3, 4}}, target.getPoints());
    // NOLINTNEXTLINE(bugprone-use-after-move)
    EXPECT_TRUE(source.getPoints().empty());
    EXPECT_SAME_POINT_BITS((Point2D{0, 0}), source.center());
}

TEST(BrokenLine2D, AssigningToItselfChangesNothing)
{
    BrokenLine2D line({{1, 2}, {3, 4}});
    const Point2D* storage = line.getPoints().data();
    // Through an alias, as generic code would do it.
    BrokenLine2D& alias = line;

    // std::vector doesn't promise to keep its elements when it is moved onto itself, so this
    // demands more of the class: the same points in the same buffer.
    BrokenLine2D& moved = (line = std::move(alias));
    EXPECT_EQ(&moved, &line);
    EXPECT_EQ(line.getPoints().data(), storage);
    expectSamePoints({{1, 2}, {3, 4}}, line.getPoints());

    BrokenLine2D& copied = (line = alias);
    EXPECT_EQ(&copied, &line);
    EXPECT_EQ(line.getPoints().data(), storage);
    expectSamePoints({{1, 2}, {3, 4}}, line.getPoints());
}

TEST(BrokenLine2D, CopiesAreIndependent)
{
    BrokenLine2D original({{1, 2}, {3, 4}});
    BrokenLine2D copy(original);
    EXPECT_NE(copy.getPoints().data(), original.getPoints().data());
    copy.scale(10, 10);
    expectSamePoints({{1, 2}, {3, 4}}, original.getPoints());
    original.move(Vector2D{1, 0});
    // Scaling by 10 about (2, 3) takes x from 1 and 3 to -8 and 12, and y from 2 and 4 to -7 and
    // 13. The check waits until the original has moved, which shows independence in that direction
    // too.
    expectSamePoints({{-8, -7}, {12, 13}}, copy.getPoints());

    BrokenLine2D assigned({{0, 0}});
    assigned = original;
    EXPECT_NE(assigned.getPoints().data(), original.getPoints().data());
    expectSamePoints(original.getPoints(), assigned.getPoints());
    assigned.move(Vector2D{0, 5});
    expectSamePoints({{2, 2}, {4, 4}}, original.getPoints());
    original.move(Vector2D{0, -1});
    // The original has since moved down by 1, yet the assigned copy keeps only its own shift of 5:
    // 2 + 5 = 7 and 4 + 5 = 9.
    expectSamePoints({{2, 7}, {4, 9}}, assigned.getPoints());
}
