// SPDX-License-Identifier: MIT
// Runs a fixed, seeded workload through every operation of the library (some two million
// calls, NaN, infinities, huge and tiny values included, refusals caught and counted as
// outcomes) and hashes every bit of every result. The hash must be the committed one with
// every compiler and optimisation level: the determinism-* presets build this test with g++
// and clang++ at -O0 and -O3 and with -march=x86-64-v3, and the cross presets on other CPUs.
//
// NORVEX_PRINT_DETERMINISM_HASH=1 prints the hash the build computes. A change of hash is a
// change of some result's bits: find which operation changed before touching kExpectedHash.
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/rect2d.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t kExpectedHash = 0x56a023cb201edf10;
constexpr int kRounds = 20000;

// FNV-1a over bytes. A double is hashed as the eight bytes of its bit pattern, least
// significant first, so that a big-endian machine computes the same hash. Every NaN is hashed
// as one value: no result promises a NaN's sign or payload, which follow the operand order a
// compiler picks for a commutative operation and differ between CPUs.
class Hash {
public:
    void bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ p[i]) * 0x100000001b3;
        }
    }
    void add(double d)
    {
        std::uint64_t bits = 0x7ff8000000000000;
        if (!std::isnan(d)) {
            std::memcpy(&bits, &d, sizeof bits);
        }
        unsigned char little[8];
        for (int i = 0; i < 8; ++i) {
            little[i] = static_cast<unsigned char>(bits >> (8 * i));
        }
        bytes(little, sizeof little);
    }
    void add(bool b)
    {
        const unsigned char byte = b ? 1 : 0;
        bytes(&byte, 1);
    }
    void add(const Point2D& p)
    {
        add(p.x);
        add(p.y);
    }
    void add(const Vector2D& v)
    {
        add(v.x);
        add(v.y);
    }
    void add(const Matrix3& m)
    {
        for (double d : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22}) {
            add(d);
        }
    }
    void add(const std::string& text)
    {
        bytes(text.data(), text.size());
    }
    void add(const Rect2D& r)
    {
        add(r.topLeft());
        add(r.bottomRight());
    }

    // Runs f, hashing its refusal (the message) or a marker of success.
    template <class F>
    void outcome(F&& f)
    {
        try {
            f();
            add(std::string("ok"));
        } catch (const std::invalid_argument& error) {
            add(std::string("refused: ") + error.what());
        }
    }

    [[nodiscard]] std::uint64_t value() const
    {
        return value_;
    }

private:
    std::uint64_t value_ = 0xcbf29ce484222325;
};

// splitmix64, and doubles built from its bits by exact operations only (no libm, no
// rounding), so the inputs are the same on every build.
class Inputs {
public:
    std::uint64_t bits()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

    double number()
    {
        static const double special[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            1e-9,
            -1e-9,
            9e-10,
            DBL_MAX,
            -DBL_MAX,
            DBL_MIN,
            1e300,
            -1e-300,
            1e200,
            3.141592653589793,
            std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(),
        };
        const std::uint64_t r = bits();
        switch (r & 15) {
        case 0:
            return special[(r >> 4) % (sizeof special / sizeof special[0])];
        case 1: {
            const std::uint64_t raw = bits();
            double d;
            std::memcpy(&d, &raw, sizeof d);
            return d;
        }
        case 2:
        case 3:
            // Small integers: ties, exact zeros and degenerate shapes.
            return static_cast<double>(static_cast<int>((r >> 4) % 21) - 10);
        default: {
            // A full significand times 2^-60 .. 2^4, either sign: mostly ordinary geometry.
            const auto significand = static_cast<double>(r >> 11);
            const int exponent = static_cast<int>((r >> 4) & 63) - 113;
            return std::ldexp((r & 16) != 0 ? -significand : significand, exponent);
        }
        }
    }

    Point2D point()
    {
        return Point2D{number(), number()};
    }
    Vector2D vector()
    {
        return Vector2D{number(), number()};
    }
    Matrix3 matrix()
    {
        switch (bits() % 4) {
        case 0:
            return Matrix3::translate(vector());
        case 1: {
            const double sx = number();
            return Matrix3::scale(sx, number());
        }
        case 2:
            return Matrix3::rotate(number());
        default: {
            const double a = number();
            const double b = number();
            const double c = number();
            const double d = number();
            const double e = number();
            return Matrix3(a, b, c, d, e, number());
        }
        }
    }

private:
    std::uint64_t state_ = 0x4e6f7276657821;
};

