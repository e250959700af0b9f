// SPDX-License-Identifier: MIT
// The bulk forms against the single calls, element by element: the same bits (a NaN only has
// to be a NaN, see sameValue) over special values mixed with random data, at every length up
// to past the widest vector loop and a few long ones, from buffers that start off every
// alignment a vector load cares about, and in place. Where the build has the kernels, each
// vector unit this CPU has is also checked on its own, for its bits and for doing its share,
// and the unit the dispatcher picks against the CPU's features.

#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>
#include <Norvex_Math/vector2d.h>

#include "support/random_doubles.h"
#include "support/test_helpers.h"

#if defined(NORVEX_MATH_KERNELS)
#include "kernels/bulk_kernels.h"
#endif

#include "elementary/correctly_rounded.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using test_helpers::sameValue;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double subnormal = std::numeric_limits<double>::denorm_min();

const double extremes[] = {nan,       -nan,       inf,       -inf,    0.0,      -0.0,
                           subnormal, -subnormal, 0x1p-1030, DBL_MIN, -DBL_MIN, DBL_MAX,
                           -DBL_MAX,  1e300,      -1e300,    1e-300,  0x1p-600, 0x1p600,
                           -0x1p600,  0x1p-250,   0x1p250,   1.0,     -1.0,     0.5};

// Mostly ordinary values in [-100, 100], some at a random binary scale from 2^-700 to 2^700
// (so that squares leave the normal range), and about one in six from the extremes above.
class Doubles {
public:
    explicit Doubles(std::uint64_t seed) : random_(seed) {}

    double next()
    {
        const int kind = random_.integer(0, 11);
        if (kind < 2) {
            return random_.oneOf(extremes);
        }
        const double ordinary = random_.uniform(-100, 100);
        if (kind < 4) {
            return std::ldexp(ordinary, random_.integer(-700, 700));
        }
        return ordinary;
    }

    Point2D point()
    {
        const double x = next();
        return Point2D{x, next()};
    }

    double uniform(double low, double high)
    {
        return random_.uniform(low, high);
    }

private:
    test_random::Doubles random_;
};

// `count` objects placed `offset` bytes past a 64-byte boundary, so that a vector load meets
// every misalignment that a double array can have.
template <class T>
class Placed {
public:
    Placed(const std::vector<T>& values, std::size_t offset)
        : storage_(new unsigned char[values.size() * sizeof(T) + 64 + offset])
    {
        const auto base = reinterpret_cast<std::uintptr_t>(storage_.get());
        unsigned char* start = storage_.get() + ((64 - base % 64) % 64) + offset;
        data_ = reinterpret_cast<T*>(start);
        for (std::size_t i = 0; i < values.size(); ++i) {
            ::new (static_cast<void*>(start + i * sizeof(T))) T(values[i]);
        }
    }

    T* data()
    {
        return data_;
    }

private:
    std::unique_ptr<unsigned char[]> storage_;
    T* data_ = nullptr;
};

// Every length up to past two rounds of the widest loop (eight elements) and its tails, a few
// long ones, and each at the offsets 0, 8, 16 and 24 bytes.
template <class Check>
void forEveryLayout(std::uint64_t seed, Check check)
{
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 33; ++n) {
        lengths.push_back(n);
    }
    lengths.insert(lengths.end(), {64, 1000, 4099});
    for (const std::size_t n : lengths) {
        for (const std::size_t offset :
             {std::size_t{0}, std::size_t{8}, std::size_t{16}, std::size_t{24}}) {
            SCOPED_TRACE("count " + std::to_string(n) + ", offset " + std::to_string(offset));
            Doubles values(seed + 131 * n + offset);
            check(values, n, offset);
        }
    }
}

std::vector<Point2D> points(Doubles& values, std::size_t n)
{
    std::vector<Point2D> result;
    for (std::size_t i = 0; i < n; ++i) {
        result.push_back(values.point());
    }
    return result;
}

