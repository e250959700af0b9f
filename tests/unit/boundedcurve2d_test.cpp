// SPDX-License-Identifier: MIT
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/icurve2d.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include "support/curve_test_support.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

using test_helpers::fromBits;
using test_helpers::LineState;

namespace {

// Also the fallback result of forwardedParameter when the curve was never sampled. It compares
// equal to nothing under ==, so checks on it have to go through the bit comparison.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Upper end of the arc test's interval: an angle of 3 lies above it and is clamped, an angle of 1
// lies inside.
constexpr double kHalfPi = 1.5707963267948966;

// Records what reaches each virtual slot and changes nothing; getPoint answers (t, -t).
class RecordingCurve : public ICurve2D {
public:
    // Answering (t, -t) ties both coordinates to the parameter, so a caller that swaps, drops or
    // recomputes a coordinate is noticed. Even for t = 0 the two differ, by the sign of zero.
    [[nodiscard]] Point2D getPoint(double t) const override
    {
        parameters.push_back(t);
        return Point2D{t, -t};
    }
    void move(const Vector2D& v) override
    {
        moves.push_back(v);
    }
    void scale(double sx, double sy) override
    {
        scales.push_back(Vector2D{sx, sy});
    }
    void rotate(double angle) override
    {
        rotations.push_back(angle);
    }
    void transform(const Matrix3& m) override
    {
        transforms.push_back(m);
    }

    // Total over all five logs. Zero proves that an operation on the bounded curve never reached
    // the wrapped one, and an exact total proves that no extra call slipped in beside the expected
    // ones.
    [[nodiscard]] std::size_t callCount() const
    {
        return parameters.size() + moves.size() + scales.size() + rotations.size() +
               transforms.size();
    }

    // Mutable because getPoint is const yet has to log its argument; this also lets
    // forwardedParameter clear the log through a const reference.
    mutable std::vector<double> parameters;
    std::vector<Vector2D> moves;
    std::vector<Vector2D> scales;
    std::vector<double> rotations;
    std::vector<Matrix3> transforms;
};

// The parameter that one getPoint of the bounded curve hands to the recording curve.
double forwardedParameter(const BoundedCurve2D& bounded, const RecordingCurve& curve, double t)
{
    // Emptying the log first makes back() belong to this call alone, and the count of one below
    // then rules out a second sampling of the curve.
    curve.parameters.clear();
    const Point2D point = bounded.getPoint(t);
    EXPECT_EQ(curve.parameters.size(), std::size_t{1});
    // EXPECT_EQ reports a failure but carries on, and back() on an empty vector is undefined, so
    // this exit is needed.
    if (curve.parameters.empty()) {
        return kNaN;
    }
    // What the curve answered comes back unchanged.
    EXPECT_SAME_POINT_BITS((Point2D{curve.parameters.back(), -curve.parameters.back()}), point);
    return curve.parameters.back();
}

// One row of a clamping table: t goes to the bounded curve, and expected is what the innermost
// curve must receive, compared bit for bit. The name only labels a failure.
struct ClampCase {
    const char* name;
    double t;
    double expected;
};

// The curve passed here must be the one that the bounded curve finally samples, directly or
// through nested bounded curves; otherwise its log stays empty and every row fails.
void expectForwarded(const BoundedCurve2D& bounded, const RecordingCurve& curve,
                     const std::vector<ClampCase>& cases)
{
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_SAME_BITS(c.expected, forwardedParameter(bounded, curve, c.t));
    }
}

// Compares bits rather than values, because a NaN bound would fail ==, and a bound of -0.0 would
// pass for +0.
void expectBounds(const BoundedCurve2D& bounded, double minT, double maxT)
{
    EXPECT_SAME_BITS(minT, bounded.getMinT());
    EXPECT_SAME_BITS(maxT, bounded.getMaxT());
}

} // namespace

