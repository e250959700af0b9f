// SPDX-License-Identifier: MIT
// Lines, circles and bounded curves over lines, circles and each other, sharing curves the
// way hosts do: a pool of curves, operations on any of them, the invariants of all of them
// checked after every step.
#include "fuzz_support.h"

#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr const char* kZeroVector = "Cannot normalize a zero vector";

// One curve of the pool. A bounded curve's node links to the node of the curve it restricts,
// so the bottom of a chain is found by walking down, even after an assignment has changed a
// chain that other bounded curves stand on.
struct Node {
    std::shared_ptr<ICurve2D> curve;
    std::shared_ptr<BoundedCurve2D> bounded;
    std::shared_ptr<Node> inner;
    std::shared_ptr<Line2D> line;
    std::shared_ptr<Circle2D> circle;
};

const Node& bottom(const Node& n)
{
    const Node* at = &n;
    while (at->inner) {
        at = at->inner.get();
    }
    return *at;
}

// Only a line's operations may throw; through bounded curves it is the line at the bottom.
Line2D* lineOf(const Node& n)
{
    return bottom(n).line.get();
}

bool reaches(const Node& from, const Node& target)
{
    for (const Node* at = &from; at != nullptr; at = at->inner.get()) {
        if (at == &target) {
            return true;
        }
    }
    return false;
}

using Pool = std::vector<std::shared_ptr<Node>>;

double clamp(double t, double minT, double maxT)
{
    if (maxT < t) {
        return maxT;
    }
    if (t < minT) {
        return minT;
    }
    return t;
}

void checkBounds(const BoundedCurve2D& curve)
{
    FUZZ_CHECK(!(curve.getMinT() > curve.getMaxT()));
}

void checkSample(const Node& n, double t)
{
    const Point2D p = n.curve->getPoint(t);
    if (n.bounded) {
        const double expected = clamp(t, n.bounded->getMinT(), n.bounded->getMaxT());
        FUZZ_CHECK(fuzz::sameBits(p, n.inner->curve->getPoint(expected)));
    }
}

void checkAll(const Pool& pool)
{
    for (const auto& n : pool) {
        if (n->bounded) {
            checkBounds(*n->bounded);
        }
        if (const Line2D* line = lineOf(*n)) {
            fuzz::checkLineInvariant(*line);
        }
    }
}

// The line's state before an operation that may throw, to check what a throw leaves.
struct LineBefore {
    Point2D point;
    std::optional<Vector2D> direction;
};

// After a refused transform the point has been transformed by `applied` and the direction is
// the one before.
void checkAfterRefusal(const Line2D& line, const LineBefore& before, const Matrix3& applied)
{
    FUZZ_CHECK(fuzz::sameValue(line.getPoint(0), before.point * applied));
    const std::optional<Vector2D> now = fuzz::observedDirection(line);
    if (before.direction && now) {
        FUZZ_CHECK(std::fabs(now->x - before.direction->x) <= fuzz::kSameDirectionTolerance);
        FUZZ_CHECK(std::fabs(now->y - before.direction->y) <= fuzz::kSameDirectionTolerance);
    }
}

// Runs a manipulation of n. `mayThrow` says whether a line at the bottom may refuse it, and
// `refusedPointMatrix` what has then been applied to the line's point.
template <class F>
void manipulate(const Node& n, const Matrix3& refusedPointMatrix, F&& operation, bool mayThrow)
{
    const Line2D* line = lineOf(n);
    LineBefore before;
    if (line != nullptr) {
        before = LineBefore{line->getPoint(0), fuzz::observedDirection(*line)};
    }
    if (fuzz::throwsExactly(kZeroVector, operation)) {
        FUZZ_CHECK(mayThrow && line != nullptr);
        checkAfterRefusal(*line, before, refusedPointMatrix);
    }
}