std::vector<Rect2D> rects(Doubles& values, std::size_t n)
{
    std::vector<Rect2D> result;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2D first = values.point();
        result.emplace_back(first, values.point());
    }
    return result;
}

::testing::AssertionResult samePoints(const Point2D& expected, const Point2D& actual)
{
    if (sameValue(expected.x, actual.x) && sameValue(expected.y, actual.y)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << test_helpers::hex(actual) << ", expected " << test_helpers::hex(expected);
}

// The matrices a host uses, and one of awkward elements.
std::vector<Matrix3> matrices(Doubles& values)
{
    // The last but one keeps a negative zero (-0 * y + -0 with x = -0).
    std::vector<Matrix3> result{Matrix3(), Matrix3::rotate(0.7) * Matrix3::translate({3, -4}),
                                Matrix3::scale(-2, 0.5), Matrix3(1, -0.0, -0.0, -0.0, 1, -0.0)};
    Matrix3 awkward;
    awkward.m00 = values.next();
    awkward.m01 = values.next();
    awkward.m02 = values.next();
    awkward.m10 = values.next();
    awkward.m11 = values.next();
    awkward.m12 = values.next();
    result.push_back(awkward);
    return result;
}

TEST(BulkTransform, EachPointHasTheBitsOfPointTimesMatrix)
{
    forEveryLayout(0xb0110001, [](Doubles& values, std::size_t n, std::size_t offset) {
        const std::vector<Point2D> in = points(values, n);
        for (const Matrix3& m : matrices(values)) {
            Placed<Point2D> source(in, offset);
            Placed<Point2D> target(std::vector<Point2D>(n), offset == 0 ? 8 : 0);
            transformPoints(m, source.data(), target.data(), n);
            Placed<Point2D> inPlace(in, offset);
            transformPoints(m, inPlace.data(), n);
            Placed<Point2D> sameArray(in, offset);
            transformPoints(m, sameArray.data(), sameArray.data(), n);
            for (std::size_t i = 0; i < n; ++i) {
                const Point2D expected = in[i] * m;
                EXPECT_TRUE(samePoints(expected, target.data()[i])) << "element " << i;
                EXPECT_TRUE(samePoints(expected, inPlace.data()[i])) << "in place, element " << i;
                EXPECT_TRUE(samePoints(expected, sameArray.data()[i]))
                    << "in == out, element " << i;
                EXPECT_TRUE(test_helpers::sameBits(in[i], source.data()[i])) << "input changed";
            }
        }
    });
}

template <class Target>
void expectDistancesLikeSingleCalls(std::uint64_t seed, const Target& target)
{
    forEveryLayout(seed, [&](Doubles& values, std::size_t n, std::size_t offset) {
        const std::vector<Point2D> in = points(values, n);
        Placed<Point2D> source(in, offset);
        Placed<double> out(std::vector<double>(n, -1.0), 24 - offset);
        distances(source.data(), n, target, out.data());
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_PRED2(sameValue, distance(in[i], target), out.data()[i]) << "element " << i;
        }
    });
}

TEST(BulkDistances, ToAPointHaveTheBitsOfTheSingleCall)
{
    for (const Point2D& q : {Point2D{3.5, -2.25}, Point2D{0, 0}, Point2D{1e300, -1e-300},
                             Point2D{nan, 1}, Point2D{inf, 0}}) {
        SCOPED_TRACE(test_helpers::hex(q));
        expectDistancesLikeSingleCalls(0xb0110002, q);
    }
}

TEST(BulkDistances, ToALineHaveTheBitsOfTheSingleCall)
{
    const Line2D lines[] = {Line2D({3, -2}, {1, 2}), Line2D({0, 0}, {1, 0}),
                            Line2D({-1e200, 1e-200}, {-0.3, 1e-3}), Line2D({nan, 0}, {0, 1}),
                            Line2D({0, inf}, {1, 1})};
    for (const Line2D& line : lines) {
        SCOPED_TRACE(test_helpers::hex(line.getPoint(0)));
        expectDistancesLikeSingleCalls(0xb0110003, line);
    }
}