// No default; a curve, copyable, and moves that cannot throw.
static_assert(!std::is_default_constructible_v<BoundedCurve2D>);
static_assert(std::has_virtual_destructor_v<BoundedCurve2D>);
// The pointer conversion holds only for a public, unambiguous base, which is what a host needs to
// pass a bounded curve wherever an ICurve2D is expected.
static_assert(std::is_convertible_v<BoundedCurve2D*, ICurve2D*>);
static_assert(std::is_copy_constructible_v<BoundedCurve2D>);
static_assert(std::is_copy_assignable_v<BoundedCurve2D>);
// std::vector moves its elements on reallocation only if the move cannot throw, or if they cannot
// be copied. Without noexcept, growing a vector of bounded curves would copy them and briefly add
// owners to each curve.
static_assert(std::is_nothrow_move_constructible_v<BoundedCurve2D>);
static_assert(std::is_nothrow_move_assignable_v<BoundedCurve2D>);

// The table pins down an exchange that happens only if maxT < minT. For (5, 1) the test 1 < 5
// holds and gives [1, 5]; with a NaN on either side it is false, so the arguments stay where they
// were given.
TEST(BoundedCurve2D, ConstructorOrdersTheBounds)
{
    struct Case {
        const char* name;
        double minT;
        double maxT;
        double expectedMin;
        double expectedMax;
    };
    const Case cases[] = {
        {"in order", 1, 5, 1, 5},
        {"reversed", 5, 1, 1, 5},
        {"equal", 2, 2, 2, 2},
        // Equal under <, so never exchanged: the zeros keep their places and signs.
        {"+0 then -0", 0.0, -0.0, 0.0, -0.0},
        {"-0 then +0", -0.0, 0.0, -0.0, 0.0},
        {"NaN lower bound kept", kNaN, -5, kNaN, -5},
        {"NaN upper bound kept", 5, kNaN, 5, kNaN},
        {"infinities reversed", kInf, -kInf, -kInf, kInf},
    };
    const auto curve = std::make_shared<RecordingCurve>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectBounds(BoundedCurve2D(curve, c.minT, c.maxT), c.expectedMin, c.expectedMax);
    }
}

// A setter replaces one bound and then orders the pair again, so the other bound can change its
// role. From [0, 5], setMinT(10) makes (10, 5), which becomes [5, 10], and the 0 is lost. Likewise
// setMaxT(-3) makes (0, -3), which becomes [-3, 0], and the 5 is lost.
TEST(BoundedCurve2D, SettersReorderTheBounds)
{
    struct Case {
        const char* name;
        bool setMin;
        double value;
        double expectedMin;
        double expectedMax;
    };
    const Case cases[] = {
        {"setMinT above maxT drops the old minT", true, 10, 5, 10},
        {"setMaxT below minT drops the old maxT", false, -3, -3, 0},
        {"setMinT onto maxT", true, 5, 5, 5},
        {"setMinT inside", true, 1, 1, 5},
        {"setMaxT inside", false, 3, 0, 3},
        {"setMinT NaN", true, kNaN, kNaN, 5},
        {"setMaxT NaN", false, kNaN, 0, kNaN},
        {"setMaxT -inf", false, -kInf, -kInf, 0},
    };
    const auto curve = std::make_shared<RecordingCurve>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, since a setter's effect would otherwise carry over into the
        // next case.
        BoundedCurve2D bounded(curve, 0, 5);
        if (c.setMin) {
            bounded.setMinT(c.value);
        } else {
            bounded.setMaxT(c.value);
        }
        expectBounds(bounded, c.expectedMin, c.expectedMax);
    }
    // Changing the interval is bookkeeping in the bounded curve alone; the wrapped curve is
    // neither sampled nor altered.
    EXPECT_EQ(curve->callCount(), std::size_t{0});
}

TEST(BoundedCurve2D, GetPointClampsTheParameterIntoTheInterval)
{
    const auto curve = std::make_shared<RecordingCurve>();
    const BoundedCurve2D bounded(curve, 0, 5);
    // The value in the "just above" row is the next double after 5, so even the smallest possible
    // excess has to be pulled back to the bound.
    expectForwarded(bounded, *curve,
                    {
                        {"below", -1, 0},
                        {"lower bound", 0, 0},
                        // -0.0 < 0 is false: it is inside and passes with its sign.
                        {"-0.0", -0.0, -0.0},
                        {"inside", 2.5, 2.5},
                        {"upper bound", 5, 5},
                        {"just above", 5.000000000000001, 5},
                        {"far above", 1e300, 5},
                        {"-inf", -kInf, 0},
                        {"+inf", kInf, 5},
                    });
}