void valueTypes(Inputs& in, Hash& h)
{
    const double a = in.number();
    const double b = in.number();
    h.add(doubleEQ(a, b, in.number()));
    h.add(doubleEQ(a, b));
    h.add(degreesToRadians(a));

    Point2D p = in.point();
    const Point2D q = in.point();
    Vector2D v = in.vector();
    const Vector2D w = in.vector();
    h.add(p - q);
    h.add(p + v);
    h.add(p += w);
    h.add(p == q);
    h.add(p != q);

    h.add(v.length());
    h.outcome([&] { h.add(v.normalized()); });
    h.add(v.pseudoCrossProduct(w));
    h.add(v.dotProduct(w));
    h.add(v + w);
    h.add(v - w);
    h.add(v * a);
    h.add(v += w);
    h.add(v -= w);
    h.add(v *= b);
    h.add(v == w);
    h.add(v != w);

    const Matrix3 m = in.matrix();
    Matrix3 n = in.matrix();
    h.add(m * n);
    h.add(m * a);
    h.add(n *= b);
    h.add(p * m);
    h.add(v * m);
}

void curves(Inputs& in, Hash& h)
{
    const double t = in.number();
    // Every input is drawn into a named value first: the order in which a call's arguments
    // are evaluated differs between compilers.
    const Point2D at = in.point();
    const Vector2D direction = in.vector();
    std::shared_ptr<Line2D> line;
    h.outcome([&] { line = std::make_shared<Line2D>(at, direction); });
    const Point2D center = in.point();
    auto circle = std::make_shared<Circle2D>(center, in.number());

    std::vector<std::shared_ptr<ICurve2D>> all{circle};
    if (line) {
        all.push_back(line);
        Line2D other(*line);
        h.add(other == *line);
        h.add(other != *line);
    }
    const Point2D otherCenter = in.point();
    Circle2D otherCircle(otherCenter, in.number());
    h.add(otherCircle == *circle);
    h.add(otherCircle != *circle);

    h.outcome([&] { BoundedCurve2D refused(nullptr, 0, 1); });
    const double minT = in.number();
    auto bounded = std::make_shared<BoundedCurve2D>(all.back(), minT, in.number());
    all.push_back(bounded);
    const double nestedMinT = in.number();
    auto nested = std::make_shared<BoundedCurve2D>(bounded, nestedMinT, in.number());
    all.push_back(nested);
    nested->setMinT(in.number());
    bounded->setMaxT(in.number());
    h.add(bounded->getMinT());
    h.add(bounded->getMaxT());
    h.add(nested->getMinT());
    h.add(nested->getMaxT());

    for (const auto& curve : all) {
        h.add(curve->getPoint(t));
        h.outcome([&] { curve->move(in.vector()); });
        h.outcome([&] {
            const double sx = in.number();
            curve->scale(sx, in.number());
        });
        h.outcome([&] { curve->rotate(in.number()); });
        h.outcome([&] { curve->transform(in.matrix()); });
        h.add(curve->getPoint(in.number()));
    }

    BoundedCurve2D copy(*nested);
    BoundedCurve2D moved(std::move(copy));
    h.add(copy.getMinT());
    h.add(moved.getPoint(t));
    moved = *bounded;
    h.add(moved.getPoint(t));
}

void shapes(Inputs& in, Hash& h)
{
    const Point2D corner = in.point();
    const Rect2D r(corner, in.point());
    const Point2D otherCorner = in.point();
    const Rect2D s(otherCorner, in.point());
    const Point2D p = in.point();
    h.add(r);
    h.add(r.topRight());
    h.add(r.bottomLeft());
    h.add(r.center());
    h.add(r.top());
    h.add(r.left());
    h.add(r.right());
    h.add(r.bottom());
    h.add(r.intersects(s));
    h.add(r.contains(s));
    h.add(r.contains(p));
    h.add(pointInBox(p, r));
    h.add(r == s);
    h.add(r != s);

    std::vector<Point2D> points(static_cast<std::size_t>(in.bits() % 6));
    for (Point2D& point : points) {
        point = in.point();
    }
    BrokenLine2D polyline(points);
    h.add(polyline.center());
    polyline.move(in.vector());
    const double sx = in.number();
    polyline.scale(sx, in.number());
    polyline.rotate(in.number());
    polyline.transform(in.matrix());
    for (const Point2D& point : polyline.getPoints()) {
        h.add(point);
    }
}

void queries(Inputs& in, Hash& h)
{
    const Point2D p = in.point();
    const Vector2D from = in.vector();
    h.add(calculateAngle(from, in.vector()));
    h.add(distance(p, in.point()));
    const Point2D at = in.point();
    const Vector2D direction = in.vector();
    h.outcome([&] { h.add(distance(p, Line2D(at, direction))); });
    const Point2D center = in.point();
    h.add(distance(p, Circle2D(center, in.number())));
    const Point2D a = in.point();
    const Point2D b = in.point();
    h.add(segmentIntersectsCircle(a, b, p, in.number()));

    std::vector<Rect2D> rects;
    for (std::uint64_t k = in.bits() % 5; k > 0; --k) {
        const Point2D corner = in.point();
        rects.emplace_back(corner, in.point());
    }
    h.outcome([&] { h.add(calculateCompositeCenter(rects)); });
}