TEST(BulkDistances, ToACircleHaveTheBitsOfTheSingleCall)
{
    Circle2D mirrored({5, 5}, 3);
    mirrored.scale(-1, 1);
    const Circle2D circles[] = {Circle2D({50, 50}, 20), Circle2D({0, 0}, 0),
                                Circle2D({1e-300, -7}, 1e300), mirrored, Circle2D({nan, 0}, 1)};
    for (const Circle2D& circle : circles) {
        SCOPED_TRACE(test_helpers::hex(circle.getPoint(0)));
        expectDistancesLikeSingleCalls(0xb0110004, circle);
    }
}

// The rectangles the queries are asked about: ordinary, degenerate, infinite and with NaN.
std::vector<Rect2D> queryRects()
{
    return {Rect2D({-50, -50}, {50, 50}),        Rect2D({0, 0}, {0, 5}),   Rect2D({3, 4}, {3, 4}),
            Rect2D({-inf, -1}, {inf, 1}),        Rect2D({nan, 0}, {1, 1}), Rect2D({1, 1}, {nan, 0}),
            Rect2D({-0.0, 0.0}, {1e-310, 1e300})};
}

TEST(BulkRectangles, PointsContainedHaveTheAnswersOfContains)
{
    for (const Rect2D& rect : queryRects()) {
        SCOPED_TRACE(test_helpers::hex(rect.topLeft()) + " " +
                     test_helpers::hex(rect.bottomRight()));
        forEveryLayout(0xb0110005, [&](Doubles& values, std::size_t n, std::size_t offset) {
            std::vector<Point2D> in = points(values, n);
            // Points on the border and the corners, where the comparisons tie.
            for (std::size_t i = 0; i + 3 < n; i += 5) {
                in[i].x = rect.left();
                in[i + 1].y = rect.top();
                in[i + 2] = rect.bottomRight();
            }
            Placed<Point2D> source(in, offset);
            Placed<bool> out(std::vector<bool>(n, true), offset / 8 + 1);
            containsPoints(rect, source.data(), n, out.data());
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(rect.contains(in[i]), out.data()[i]) << test_helpers::hex(in[i]);
                EXPECT_EQ(pointInBox(in[i], rect), out.data()[i]);
            }
        });
    }
}

TEST(BulkRectangles, PairsHaveTheAnswersOfIntersectsAndContains)
{
    for (const Rect2D& rect : queryRects()) {
        SCOPED_TRACE(test_helpers::hex(rect.topLeft()) + " " +
                     test_helpers::hex(rect.bottomRight()));
        forEveryLayout(0xb0110006, [&](Doubles& values, std::size_t n, std::size_t offset) {
            std::vector<Rect2D> others = rects(values, n);
            // Shared edges and the rectangle itself, where the comparisons tie.
            for (std::size_t i = 0; i + 2 < n; i += 4) {
                others[i] = rect;
                others[i + 1] = Rect2D(rect.topRight(), rect.bottomRight() + Vector2D{1, 0});
            }
            Placed<Rect2D> source(others, offset);
            Placed<bool> intersecting(std::vector<bool>(n, true), offset / 8 + 3);
            Placed<bool> contained(std::vector<bool>(n, false), offset / 8);
            intersectsRects(rect, source.data(), n, intersecting.data());
            containsRects(rect, source.data(), n, contained.data());
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(rect.intersects(others[i]), intersecting.data()[i]) << "element " << i;
                EXPECT_EQ(rect.contains(others[i]), contained.data()[i]) << "element " << i;
            }
        });
    }
}