TEST(BoundedCurve2D, GetPointAtTheUpperBoundPassesTheSignOfZero)
{
    // maxT_ < t is false for t = -0.0 against +0 and for t = +0 against -0.0: t itself reaches
    // the curve, with its sign, not the bound.
    const auto curve = std::make_shared<RecordingCurve>();
    {
        SCOPED_TRACE("[-5, +0]");
        const BoundedCurve2D bounded(curve, -5, 0.0);
        expectForwarded(bounded, *curve,
                        {{"-0.0", -0.0, -0.0}, {"+0", 0.0, 0.0}, {"above", 1, 0.0}});
    }
    {
        SCOPED_TRACE("[-5, -0]");
        // Only a t that is truly greater receives the bound itself, so 1 arrives as -0.0 here but
        // as +0 in the block before.
        const BoundedCurve2D bounded(curve, -5, -0.0);
        expectForwarded(bounded, *curve,
                        {{"+0", 0.0, 0.0}, {"-0.0", -0.0, -0.0}, {"above", 1, -0.0}});
    }
}

TEST(BoundedCurve2D, GetPointPassesANaNParameterUnchanged)
{
    // A NaN with its own payload bits, so that swapping in some other NaN on the way to the curve
    // would show up in the bit comparison.
    const double payloadNaN = fromBits(0x7ff8000000000123);
    const double negativeNaN = -payloadNaN;
    const auto curve = std::make_shared<RecordingCurve>();
    // Both comparisons with a NaN t are false, whether the bounds are numbers or NaN, so neither
    // side clamps. A test written the other way round, such as !(t >= minT), would turn NaN into
    // the lower bound and fail on [0, 5].
    for (const BoundedCurve2D& bounded :
         {BoundedCurve2D(curve, 0, 5), BoundedCurve2D(curve, kNaN, kNaN)}) {
        expectForwarded(bounded, *curve,
                        {{"NaN", payloadNaN, payloadNaN}, {"-NaN", negativeNaN, negativeNaN}});
    }
}

// Each side is compared on its own. On [NaN, 5], -100 < NaN is false and -100 passes, while 5 < 10
// still holds and 10 becomes 5. One NaN bound therefore opens its side and leaves the other in
// force.
TEST(BoundedCurve2D, NaNBoundClampsNothingOnItsSide)
{
    const auto curve = std::make_shared<RecordingCurve>();
    {
        SCOPED_TRACE("[NaN, 5]");
        const BoundedCurve2D bounded(curve, kNaN, 5);
        expectForwarded(bounded, *curve, {{"far below", -100, -100}, {"above", 10, 5}});
    }
    {
        SCOPED_TRACE("[5, NaN]");
        const BoundedCurve2D bounded(curve, 5, kNaN);
        expectForwarded(bounded, *curve, {{"below", 1, 5}, {"far above", 1e300, 1e300}});
    }
    {
        SCOPED_TRACE("[NaN, NaN]");
        const BoundedCurve2D bounded(curve, kNaN, kNaN);
        expectForwarded(bounded, *curve, {{"-inf", -kInf, -kInf}, {"+inf", kInf, kInf}});
    }
}

