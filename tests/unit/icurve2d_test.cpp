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

#include "elementary/correctly_rounded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

using test_helpers::CircleState;
using test_helpers::LineState;
using test_helpers::runtime;

namespace {

// Both record every matrix that reaches transform and then apply it as the base class does.
// move, scale and rotate must go through the virtual transform, so each of their steps shows up
// here, and the base state moves exactly as without the recording.
template <class Curve>
class Recording : public Curve {
public:
    using Curve::Curve;

    void transform(const Matrix3& m) override
    {
        calls.push_back(m);
        Curve::transform(m);
    }

    std::vector<Matrix3> calls;
};

using RecordingLine = Recording<Line2D>;
using RecordingCircle = Recording<Circle2D>;

// A host's own curve, straight from the interface: one fixed point.
class HostPoint : public ICurve2D {
public:
    [[nodiscard]] Point2D getPoint(double) const override
    {
        return Point2D{1, 2};
    }
    void move(const Vector2D&) override {}
    void scale(double, double) override {}
    void rotate(double) override {}
    void transform(const Matrix3&) override {}
};

// Sets a flag from its own destructor, which only runs on deletion through ICurve2D* when the
// whole chain of destructors is virtual.
template <class Curve>
class DestructionWitness : public Curve {
public:
    template <class... Args>
    explicit DestructionWitness(bool& destroyed, Args&&... args)
        : Curve(std::forward<Args>(args)...), destroyed_(destroyed)
    {
    }
    DestructionWitness(const DestructionWitness&) = delete;
    DestructionWitness& operator=(const DestructionWitness&) = delete;
    ~DestructionWitness() override
    {
        destroyed_ = true;
    }

private:
    bool& destroyed_;
};

Matrix3 translation(double x, double y)
{
    return Matrix3(1, 0, x, 0, 1, y, 0, 0, 1);
}

Matrix3 scaling(double sx, double sy)
{
    return Matrix3(sx, 0, 0, 0, sy, 0, 0, 0, 1);
}

Matrix3 rotation(double angle)
{
    const double c = norvex_elementary::cos(runtime(angle));
    const double s = norvex_elementary::sin(runtime(angle));
    return Matrix3(c, -s, 0, s, c, 0, 0, 0, 1);
}

// The three steps about an anchor: to the origin by the anchor's value at entry, the linear
// step, and back by that same value (not by the anchor's current value, which is then 0).
void expectAnchoredCalls(const std::vector<Matrix3>& calls, const Point2D& anchor,
                         const Matrix3& linearStep)
{
    ASSERT_EQ(calls.size(), std::size_t{3});
    EXPECT_SAME_MATRIX(translation(-anchor.x, -anchor.y), calls[0]);
    EXPECT_SAME_MATRIX(linearStep, calls[1]);
    EXPECT_SAME_MATRIX(translation(anchor.x, anchor.y), calls[2]);
}

} // namespace

// An abstract, stateless interface with a virtual destructor.
static_assert(std::is_abstract_v<ICurve2D>);
static_assert(std::has_virtual_destructor_v<ICurve2D>);
static_assert(std::is_copy_assignable_v<ICurve2D>);
// Nothing but the pointer to the virtual table.
static_assert(sizeof(ICurve2D) == sizeof(void*));
static_assert(std::is_convertible_v<Line2D*, ICurve2D*>);
static_assert(std::is_convertible_v<Circle2D*, ICurve2D*>);
static_assert(!std::is_abstract_v<Line2D> && !std::is_abstract_v<Circle2D>);

TEST(ICurve2D, DeletingThroughTheInterfaceRunsTheDerivedDestructor)
{
    bool lineDestroyed = false;
    bool circleDestroyed = false;
    std::unique_ptr<ICurve2D> line =
        std::make_unique<DestructionWitness<Line2D>>(lineDestroyed, Point2D{1, 2}, Vector2D{3, 4});
    std::unique_ptr<ICurve2D> circle =
        std::make_unique<DestructionWitness<Circle2D>>(circleDestroyed, Point2D{1, 2}, 3.0);

    line.reset();
    circle.reset();

    EXPECT_TRUE(lineDestroyed);
    EXPECT_TRUE(circleDestroyed);
}