// Segments whose deciding quantities sit on the boundary (an end or the line exactly or nearly
// at distance r, a foot exactly at an end) or leave the normal range, mixed with random ones.
struct SegmentSet {
    std::vector<Point2D> a;
    std::vector<Point2D> b;
};

SegmentSet segments(Doubles& values, std::size_t n, const Point2D& c, double r)
{
    SegmentSet set;
    for (std::size_t i = 0; i < n; ++i) {
        Point2D a = values.point();
        Point2D b = values.point();
        switch (i % 6) {
        case 0: {
            // An end on the circle, up to rounding, with the foot beyond it (the segment
            // turned off the radius, so that the cross product is not zero).
            const double t = values.uniform(-4, 4);
            a = Point2D{c.x + r * norvex_elementary::cos(t), c.y + r * norvex_elementary::sin(t)};
            const Vector2D out = a - c;
            b = a + Vector2D{out.x + 0.25 * out.y, out.y - 0.25 * out.x};
            break;
        }
        case 1:
            // Ordinary segments near the circle.
            a = Point2D{c.x + std::ldexp(a.x, -6), c.y + std::ldexp(a.y, -6)};
            b = Point2D{c.x + std::ldexp(b.x, -6), c.y + std::ldexp(b.y, -6)};
            break;
        case 3: {
            // A chord at distance r, up to rounding: the line only touches the circle.
            const double t = values.uniform(-4, 4);
            const Vector2D normal{r * norvex_elementary::cos(t), r * norvex_elementary::sin(t)};
            const Vector2D along{-3 * normal.y, 3 * normal.x};
            a = c + (normal + along);
            b = c + (normal - along);
            break;
        }
        case 2:
            // The foot exactly at the end a.
            a = Point2D{c.x, c.y - r};
            b = Point2D{c.x + a.y, c.y - r};
            break;
        default:
            break;
        }
        set.a.push_back(a);
        set.b.push_back(b);
    }
    return set;
}

TEST(BulkSegments, EachSegmentHasTheAnswerOfTheSingleCall)
{
    const struct {
        Point2D c;
        double r;
    } circles[] = {{{50, 50}, 20},    {{0, 0}, 1},   {{-3, 7}, 0},       {{1, 1}, -1},
                   {{0, 0}, nan},     {{0, 0}, inf}, {{1e200, 0}, 1e-3}, {{0, 0}, 0x1p-300},
                   {{0, 0}, 0x1p300}, {{nan, 0}, 1}, {{2, 3}, 0x1p-250}, {{2, 3}, 0x1p250}};
    for (const auto& circle : circles) {
        SCOPED_TRACE(test_helpers::hex(circle.c) + " r " + test_helpers::hex(circle.r));
        forEveryLayout(0xb0110007, [&](Doubles& values, std::size_t n, std::size_t offset) {
            const SegmentSet set = segments(values, n, circle.c, circle.r);
            Placed<Point2D> a(set.a, offset);
            Placed<Point2D> b(set.b, 24 - offset);
            Placed<bool> out(std::vector<bool>(n, true), offset / 8 + 5);
            segmentsIntersectCircle(a.data(), b.data(), n, circle.c, circle.r, out.data());
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(segmentIntersectsCircle(set.a[i], set.b[i], circle.c, circle.r),
                          out.data()[i])
                    << test_helpers::hex(set.a[i]) << " " << test_helpers::hex(set.b[i]);
            }
        });
    }
}