TEST(BoundedCurve2D, InfiniteBoundsRestrictNothing)
{
    const auto curve = std::make_shared<RecordingCurve>();
    // No double lies below -inf or above +inf, so neither comparison can hold, not even for a t
    // equal to a bound.
    const BoundedCurve2D bounded(curve, -kInf, kInf);
    expectForwarded(
        bounded, *curve,
        {
            {"lowest", std::numeric_limits<double>::lowest(),
             std::numeric_limits<double>::lowest()},
            {"max", std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
            {"-inf", -kInf, -kInf},
            {"+inf", kInf, kInf},
            {"-0.0", -0.0, -0.0},
        });
}

TEST(BoundedCurve2D, SamplesTheCurveAtItsOwnParameter)
{
    const auto line = std::make_shared<Line2D>(Point2D{1, 2}, Vector2D{3, 4});
    // The interval is in the line's own parameter and is not rescaled to 0..1: 2.5 must reach the
    // line as 2.5. Expected points come from the line itself, so the test does not depend on how
    // the line computes them.
    const BoundedCurve2D segment(line, 0, 5);
    EXPECT_SAME_POINT_BITS(line->getPoint(0), segment.getPoint(-1));
    EXPECT_SAME_POINT_BITS(line->getPoint(0), segment.getPoint(0));
    EXPECT_SAME_POINT_BITS(line->getPoint(2.5), segment.getPoint(2.5));
    EXPECT_SAME_POINT_BITS(line->getPoint(5), segment.getPoint(5));
    EXPECT_SAME_POINT_BITS(line->getPoint(5), segment.getPoint(7));

    // For a circle the same numbers are angles.
    const auto circle = std::make_shared<Circle2D>(Point2D{1, 1}, 2);
    const BoundedCurve2D arc(circle, 0, kHalfPi);
    EXPECT_SAME_POINT_BITS(circle->getPoint(1), arc.getPoint(1));
    EXPECT_SAME_POINT_BITS(circle->getPoint(kHalfPi), arc.getPoint(3));
}

TEST(BoundedCurve2D, EqualBoundsYieldOnePoint)
{
    const auto line = std::make_shared<Line2D>(Point2D{1, 2}, Vector2D{3, 4});
    // With [2, 2] a smaller t becomes the lower bound, a larger one the upper bound, and 2 passes
    // as it is, so the line sees 2 each time.
    const BoundedCurve2D bounded(line, 2, 2);
    for (const double t : {-1e9, 0.0, 2.0, 7.0, kInf, -kInf}) {
        SCOPED_TRACE(t);
        EXPECT_SAME_POINT_BITS(line->getPoint(2), bounded.getPoint(t));
    }
}

TEST(BoundedCurve2D, ForwardsManipulationsWithTheirArgumentsAndNothingElse)
{
    const auto curve = std::make_shared<RecordingCurve>();
    BoundedCurve2D bounded(curve, 1, 4);
    // Calls go through the interface, so they test the overrides reached by virtual dispatch, as a
    // host holding an ICurve2D would use them.
    ICurve2D& asCurve = bounded;
    // Nine different entries, so a transposed or misplaced element cannot go unnoticed.
    const Matrix3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);

    asCurve.move(Vector2D{0.5, -0.25});
    asCurve.scale(2, -3);
    // Negative zero shows that the angle is handed on without arithmetic: merely adding 0.0 would
    // turn it into +0.
    asCurve.rotate(-0.0);
    asCurve.transform(m);

    // ASSERT rather than EXPECT, because indexing an empty log on the next line would be
    // undefined.
    ASSERT_EQ(curve->moves.size(), std::size_t{1});
    EXPECT_SAME_BITS(0.5, curve->moves[0].x);
    EXPECT_SAME_BITS(-0.25, curve->moves[0].y);
    ASSERT_EQ(curve->scales.size(), std::size_t{1});
    EXPECT_SAME_BITS(2.0, curve->scales[0].x);
    EXPECT_SAME_BITS(-3.0, curve->scales[0].y);
    ASSERT_EQ(curve->rotations.size(), std::size_t{1});
    EXPECT_SAME_BITS(-0.0, curve->rotations[0]);
    ASSERT_EQ(curve->transforms.size(), std::size_t{1});
    EXPECT_SAME_MATRIX(m, curve->transforms[0]);
    // Four calls for four manipulations: nothing was forwarded twice, and the curve was not
    // sampled along the way.
    EXPECT_EQ(curve->callCount(), std::size_t{4});
    expectBounds(bounded, 1, 4);
}

TEST(BoundedCurve2D, ScaleAndRotateUseTheCurvesOwnAnchor)
{
    const auto line = std::make_shared<Line2D>(Point2D{2, 3}, Vector2D{1, 0});
    BoundedCurve2D bounded(line, 10, 20);
    Line2D reference(Point2D{2, 3}, Vector2D{1, 0});

    // The reference line gets the same calls in the same order without a wrapper. Turning about
    // some other point, such as the start of the piece at t = 10, would make the two lines differ.
    bounded.rotate(0.5);
    reference.rotate(0.5);
    bounded.scale(2, -1);
    reference.scale(2, -1);

    // The same interval now describes the turned and mirrored piece.
    expectBounds(bounded, 10, 20);
    // 0 and 30 lie outside [10, 20] on purpose: the whole underlying line is changed, not just the
    // piece the interval selects.
    for (const double t : {0.0, 10.0, 15.0, 20.0, 30.0}) {
        SCOPED_TRACE(t);
        EXPECT_SAME_POINT_BITS(reference.getPoint(t), line->getPoint(t));
    }
    EXPECT_SAME_POINT_BITS(reference.getPoint(20), bounded.getPoint(30));
}

