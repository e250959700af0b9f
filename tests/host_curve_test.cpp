// A host's view of the curve hierarchy: curves of the host's own, defined here in the test
// program, go into the shared library and are called back from it, and the library's classes
// are inspected with dynamic_cast and typeid from outside. This only links when the library
// exports its virtual tables and type information, and only passes when both sides agree on
// them.
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/icurve2d.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include "curve_test_support.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// p(t) = origin_ + t * u_ + t^2 * w_. An affine map keeps that form, so transform maps the
// origin as a point and u_ and w_ as vectors; scale and rotate turn about the origin.
class Parabola : public ICurve2D {
public:
    Parabola(const Point2D& origin, const Vector2D& u, const Vector2D& w)
        : origin_(origin), u_(u), w_(w)
    {
    }

    [[nodiscard]] Point2D getPoint(double t) const override
    {
        ++samples;
        return origin_ + (u_ * t + w_ * (t * t));
    }
    void move(const Vector2D& v) override
    {
        transform(Matrix3::translate(v));
    }
    void scale(double sx, double sy) override
    {
        aboutOrigin(Matrix3::scale(sx, sy));
    }
    void rotate(double angle) override
    {
        aboutOrigin(Matrix3::rotate(angle));
    }
    void transform(const Matrix3& m) override
    {
        ++transforms;
        origin_ = origin_ * m;
        u_ = u_ * m;
        w_ = w_ * m;
    }

    mutable int samples = 0;
    int transforms = 0;

private:
    void aboutOrigin(const Matrix3& linear)
    {
        const Point2D anchor = origin_;
        transform(Matrix3::translate(Vector2D{-anchor.x, -anchor.y}));
        transform(linear);
        transform(Matrix3::translate(Vector2D{anchor.x, anchor.y}));
    }

    Point2D origin_;
    Vector2D u_;
    Vector2D w_;
};

// The host's own exception, thrown from inside a call that the library forwards.
class HostFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FailingCurve : public Parabola {
public:
    using Parabola::Parabola;

    void transform(const Matrix3&) override
    {
        throw HostFailure("host transform failed");
    }
};

// A host refinement of a library class: records the parameters the library asks for.
class ObservedLine : public Line2D {
public:
    using Line2D::Line2D;

    [[nodiscard]] Point2D getPoint(double t) const override
    {
        parameters.push_back(t);
        return Line2D::getPoint(t);
    }

    mutable std::vector<double> parameters;
};

Point2D sampleThroughTheInterface(const ICurve2D& curve, double t)
{
    return curve.getPoint(t);
}

Parabola unitParabola()
{
    // y = x^2
    return Parabola(Point2D{0, 0}, Vector2D{1, 0}, Vector2D{0, 1});
}

} // namespace

TEST(HostCurve, IsSampledThroughTheInterface)
{
    const Parabola parabola = unitParabola();
    EXPECT_SAME_POINT_BITS((Point2D{3, 9}), sampleThroughTheInterface(parabola, 3));
    EXPECT_SAME_POINT_BITS((Point2D{-0.5, 0.25}), sampleThroughTheInterface(parabola, -0.5));
}

TEST(HostCurve, BoundedCurveClampsAndCallsBackIntoTheHost)
{
    const auto parabola = std::make_shared<Parabola>(unitParabola());
    const BoundedCurve2D bounded(parabola, -2, 2);
    const ICurve2D& asCurve = bounded;

    EXPECT_SAME_POINT_BITS((Point2D{2, 4}), sampleThroughTheInterface(asCurve, 5));
    EXPECT_SAME_POINT_BITS((Point2D{-2, 4}), sampleThroughTheInterface(asCurve, -5));
    EXPECT_SAME_POINT_BITS((Point2D{1, 1}), sampleThroughTheInterface(asCurve, 1));
    EXPECT_EQ(parabola->samples, 3);
}