// A segment test and a composite centre of ordinary shapes carried by one power of two to
// every magnitude, 2^-1100 to 2^1100, where squares, products and areas overflow or drop
// below the normal range.
void magnitudes(Inputs& in, Hash& h)
{
    const int exponent = static_cast<int>(in.bits() % 2201) - 1100;
    const auto point = [&] {
        const Point2D p = in.point();
        return Point2D{std::ldexp(p.x, exponent), std::ldexp(p.y, exponent)};
    };
    const Point2D a = point();
    const Point2D b = point();
    const Point2D c = point();
    h.add(segmentIntersectsCircle(a, b, c, std::ldexp(std::fabs(in.number()), exponent)));

    std::vector<Rect2D> rects;
    for (std::uint64_t k = in.bits() % 4 + 1; k > 0; --k) {
        const Point2D corner = point();
        rects.emplace_back(corner, point());
    }
    h.outcome([&] { h.add(calculateCompositeCenter(rects)); });
}

// Every bulk form over 19 elements, more than two rounds of the widest vector unit and a tail,
// half the time at ordinary scale and half carried to a magnitude from 2^-1100 to 2^1100,
// where the kernels hand their lanes to the single calls.
void bulk(Inputs& in, Hash& h)
{
    constexpr std::size_t n = 19;
    const int exponent = in.bits() % 2 == 0 ? 0 : static_cast<int>(in.bits() % 2201) - 1100;
    const auto point = [&] {
        const Point2D p = in.point();
        return Point2D{std::ldexp(p.x, exponent), std::ldexp(p.y, exponent)};
    };
    std::vector<Point2D> a(n);
    std::vector<Point2D> b(n);
    std::vector<Rect2D> boxes;
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = point();
        b[i] = point();
        boxes.emplace_back(a[i], b[i]);
    }
    const auto addAll = [&h](const auto& results) {
        for (const auto& result : results) {
            h.add(result);
        }
    };

    const Matrix3 m = in.matrix();
    std::vector<Point2D> moved(n);
    transformPoints(m, a.data(), moved.data(), n);
    addAll(moved);
    moved = b;
    transformPoints(m, moved.data(), n);
    addAll(moved);

    std::vector<double> d(n);
    distances(a.data(), n, point(), d.data());
    addAll(d);
    const Point2D at = point();
    const Vector2D direction = in.vector();
    h.outcome([&] {
        distances(a.data(), n, Line2D(at, direction), d.data());
        addAll(d);
    });
    const Point2D center = point();
    distances(a.data(), n, Circle2D(center, in.number()), d.data());
    addAll(d);

    const Point2D corner = point();
    const Rect2D box(corner, point());
    bool hits[n];
    containsPoints(box, a.data(), n, hits);
    addAll(hits);
    intersectsRects(box, boxes.data(), n, hits);
    addAll(hits);
    containsRects(box, boxes.data(), n, hits);
    addAll(hits);
    const Point2D c = point();
    segmentsIntersectCircle(a.data(), b.data(), n, c, std::ldexp(std::fabs(in.number()), exponent),
                            hits);
    addAll(hits);
}

void streams(Inputs& in, Hash& h)
{
    std::ostringstream out;
    out << in.point();
    out.precision(17);
    const Point2D corner = in.point();
    out << Rect2D(corner, in.point());
    h.add(out.str());
}

std::uint64_t runWorkload()
{
    Inputs in;
    Hash h;
    for (int round = 0; round < kRounds; ++round) {
        valueTypes(in, h);
        curves(in, h);
        shapes(in, h);
        queries(in, h);
        if (round % 16 == 0) {
            streams(in, h);
        }
    }
    for (int round = 0; round < kRounds; ++round) {
        magnitudes(in, h);
    }
    for (int round = 0; round < kRounds; ++round) {
        bulk(in, h);
    }
    return h.value();
}

} // namespace

TEST(Determinism, WorkloadHashIsTheCommittedOne)
{
    const std::uint64_t hash = runWorkload();
    if (std::getenv("NORVEX_PRINT_DETERMINISM_HASH") != nullptr) {
        std::printf("determinism hash: 0x%016llx\n", static_cast<unsigned long long>(hash));
    }
    EXPECT_EQ(hash, kExpectedHash) << std::hex << "computed 0x" << hash;
}
