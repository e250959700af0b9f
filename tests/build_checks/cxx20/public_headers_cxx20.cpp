// SPDX-License-Identifier: MIT
// Built as C++20 (the library itself is C++17): every public header must compile for a host on
// the newer standard, and the value types must keep their guarantees there.
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/icurve2d.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>
#include <Norvex_Math/vector2d.h>

#include "../../support/value_type_checks.h"

#include <concepts>

static_assert(__cplusplus >= 202002L, "this check must be compiled as C++20");

// C++20 only adds ways to build an aggregate: designated initialisers, x before y.
constexpr Point2D kDesignatedPoint{.x = 3, .y = 4};
static_assert(kDesignatedPoint.x == 3 && kDesignatedPoint.y == 4);
constexpr Vector2D kDesignatedVector{.y = -2};
static_assert(kDesignatedVector.x == 0 && kDesignatedVector.y == -2);

// The rewritten comparison candidates of C++20 must not make equality ambiguous.
static_assert(requires(const Point2D& p) {
    {
        p == p
        } -> std::same_as<bool>;
    {
        p != p
        } -> std::same_as<bool>;
});
static_assert(requires(const Vector2D& v) {
    {
        v == v
        } -> std::same_as<bool>;
    {
        v != v
        } -> std::same_as<bool>;
});
// Checked through a concept: outside a template, an invalid requirement is a hard error.
template <class P, class Scalar>
concept ScalesBy = requires(const P& p, Scalar s)
{
    p* s;
};
// Point2D * number is refused in the body of its overload, which a concept does not
// instantiate: the compile_fail.point_times_*.cxx20 tests compile the call itself.
static_assert(ScalesBy<Vector2D, double>);
static_assert(!ScalesBy<double, Point2D>);

// Instantiates the comparisons in this translation unit, so a warning about them (treated as
// an error in CI) shows up here.
bool norvexCxx20Compare(const Point2D& p, const Point2D& q, const Vector2D& v, const Vector2D& w)
{
    return (p == q) != (v != w);
}