TEST(BoundedCurve2D, ExceptionFromTheCurvePassesThroughAndLeavesTheBounds)
{
    const auto line = std::make_shared<Line2D>(Point2D{5, 7}, Vector2D{1, 0});
    BoundedCurve2D bounded(line, -1, 1);

    // A factor of 0 in x reduces the direction (1, 0) to the zero vector, so the error arises in
    // the line. The bounded curve must let it through with type and message intact.
    EXPECT_THROW_MSG(bounded.scale(0, 1), std::invalid_argument, "Cannot normalize a zero vector");

    EXPECT_LINE_STATE((LineState{{0, 0}, {1, 0}}), *line);
    expectBounds(bounded, -1, 1);
}

TEST(BoundedCurve2D, HostExceptionPassesThroughTheLibrary)
{
    // The host's own exception type, thrown by the host's curve inside a call that the
    // library forwards, reaches the host's handler as that type.
    class HostFailure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // Inherits the recording behaviour and fails in transform only, so the exception can come from
    // nowhere but the forwarded call.
    class FailingCurve : public RecordingCurve {
    public:
        void transform(const Matrix3&) override
        {
            throw HostFailure("host transform failed");
        }
    };
    BoundedCurve2D bounded(std::make_shared<FailingCurve>(), 0, 1);
    // Plain EXPECT_THROW, because EXPECT_THROW_MSG also demands a std::logic_error and HostFailure
    // is a std::runtime_error.
    EXPECT_THROW(bounded.transform(Matrix3()), HostFailure);
    expectBounds(bounded, 0, 1);
}

TEST(BoundedCurve2D, ConstructorRefusesAnEmptyPointer)
{
    EXPECT_THROW_MSG(static_cast<void>(BoundedCurve2D(nullptr, 0, 1)), std::invalid_argument,
                     "Bounded curve requires a curve");
    EXPECT_THROW_MSG(static_cast<void>(BoundedCurve2D(std::shared_ptr<Line2D>(), 0, 1)),
                     std::invalid_argument, "Bounded curve requires a curve");

    // A pointer that owns something but points at no curve is refused too, and the share it
    // carried is given back.
    const auto owner = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});
    // The aliasing constructor of shared_ptr yields a pointer that shares ownership with owner
    // while get() is null. A check of use_count() would accept it, so the refusal has to rest on
    // the stored pointer.
    EXPECT_THROW_MSG(
        static_cast<void>(BoundedCurve2D(std::shared_ptr<ICurve2D>(owner, nullptr), 0, 1)),
        std::invalid_argument, "Bounded curve requires a curve");
    EXPECT_EQ(owner.use_count(), 1);
}

TEST(BoundedCurve2D, ConstructorTakesOverThePointerItIsGiven)
{
    const auto line = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});

    // A copy keeps the caller an owner beside the bounded curve.
    const BoundedCurve2D sharing(line, 0, 1);
    // One share is held by line and one by the bounded curve; the count would be higher if a
    // temporary from the pointer conversion were still alive.
    EXPECT_EQ(line.use_count(), 2);

    // A moved pointer hands its share over without adding one.
    std::shared_ptr<ICurve2D> handedOver = line;
    EXPECT_EQ(line.use_count(), 3);
    // handedOver already has the type shared_ptr<ICurve2D>, so its share can travel by moves
    // alone: the count stays at 3 and the source ends up null, as the standard guarantees for a
    // moved-from shared_ptr.
    const BoundedCurve2D owning(std::move(handedOver), 0, 1);
    EXPECT_EQ(handedOver.get(), nullptr); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(line.use_count(), 3);
}