TEST(ICurve2D, AssignmentThroughTheInterfaceChangesNothingInTheTarget)
{
    Line2D line(Point2D{1, 2}, Vector2D{3, 4});
    Circle2D circle(Point2D{-1, 5}, 2);
    const Line2D otherLine(Point2D{-7, 8}, Vector2D{0, 1});
    const LineState lineBefore{{1, 2}, {0.6, 0.8}};
    const CircleState circleBefore{{-1, 5}, 2};

    ICurve2D& lineAsCurve = line;
    ICurve2D& circleAsCurve = circle;
    const ICurve2D& otherAsCurve = otherLine;

    // Only the stateless interface part is assigned, whatever the dynamic types.
    EXPECT_EQ(&(lineAsCurve = otherAsCurve), &lineAsCurve);
    EXPECT_EQ(&(circleAsCurve = otherAsCurve), &circleAsCurve);
    EXPECT_EQ(&(lineAsCurve = circleAsCurve), &lineAsCurve);
    // There is no move assignment in the interface, so this copies (nothing) as well.
    lineAsCurve = std::move(circleAsCurve);

    EXPECT_LINE_STATE(lineBefore, line);
    EXPECT_CIRCLE_STATE(circleBefore, circle);
}

TEST(ICurve2DAnchorRecipe, MoveIsOneTranslation)
{
    const Vector2D v{-4, 0.5};
    RecordingLine line(Point2D{2, 3}, Vector2D{1, 0});
    RecordingCircle circle(Point2D{2, 3}, 1);

    line.move(v);
    circle.move(v);

    ASSERT_EQ(line.calls.size(), std::size_t{1});
    EXPECT_SAME_MATRIX(translation(-4, 0.5), line.calls[0]);
    ASSERT_EQ(circle.calls.size(), std::size_t{1});
    EXPECT_SAME_MATRIX(translation(-4, 0.5), circle.calls[0]);
}