// Segments whose plain squares or products overflow or fall below the normal range, where the
// single call decides on exactly scaled values: each repeated to fill every vector width.
TEST(BulkSegments, ExtremeMagnitudesHaveTheAnswerOfTheSingleCall)
{
    const struct {
        Point2D a, b, c;
        double r;
    } cases[] = {
        {{-0x1p600, 0}, {0x1p600, 0}, {0, 1}, 0.5},
        {{0, 0}, {0, 0x1p992}, {0x1p780, 0}, 1},
        {{0, 0}, {0x1p955, 0x1p957}, {-0x1p955, 0x1p957}, 0x1p200},
        {{0, 0}, {0x1p-499, 0}, {0, 0x1p-582}, 0x1p-300},
        {{0, 0}, {0, -0x1p-1011}, {0x1p-1012, -0x1p-1011}, 0x1p-1011},
        // The squared length underflows to 0, yet the segment ends 1 from c: on the circle.
        {{0, 0}, {0x1p-600, 0}, {0, 1}, 1},
        {{0, 0}, {0x1p-600, 0}, {0, 1}, 0.75},
        {{3, 4}, {3 + 0x1p-560, 4 - 0x1p-561}, {0, 0}, 5},
        // Every product underflows: the plain steps would see a foot on a segment of length 0.
        {{0, 0}, {0x1p-600, 0x1p-601}, {0x1p-602, -0x1p-601}, 0x1p-700},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test_helpers::hex(test.a) + " " + test_helpers::hex(test.b) + " " +
                     test_helpers::hex(test.c) + " r " + test_helpers::hex(test.r));
        const std::vector<Point2D> a(11, test.a);
        const std::vector<Point2D> b(11, test.b);
        bool out[11];
        segmentsIntersectCircle(a.data(), b.data(), a.size(), test.c, test.r, out);
        const bool expected = segmentIntersectsCircle(test.a, test.b, test.c, test.r);
        for (const bool answer : out) {
            EXPECT_EQ(expected, answer);
        }
    }
}

TEST(BulkForms, CountZeroWithNullPointersDoesNothing)
{
    const Line2D line({0, 0}, {1, 0});
    const Circle2D circle({0, 0}, 1);
    const Rect2D rect({0, 0}, {1, 1});
    transformPoints(Matrix3(), nullptr, nullptr, 0);
    transformPoints(Matrix3(), nullptr, 0);
    distances(nullptr, 0, Point2D{}, nullptr);
    distances(nullptr, 0, line, nullptr);
    distances(nullptr, 0, circle, nullptr);
    containsPoints(rect, nullptr, 0, nullptr);
    intersectsRects(rect, nullptr, 0, nullptr);
    containsRects(rect, nullptr, 0, nullptr);
    segmentsIntersectCircle(nullptr, nullptr, 0, Point2D{}, 1, nullptr);
}

// A host's curves: points of their own (not their base's), and a log of every getPoint call.
class HostLine : public Line2D {
public:
    HostLine() : Line2D({0, 0}, {1, 0}) {}
    Point2D getPoint(double t) const override
    {
        calls.push_back(t);
        return Point2D{1 + 0.6 * t, -2 + 0.8 * t};
    }
    mutable std::vector<double> calls;
};

class HostCircle : public Circle2D {
public:
    HostCircle() : Circle2D({0, 0}, 1) {}
    Point2D getPoint(double t) const override
    {
        calls.push_back(t);
        return Point2D{5 + 3 * norvex_elementary::cos(t), -1 + 3 * norvex_elementary::sin(t)};
    }
    mutable std::vector<double> calls;
};

template <class Curve>
void expectOneReadingPerBulkCall(Curve& curve)
{
    Doubles values(0xb0110008);
    const std::vector<Point2D> in = points(values, 37);
    const Point2D p = in[3];
    const double single = distance(p, curve);
    const std::vector<double> singleCalls = curve.calls;
    ASSERT_FALSE(singleCalls.empty());

    curve.calls.clear();
    std::vector<double> out(in.size());
    distances(in.data(), in.size(), curve, out.data());
    EXPECT_EQ(singleCalls, curve.calls) << "one reading, with the single call's parameters";
    EXPECT_PRED2(sameValue, single, out[3]);
    for (std::size_t i = 0; i < in.size(); ++i) {
        curve.calls.clear();
        EXPECT_PRED2(sameValue, distance(in[i], curve), out[i]) << "element " << i;
    }

    curve.calls.clear();
    distances(in.data(), 0, curve, out.data());
    EXPECT_TRUE(curve.calls.empty()) << "a count of 0 reads nothing";
}