void addLine(Pool& pool, fuzz::Input& in)
{
    const Point2D p = in.point();
    const Vector2D d = in.vector();
    std::shared_ptr<Line2D> line;
    const bool threw =
        fuzz::throwsExactly(kZeroVector, [&] { line = std::make_shared<Line2D>(p, d); });
    FUZZ_CHECK(threw == (d.length() < EPSILON));
    if (!threw) {
        fuzz::checkLineInvariant(*line);
        pool.push_back(std::make_shared<Node>(Node{line, nullptr, nullptr, line, nullptr}));
    }
}

void addCircle(Pool& pool, fuzz::Input& in)
{
    const Point2D c = in.point();
    const double r = in.number();
    auto circle = std::make_shared<Circle2D>(c, r);
    pool.push_back(std::make_shared<Node>(Node{circle, nullptr, nullptr, nullptr, circle}));
}

void addBounded(Pool& pool, fuzz::Input& in)
{
    const double minT = in.number();
    const double maxT = in.number();
    if (pool.empty() || in.pick(8) == 0) {
        const bool threw = fuzz::throwsExactly("Bounded curve requires a curve", [&] {
            const BoundedCurve2D refused(nullptr, minT, maxT);
        });
        FUZZ_CHECK(threw);
        return;
    }
    const std::shared_ptr<Node> inner = pool[in.pick(pool.size())];
    auto bounded = std::make_shared<BoundedCurve2D>(inner->curve, minT, maxT);
    checkBounds(*bounded);
    // Exchanged only when strictly out of order; otherwise kept bit for bit.
    const bool swapped = minT > maxT;
    FUZZ_CHECK(fuzz::sameBits(bounded->getMinT(), swapped ? maxT : minT));
    FUZZ_CHECK(fuzz::sameBits(bounded->getMaxT(), swapped ? minT : maxT));
    pool.push_back(std::make_shared<Node>(Node{bounded, bounded, inner, nullptr, nullptr}));
}

void setBound(BoundedCurve2D& b, fuzz::Input& in)
{
    const double x = in.number();
    const double oldMin = b.getMinT();
    const double oldMax = b.getMaxT();
    if (in.pick(2) == 0) {
        b.setMinT(x);
        const bool swapped = x > oldMax;
        FUZZ_CHECK(fuzz::sameBits(b.getMinT(), swapped ? oldMax : x));
        FUZZ_CHECK(fuzz::sameBits(b.getMaxT(), swapped ? x : oldMax));
    } else {
        b.setMaxT(x);
        const bool swapped = oldMin > x;
        FUZZ_CHECK(fuzz::sameBits(b.getMinT(), swapped ? x : oldMin));
        FUZZ_CHECK(fuzz::sameBits(b.getMaxT(), swapped ? oldMin : x));
    }
}

// Copies share the curve and keep their own bounds; a moved-from curve keeps its bounds and
// may be assigned to again.
void copyOrMoveBounded(Pool& pool, const std::shared_ptr<Node>& n, fuzz::Input& in)
{
    BoundedCurve2D& b = *n->bounded;
    const double t = in.number();
    switch (in.pick(3)) {
    case 0: {
        auto copy = std::make_shared<BoundedCurve2D>(b);
        FUZZ_CHECK(fuzz::sameBits(copy->getMinT(), b.getMinT()));
        FUZZ_CHECK(fuzz::sameBits(copy->getMaxT(), b.getMaxT()));
        FUZZ_CHECK(fuzz::sameBits(copy->getPoint(t), b.getPoint(t)));
        pool.push_back(std::make_shared<Node>(Node{copy, copy, n->inner, nullptr, nullptr}));
        break;
    }
    case 1: {
        const double minT = b.getMinT();
        const double maxT = b.getMaxT();
        const Point2D sample = b.getPoint(t);
        BoundedCurve2D taken(std::move(b));
        FUZZ_CHECK(fuzz::sameBits(b.getMinT(), minT) && fuzz::sameBits(b.getMaxT(), maxT));
        FUZZ_CHECK(fuzz::sameBits(taken.getPoint(t), sample));
        b = std::move(taken);
        FUZZ_CHECK(fuzz::sameBits(b.getPoint(t), sample));
        break;
    }
    default: {
        // Assignment from a bounded curve of the pool, itself included, unless that would make
        // the curve restrict itself (a cycle of owners a host cannot build either without an
        // assignment like this).
        const std::shared_ptr<Node>& source = pool[in.pick(pool.size())];
        if (source->bounded && !reaches(*source->inner, *n)) {
            b = *source->bounded;
            n->inner = source->inner;
            FUZZ_CHECK(fuzz::sameBits(b.getMinT(), source->bounded->getMinT()));
            FUZZ_CHECK(fuzz::sameBits(b.getMaxT(), source->bounded->getMaxT()));
            checkSample(*n, t);
        }
        break;
    }
    }
}