TEST(HostCurve, BoundedCurveForwardsManipulationsToTheHostCurve)
{
    const auto parabola = std::make_shared<Parabola>(unitParabola());
    BoundedCurve2D bounded(parabola, -2, 2);
    Parabola reference = unitParabola();

    bounded.rotate(kHalfPi);
    reference.rotate(kHalfPi);
    bounded.scale(2, 3);
    reference.scale(2, 3);
    bounded.move(Vector2D{1, -1});
    reference.move(Vector2D{1, -1});

    EXPECT_EQ(parabola->transforms, 7);
    for (const double t : {-2.0, 0.5, 2.0}) {
        SCOPED_TRACE(t);
        EXPECT_SAME_POINT_BITS(reference.getPoint(t), bounded.getPoint(t));
    }
}

TEST(HostCurve, HostExceptionPassesThroughTheLibrary)
{
    BoundedCurve2D bounded(
        std::make_shared<FailingCurve>(Point2D{0, 0}, Vector2D{1, 0}, Vector2D{0, 1}), 0, 1);
    EXPECT_THROW(bounded.transform(Matrix3()), HostFailure);
    EXPECT_THROW(bounded.move(Vector2D{1, 0}), HostFailure);
}

TEST(HostCurve, TypeInformationOfLibraryClassesCrossesTheBoundary)
{
    const auto parabola = std::make_shared<Parabola>(unitParabola());
    const auto line = std::make_shared<Line2D>(Point2D{0, 0}, Vector2D{1, 0});
    const auto circle = std::make_shared<Circle2D>(Point2D{0, 0}, 1);
    const std::shared_ptr<ICurve2D> bounded = std::make_shared<BoundedCurve2D>(parabola, 0, 1);
    const ObservedLine observed(Point2D{0, 0}, Vector2D{0, 1});

    const ICurve2D& lineCurve = *line;
    const ICurve2D& circleCurve = *circle;
    const ICurve2D& parabolaCurve = *parabola;
    const ICurve2D& observedCurve = observed;
    const ICurve2D& boundedCurve = *bounded;

    // Objects built by the library's constructors carry the library's virtual tables.
    EXPECT_EQ(std::type_index(typeid(lineCurve)), std::type_index(typeid(Line2D)));
    EXPECT_EQ(std::type_index(typeid(circleCurve)), std::type_index(typeid(Circle2D)));
    EXPECT_EQ(std::type_index(typeid(boundedCurve)), std::type_index(typeid(BoundedCurve2D)));
    EXPECT_EQ(std::type_index(typeid(parabolaCurve)), std::type_index(typeid(Parabola)));
    EXPECT_EQ(std::type_index(typeid(observedCurve)), std::type_index(typeid(ObservedLine)));
    EXPECT_NE(std::type_index(typeid(lineCurve)), std::type_index(typeid(Circle2D)));

    EXPECT_NE(dynamic_cast<const Line2D*>(&lineCurve), nullptr);
    EXPECT_EQ(dynamic_cast<const Circle2D*>(&lineCurve), nullptr);
    EXPECT_NE(dynamic_cast<const Circle2D*>(&circleCurve), nullptr);
    EXPECT_EQ(dynamic_cast<const BoundedCurve2D*>(&circleCurve), nullptr);
    EXPECT_EQ(dynamic_cast<const Line2D*>(&parabolaCurve), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<BoundedCurve2D>(bounded), nullptr);
    // The host's class derives from the library's: its type information refers to Line2D's.
    EXPECT_EQ(dynamic_cast<const Line2D*>(&observedCurve), &observed);
    EXPECT_EQ(dynamic_cast<const ObservedLine*>(&observedCurve), &observed);
    EXPECT_EQ(dynamic_cast<const ObservedLine*>(&lineCurve), nullptr);
}

TEST(HostCurve, LibraryQueriesCallTheHostsOverride)
{
    const ObservedLine line(Point2D{0, 0}, Vector2D{0, 1});

    EXPECT_EQ(distance(Point2D{3, 5}, line), 3);

    ASSERT_FALSE(line.parameters.empty());
    for (const double t : line.parameters) {
        EXPECT_TRUE(t == 0 || t == 1) << t;
    }
}