// The parameters a bulk call of one point passes to the curve's getPoint.
template <class Curve>
std::vector<double> parametersRead(Curve& curve)
{
    curve.calls.clear();
    const Point2D p{2, 2};
    double out = 0;
    distances(&p, 1, curve, &out);
    return curve.calls;
}

TEST(BulkDistances, AHostLineIsReadOnceThroughItsGetPoint)
{
    HostLine line;
    expectOneReadingPerBulkCall(line);
    EXPECT_EQ((std::vector<double>{1, 0, 0}), parametersRead(line));
}

TEST(BulkDistances, AHostCircleIsReadOnceThroughItsGetPoint)
{
    HostCircle circle;
    expectOneReadingPerBulkCall(circle);
    EXPECT_EQ((std::vector<double>{0, 3.141592653589793}), parametersRead(circle));
}

#if defined(NORVEX_MATH_KERNELS) && NORVEX_MATH_KERNELS_ACTIVE && defined(__x86_64__)

using norvex_kernels::Isa;

// Asked of the compiler's own CPU test (CPUID and the operating system's register state), not
// of the dispatcher under test.
bool cpuHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

// Every vector unit this CPU has, not only the one the dispatcher picks.
std::vector<Isa> availableUnits()
{
    std::vector<Isa> units{Isa::sse2};
    if (cpuHasAvx2()) {
        units.push_back(Isa::avx2);
    }
    return units;
}

std::string nameOf(Isa isa)
{
    switch (isa) {
    case Isa::avx2:
        return "avx2";
    case Isa::sse2:
        return "sse2";
    case Isa::plain:
        break;
    }
    return "plain";
}

// What a unit must handle itself: every element but those of its last partial group of lanes
// (two doubles for SSE2, four for AVX2). A kernel that gives up early still has the right bits,
// but leaves the work to the plain loop, so only this count shows it.
std::size_t ownShare(Isa isa, std::size_t n)
{
    const std::size_t lanes = isa == Isa::avx2 ? 4 : 2;
    return n - n % lanes;
}

TEST(BulkKernels, TheDispatcherChoosesTheWidestUnitOfThisCpu)
{
    EXPECT_EQ(nameOf(cpuHasAvx2() ? Isa::avx2 : Isa::sse2), nameOf(norvex_kernels::activeIsa()));
}