TEST(BoundedCurve2D, CopyConstructionAddsAnOwnerWithItsOwnBounds)
{
    const auto line = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});
    BoundedCurve2D original(line, 0, 5);

    BoundedCurve2D copy(original);
    // The three owners are line, original and copy; the curve object itself is not duplicated.
    EXPECT_EQ(line.use_count(), 3);
    expectBounds(copy, 0, 5);

    // One curve: a move through the copy is what the original samples.
    copy.move(Vector2D{0, 1});
    EXPECT_SAME_POINT_BITS((Point2D{3, 1}), original.getPoint(3));
    // Own bounds: a setter on the copy leaves the original's.
    copy.setMinT(2);
    copy.setMaxT(4);
    expectBounds(original, 0, 5);
    expectBounds(copy, 2, 4);
    EXPECT_SAME_POINT_BITS((Point2D{1, 1}), original.getPoint(1));
    // The copy's interval is now [2, 4], so 1 is raised to 2, while the original above still
    // samples at 1.
    EXPECT_SAME_POINT_BITS((Point2D{2, 1}), copy.getPoint(1));
}

TEST(BoundedCurve2D, CopyAssignmentSharesTheSourceCurveAndReleasesTheOldOne)
{
    const auto line = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});
    const BoundedCurve2D source(line, 0, 5);
    auto circle = std::make_shared<Circle2D>(Point2D{0, 0}, 1);
    // A weak pointer adds no owner, so it can report the moment the circle is destroyed without
    // keeping it alive.
    const std::weak_ptr<Circle2D> circleWatch = circle;
    BoundedCurve2D target(std::move(circle), -1, 1); // the target is the circle's only owner

    BoundedCurve2D& result = (target = source);

    EXPECT_EQ(&result, &target);
    EXPECT_TRUE(circleWatch.expired());
    // Owners are line, source and target. Unlike a move, the assignment leaves the source its
    // share.
    EXPECT_EQ(line.use_count(), 3);
    expectBounds(target, 0, 5);
    EXPECT_SAME_POINT_BITS(line->getPoint(5), target.getPoint(9));
}

TEST(BoundedCurve2D, MoveConstructionTransfersTheShareAndLeavesTheBounds)
{
    const auto line = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});
    // Held by unique_ptr so that the moved-from object can be destroyed in the middle of the test
    // and the count checked afterwards.
    auto source = std::make_unique<BoundedCurve2D>(line, 1, 4);
    EXPECT_EQ(line.use_count(), 2);

    const BoundedCurve2D target(std::move(*source));

    // A copy would have added an owner: the source holds no curve any more.
    EXPECT_EQ(line.use_count(), 2);
    expectBounds(target, 1, 4);
    // Reading the bounds of a moved-from object is part of what is tested. Sampling it is not, as
    // it has no curve left to ask.
    expectBounds(*source, 1, 4);
    EXPECT_SAME_POINT_BITS(line->getPoint(4), target.getPoint(9));
    // The moved-from object has no share to give back, so the two owners, line and target, remain.
    source.reset();
    EXPECT_EQ(line.use_count(), 2);
}

TEST(BoundedCurve2D, MoveAssignmentTransfersTheShareAndReleasesTheOldOne)
{
    const auto line = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});
    BoundedCurve2D source(line, 1, 4);
    auto circle = std::make_shared<Circle2D>(Point2D{0, 0}, 1);
    const std::weak_ptr<Circle2D> circleWatch = circle;
    BoundedCurve2D target(std::move(circle), -1, 1);

    BoundedCurve2D& result = (target = std::move(source));

    EXPECT_EQ(&result, &target);
    EXPECT_TRUE(circleWatch.expired());
    EXPECT_EQ(line.use_count(), 2);
    expectBounds(target, 1, 4);
    expectBounds(source, 1, 4); // NOLINT(bugprone-use-after-move)
    EXPECT_SAME_POINT_BITS(line->getPoint(1), target.getPoint(-9));

    // A moved-from bounded curve can be assigned to and is then whole again.
    source = target;
    EXPECT_EQ(line.use_count(), 3);
    EXPECT_SAME_POINT_BITS(line->getPoint(4), source.getPoint(9));
}