void compare(const Node& a, const Node& b)
{
    if (a.line && b.line) {
        FUZZ_CHECK((*a.line == *b.line) == !(*a.line != *b.line));
    }
    if (a.circle && b.circle) {
        FUZZ_CHECK((*a.circle == *b.circle) == !(*a.circle != *b.circle));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    constexpr std::size_t kMaxPool = 8;
    Pool pool;

    while (!in.done()) {
        const std::size_t op = in.pick(12);
        if (op <= 2 || pool.empty()) {
            if (pool.size() < kMaxPool) {
                if (op == 0) {
                    addLine(pool, in);
                } else if (op == 1) {
                    addCircle(pool, in);
                } else {
                    addBounded(pool, in);
                }
            } else {
                // Letting go of a curve that others may still share.
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(in.pick(pool.size())));
            }
            checkAll(pool);
            continue;
        }
        const std::shared_ptr<Node> n = pool[in.pick(pool.size())];
        switch (op) {
        case 3:
            checkSample(*n, in.number());
            break;
        case 4: {
            const Vector2D v = in.vector();
            manipulate(
                *n, Matrix3(), [&] { n->curve->move(v); }, false);
            break;
        }
        case 5: {
            const double sx = in.number();
            const double sy = in.number();
            Matrix3 toOrigin;
            if (const Line2D* line = lineOf(*n)) {
                const Point2D p = line->getPoint(0);
                toOrigin = Matrix3::translate(Vector2D{-p.x, -p.y});
            }
            manipulate(
                *n, toOrigin, [&] { n->curve->scale(sx, sy); }, true);
            break;
        }
        case 6: {
            const double angle = in.number();
            const double t = in.number();
            const Point2D before = n->curve->getPoint(t);
            manipulate(
                *n, Matrix3(), [&] { n->curve->rotate(angle); }, false);
            if (bottom(*n).circle) {
                // A circle turned about its own centre is the same circle, bit for bit.
                FUZZ_CHECK(fuzz::sameBits(n->curve->getPoint(t), before));
            }
            break;
        }
        case 7: {
            const double a = in.number();
            const double b = in.number();
            const double c = in.number();
            const double d = in.number();
            const Matrix3 m(a, b, c, d, in.number(), in.number());
            manipulate(
                *n, m, [&] { n->curve->transform(m); }, true);
            break;
        }
        case 8:
            if (n->bounded) {
                setBound(*n->bounded, in);
            }
            break;
        case 9:
            if (n->bounded && pool.size() < kMaxPool) {
                copyOrMoveBounded(pool, n, in);
            }
            break;
        case 10:
            compare(*n, *pool[in.pick(pool.size())]);
            break;
        default:
            // Samples at the ends of the interval, where the clamping decides.
            if (n->bounded) {
                checkSample(*n, n->bounded->getMinT());
                checkSample(*n, n->bounded->getMaxT());
            }
            break;
        }
        checkAll(pool);
    }
    return 0;
}