TEST(ICurve2DAnchorRecipe, ScaleAndLineRotateAreThreeTransformsAboutTheAnchorAtEntry)
{
    struct Case {
        const char* name;
        Point2D anchor;
        bool rotate;
        double a; // sx, or the angle
        double b; // sy
    };
    const Case cases[] = {
        {"scale about (2, 3)", {2, 3}, false, 2, 5},
        {"mirror about (-1.5, 0.25)", {-1.5, 0.25}, false, -1, 3},
        // The first translation carries -0.0 for a zero coordinate of the anchor.
        {"scale about (0, -7)", {0, -7}, false, 0.5, 0.5},
        {"rotate about (0.1, -0.7)", {0.1, -0.7}, true, 0.3, 0},
        {"rotate about (1e6, 3)", {1e6, 3}, true, -2.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLine line(c.anchor, Vector2D{3, 4});
        if (c.rotate) {
            line.rotate(c.a);
            expectAnchoredCalls(line.calls, c.anchor, rotation(c.a));
        } else {
            line.scale(c.a, c.b);
            expectAnchoredCalls(line.calls, c.anchor, scaling(c.a, c.b));
        }
        EXPECT_SAME_POINT_BITS(c.anchor, line.getPoint(0));

        if (!c.rotate) {
            RecordingCircle circle(c.anchor, 2);
            circle.scale(c.a, c.b);
            expectAnchoredCalls(circle.calls, c.anchor, scaling(c.a, c.b));
            EXPECT_CIRCLE_STATE((CircleState{c.anchor, 2 * c.a}), circle);
        }
    }
}

TEST(ICurve2DAnchorRecipe, CircleRotateMakesNoTransformAndLeavesTheCircle)
{
    for (const double angle : {1.5707963267948966, 3.141592653589793, -0.3, 100.0}) {
        SCOPED_TRACE(angle);
        RecordingCircle circle(Point2D{1, 1}, 2);
        circle.rotate(angle);
        EXPECT_TRUE(circle.calls.empty());
        EXPECT_CIRCLE_STATE((CircleState{{1, 1}, 2}), circle);
    }
}

TEST(ICurve2DAnchorRecipe, AnchorEndsExactlyWhereItWas)
{
    const Point2D anchors[] = {{0.1, 0.7}, {-123.456, 1e-300}, {1e300, -3}};
    for (const Point2D& anchor : anchors) {
        SCOPED_TRACE(test_helpers::hex(anchor));
        Line2D line(anchor, Vector2D{1, 2});
        line.scale(1, 1);
        EXPECT_SAME_POINT_BITS(anchor, line.getPoint(0));
        line.rotate(0);
        EXPECT_SAME_POINT_BITS(anchor, line.getPoint(0));
        line.scale(3, -0.25);
        EXPECT_SAME_POINT_BITS(anchor, line.getPoint(0));
        line.rotate(2.0);
        EXPECT_SAME_POINT_BITS(anchor, line.getPoint(0));
    }
}

TEST(ICurve2DAnchorRecipe, ThrowingStepStopsTheRecipe)
{
    RecordingLine line(Point2D{5, 7}, Vector2D{3, 4});

    EXPECT_THROW_MSG(line.scale(0, 0), std::invalid_argument, "Cannot normalize a zero vector");

    // The scale step threw: the way back never ran, the first translation stays applied.
    ASSERT_EQ(line.calls.size(), std::size_t{2});
    EXPECT_SAME_MATRIX(translation(-5, -7), line.calls[0]);
    EXPECT_SAME_MATRIX(scaling(0, 0), line.calls[1]);
    EXPECT_LINE_STATE((LineState{{0, 0}, {0.6, 0.8}}), line);
}

TEST(ICurve2D, TypeInformationOfLibraryClassesCrossesTheBoundary)
{
    // Objects built by the library's constructors carry the library's virtual tables; the
    // host's classes derive from them. This links only where the library exports its type
    // information, and passes only where both sides agree on it.
    const Line2D line(Point2D{0, 0}, Vector2D{1, 0});
    const Circle2D circle(Point2D{0, 0}, 1);
    const BoundedCurve2D bounded(std::make_shared<HostPoint>(), 0, 1);
    const HostPoint host;
    const RecordingLine recording(Point2D{0, 0}, Vector2D{0, 1});
    const ICurve2D& lineCurve = line;
    const ICurve2D& circleCurve = circle;
    const ICurve2D& boundedCurve = bounded;
    const ICurve2D& hostCurve = host;
    const ICurve2D& recordingCurve = recording;

    EXPECT_EQ(std::type_index(typeid(lineCurve)), std::type_index(typeid(Line2D)));
    EXPECT_EQ(std::type_index(typeid(circleCurve)), std::type_index(typeid(Circle2D)));
    EXPECT_EQ(std::type_index(typeid(boundedCurve)), std::type_index(typeid(BoundedCurve2D)));
    EXPECT_EQ(std::type_index(typeid(hostCurve)), std::type_index(typeid(HostPoint)));
    EXPECT_EQ(std::type_index(typeid(recordingCurve)), std::type_index(typeid(RecordingLine)));
    EXPECT_NE(std::type_index(typeid(lineCurve)), std::type_index(typeid(Circle2D)));

    EXPECT_NE(dynamic_cast<const Line2D*>(&lineCurve), nullptr);
    EXPECT_EQ(dynamic_cast<const Circle2D*>(&lineCurve), nullptr);
    EXPECT_NE(dynamic_cast<const Circle2D*>(&circleCurve), nullptr);
    EXPECT_EQ(dynamic_cast<const BoundedCurve2D*>(&circleCurve), nullptr);
    EXPECT_NE(dynamic_cast<const BoundedCurve2D*>(&boundedCurve), nullptr);
    EXPECT_EQ(dynamic_cast<const Line2D*>(&hostCurve), nullptr);
    // The host's class derives from the library's: its type information refers to Line2D's.
    EXPECT_EQ(dynamic_cast<const Line2D*>(&recordingCurve), &recording);
    EXPECT_EQ(dynamic_cast<const RecordingLine*>(&recordingCurve), &recording);
    EXPECT_EQ(dynamic_cast<const RecordingLine*>(&lineCurve), nullptr);
}