TEST(BoundedCurve2D, SelfAssignmentChangesNothing)
{
    const auto line = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});
    BoundedCurve2D bounded(line, 1, 4);
    BoundedCurve2D& alias = bounded;

    EXPECT_EQ(&(bounded = alias), &bounded);
    EXPECT_EQ(line.use_count(), 2);
    expectBounds(bounded, 1, 4);

    // An assignment that let go of its own curve before taking the source's would drop the share
    // here: the count would fall to 1 and the sampling below would have no curve.
    EXPECT_EQ(&(bounded = std::move(alias)), &bounded);
    EXPECT_EQ(line.use_count(), 2);
    expectBounds(bounded, 1, 4);
    EXPECT_SAME_POINT_BITS(line->getPoint(4), bounded.getPoint(9));
}

TEST(BoundedCurve2D, DestructionReleasesOneShareAndTheLastOwnerDestroysTheCurve)
{
    auto line = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});
    const std::weak_ptr<Line2D> lineWatch = line;
    std::unique_ptr<ICurve2D> last;
    {
        const BoundedCurve2D first(line, 0, 1);
        const BoundedCurve2D second(first);
        last = std::make_unique<BoundedCurve2D>(second);
        // Counts line, first, second and last. Leaving the block destroys first and second, which
        // brings it down to 2.
        EXPECT_EQ(line.use_count(), 4);
    }
    EXPECT_EQ(line.use_count(), 2);

    // The host lets go first; the curve lives on in the last bounded curve, and deleting that
    // through the interface releases it.
    line.reset();
    EXPECT_FALSE(lineWatch.expired());
    last.reset();
    EXPECT_TRUE(lineWatch.expired());
}

TEST(BoundedCurve2D, HostAndBoundedCurveSeeOneCurve)
{
    const auto line = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});
    BoundedCurve2D bounded(line, 0, 10);

    bounded.move(Vector2D{1, 2});
    EXPECT_SAME_POINT_BITS((Point2D{1, 2}), line->getPoint(0));

    line->move(Vector2D{-3, 0});
    // -5 is clamped to 0, whose point has gone from (0, 0) to (1, 2) by the move through the
    // wrapper and on to (-2, 2) by the host's own move.
    EXPECT_SAME_POINT_BITS((Point2D{-2, 2}), bounded.getPoint(-5));
}

TEST(BoundedCurve2D, NestedBoundedCurveClampsToItsOwnIntervalFirst)
{
    const auto curve = std::make_shared<RecordingCurve>();
    // A bounded curve is itself an ICurve2D, so it can be wrapped again; the innermost recorder
    // shows what is left of t after both clamps.
    const auto inner = std::make_shared<BoundedCurve2D>(curve, 0, 10);
    {
        SCOPED_TRACE("overlapping intervals [5, 20] over [0, 10]");
        const BoundedCurve2D outer(inner, 5, 20);
        expectForwarded(outer, *curve,
                        {{"below both", 2, 5}, {"in both", 7, 7}, {"above", 15, 10}});
    }
    {
        // Disjoint intervals tell the order apart: clamping to the inner interval first would
        // hand 20 to the curve every time.
        SCOPED_TRACE("disjoint intervals [20, 30] over [0, 10]");
        // Traced for t = 0: the outer interval raises it to 20, then the inner one lowers it to
        // 10. With disjoint intervals the result is always the inner bound nearest to the outer
        // interval.
        const BoundedCurve2D outer(inner, 20, 30);
        expectForwarded(outer, *curve,
                        {{"below both", 0, 10}, {"inside outer", 25, 10}, {"above", 40, 10}});
    }
    {
        SCOPED_TRACE("disjoint intervals [-30, -20] over [0, 10]");
        // The mirrored case: 5 becomes -20 in the outer interval and then 0 in the inner one, and
        // -40 goes by way of -30 to 0.
        const BoundedCurve2D outer(inner, -30, -20);
        expectForwarded(outer, *curve, {{"above both", 5, 0}, {"below", -40, 0}});
    }

    BoundedCurve2D outer(inner, 20, 30);
    // A manipulation passes through both wrappers and must reach the curve exactly once, with its
    // angle unchanged.
    outer.rotate(0.75);
    ASSERT_EQ(curve->rotations.size(), std::size_t{1});
    EXPECT_SAME_BITS(0.75, curve->rotations[0]);
}