TEST(BulkKernels, EachUnitHasTheBitsOfTheSingleCalls)
{
    for (const Isa isa : availableUnits()) {
        SCOPED_TRACE(nameOf(isa));
        forEveryLayout(0xb0110009, [&](Doubles& values, std::size_t n, std::size_t offset) {
            const std::vector<Point2D> in = points(values, n);
            Placed<Point2D> source(in, offset);

            for (const Matrix3& m : matrices(values)) {
                Placed<Point2D> moved(in, offset);
                const std::size_t transformed = norvex_kernels::transformPoints(
                    isa, {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12}, moved.data(), moved.data(), n);
                ASSERT_LE(transformed, n);
                EXPECT_GE(transformed, ownShare(isa, n));
                for (std::size_t i = 0; i < transformed; ++i) {
                    EXPECT_TRUE(samePoints(in[i] * m, moved.data()[i])) << "element " << i;
                }
            }

            const Line2D line(values.point(), Vector2D{0.6, -0.8});
            const Point2D origin = line.getPoint(0);
            const Vector2D direction = line.getPoint(1) - line.getPoint(0);
            std::vector<double> lengths(n);
            const std::size_t measured =
                norvex_kernels::lineDistances(isa, source.data(), n, origin.x, origin.y,
                                              direction.x, direction.y, lengths.data());
            ASSERT_LE(measured, n);
            EXPECT_GE(measured, ownShare(isa, n));
            for (std::size_t i = 0; i < measured; ++i) {
                EXPECT_PRED2(sameValue, distance(in[i], line), lengths[i]) << "element " << i;
            }

            const Point2D q = values.point();
            const Circle2D circle(values.point(), 7.5);
            const Point2D center = circle.getPoint(0) +
                                   (circle.getPoint(3.141592653589793) - circle.getPoint(0)) * 0.5;
            std::vector<double> toPoint(n);
            std::vector<double> toCircle(n);
            const std::size_t pointed =
                norvex_kernels::pointDistances(isa, source.data(), n, q, toPoint.data());
            const double radius = (circle.getPoint(0) - center).length();
            const std::size_t circled = norvex_kernels::circleDistances(
                isa, source.data(), n, center, radius, toCircle.data());
            ASSERT_LE(pointed, n);
            ASSERT_LE(circled, n);
            EXPECT_GE(pointed, ownShare(isa, n));
            EXPECT_GE(circled, ownShare(isa, n));
            for (std::size_t i = 0; i < pointed; ++i) {
                EXPECT_PRED2(sameValue, distance(in[i], q), toPoint[i]) << "element " << i;
            }
            for (std::size_t i = 0; i < circled; ++i) {
                EXPECT_PRED2(sameValue, std::fabs(distance(in[i], center) - radius), toCircle[i])
                    << "element " << i;
            }

            const Rect2D rect(values.point(), values.point());
            const norvex_kernels::Edges edges{rect.left(), rect.top(), rect.right(), rect.bottom()};
            std::vector<Rect2D> others = rects(values, n);
            Placed<Rect2D> otherSource(others, offset);
            std::unique_ptr<bool[]> inside(new bool[n + 1]);
            std::unique_ptr<bool[]> meets(new bool[n + 1]);
            std::unique_ptr<bool[]> holds(new bool[n + 1]);
            const std::size_t tested =
                norvex_kernels::containsPoints(isa, edges, source.data(), n, inside.get());
            const std::size_t paired =
                norvex_kernels::intersectsRects(isa, edges, otherSource.data(), n, meets.get());
            const std::size_t held =
                norvex_kernels::containsRects(isa, edges, otherSource.data(), n, holds.get());
            ASSERT_LE(tested, n);
            ASSERT_LE(paired, n);
            ASSERT_LE(held, n);
            EXPECT_GE(tested, ownShare(isa, n));
            EXPECT_GE(paired, ownShare(isa, n));
            EXPECT_GE(held, ownShare(isa, n));
            for (std::size_t i = 0; i < tested; ++i) {
                EXPECT_EQ(rect.contains(in[i]), inside[i]) << "element " << i;
            }
            for (std::size_t i = 0; i < paired; ++i) {
                EXPECT_EQ(rect.intersects(others[i]), meets[i]) << "element " << i;
            }
            for (std::size_t i = 0; i < held; ++i) {
                EXPECT_EQ(rect.contains(others[i]), holds[i]) << "element " << i;
            }

            const Point2D c{1, -2};
            for (const double r : {20.0, 0.5, 0x1p-200}) {
                const SegmentSet set = segments(values, n, c, r);
                std::unique_ptr<bool[]> hits(new bool[n + 1]);
                const std::size_t decided = norvex_kernels::segmentsIntersectCircle(
                    isa, set.a.data(), set.b.data(), n, c, r, hits.get());
                ASSERT_LE(decided, n);
                EXPECT_GE(decided, ownShare(isa, n));
                for (std::size_t i = 0; i < decided; ++i) {
                    EXPECT_EQ(segmentIntersectsCircle(set.a[i], set.b[i], c, r), hits[i])
                        << test_helpers::hex(set.a[i]) << " " << test_helpers::hex(set.b[i]);
                }
            }
        });
    }
}

#endif

} // namespace
