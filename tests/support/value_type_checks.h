// SPDX-License-Identifier: MIT
#pragma once

// Compile-time checks of the value types, included both by value_types_test.cpp (C++17, the
// library's own standard) and by cxx20/public_headers_cxx20.cpp (a host on C++20), so both
// language versions see the same guarantees.

#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include <cstddef>
#include <type_traits>
#include <utility>

namespace value_type_checks {

// Whether an expression is well-formed; a deleted function makes it ill-formed.
template <class L, class R, class = void>
struct HasMultiply : std::false_type {
};
template <class L, class R>
struct HasMultiply<L, R, std::void_t<decltype(std::declval<L>() * std::declval<R>())>>
    : std::true_type {
};

template <class L, class R, class = void>
struct HasMultiplyAssign : std::false_type {
};
template <class L, class R>
struct HasMultiplyAssign<L, R, std::void_t<decltype(std::declval<L>() *= std::declval<R>())>>
    : std::true_type {
};

template <class L, class R, class = void>
struct HasDivide : std::false_type {
};
template <class L, class R>
struct HasDivide<L, R, std::void_t<decltype(std::declval<L>() / std::declval<R>())>>
    : std::true_type {
};

template <class L, class R, class = void>
struct HasPlus : std::false_type {
};
template <class L, class R>
struct HasPlus<L, R, std::void_t<decltype(std::declval<L>() + std::declval<R>())>>
    : std::true_type {
};

template <class L, class R, class = void>
struct HasPlusAssign : std::false_type {
};
template <class L, class R>
struct HasPlusAssign<L, R, std::void_t<decltype(std::declval<L>() += std::declval<R>())>>
    : std::true_type {
};

template <class L, class R, class = void>
struct HasMinus : std::false_type {
};
template <class L, class R>
struct HasMinus<L, R, std::void_t<decltype(std::declval<L>() - std::declval<R>())>>
    : std::true_type {
};

template <class L, class R, class = void>
struct HasMinusAssign : std::false_type {
};
template <class L, class R>
struct HasMinusAssign<L, R, std::void_t<decltype(std::declval<L>() -= std::declval<R>())>>
    : std::true_type {
};

template <class T, class = void>
struct HasNegation : std::false_type {
};
template <class T>
struct HasNegation<T, std::void_t<decltype(-std::declval<T>())>> : std::true_type {
};

template <class L, class R, class = void>
struct HasLess : std::false_type {
};
template <class L, class R>
struct HasLess<L, R, std::void_t<decltype(std::declval<L>() < std::declval<R>())>>
    : std::true_type {
};

template <class L, class R, class = void>
struct HasEqual : std::false_type {
};
template <class L, class R>
struct HasEqual<L, R, std::void_t<decltype(std::declval<L>() == std::declval<R>())>>
    : std::true_type {
};

template <class T>
constexpr bool isPlainValue =
    std::is_trivially_copyable_v<T>&& std::is_standard_layout_v<T>&&
        std::is_trivially_destructible_v<T>&& std::is_trivially_copy_constructible_v<T>&&
            std::is_trivially_move_constructible_v<T>&& std::is_trivially_copy_assignable_v<T>&&
                std::is_trivially_move_assignable_v<T>&& std::is_nothrow_copy_constructible_v<T>&&
                    std::is_nothrow_move_constructible_v<T>&& std::is_nothrow_copy_assignable_v<T>&&
                        std::is_nothrow_move_assignable_v<T> &&
    !std::is_polymorphic_v<T>;

static_assert(isPlainValue<Point2D>);
static_assert(isPlainValue<Vector2D>);
static_assert(isPlainValue<Matrix3>);

// Two doubles, or nine, with no padding and the fields in the documented order.
static_assert(sizeof(Point2D) == 2 * sizeof(double));
static_assert(sizeof(Vector2D) == 2 * sizeof(double));
static_assert(sizeof(Matrix3) == 9 * sizeof(double));
static_assert(offsetof(Point2D, x) == 0 && offsetof(Point2D, y) == sizeof(double));
static_assert(offsetof(Vector2D, x) == 0 && offsetof(Vector2D, y) == sizeof(double));
static_assert(offsetof(Matrix3, m00) == 0 * sizeof(double));
static_assert(offsetof(Matrix3, m01) == 1 * sizeof(double));
static_assert(offsetof(Matrix3, m02) == 2 * sizeof(double));
static_assert(offsetof(Matrix3, m10) == 3 * sizeof(double));
static_assert(offsetof(Matrix3, m11) == 4 * sizeof(double));
static_assert(offsetof(Matrix3, m12) == 5 * sizeof(double));
static_assert(offsetof(Matrix3, m20) == 6 * sizeof(double));
static_assert(offsetof(Matrix3, m21) == 7 * sizeof(double));
static_assert(offsetof(Matrix3, m22) == 8 * sizeof(double));

// Points and vectors are aggregates built by brace initialisation, x first; the matrix has a
// constructor, so nine values in braces go to it.
static_assert(std::is_aggregate_v<Point2D>);
static_assert(std::is_aggregate_v<Vector2D>);
static_assert(!std::is_aggregate_v<Matrix3>);
static_assert(std::is_nothrow_default_constructible_v<Point2D>);
static_assert(std::is_nothrow_default_constructible_v<Vector2D>);
static_assert(std::is_default_constructible_v<Matrix3>);
static_assert(std::is_constructible_v<Matrix3, double, double, double, double, double, double,
                                      double, double, double>);

constexpr Point2D kBracedPoint{3, 4};
static_assert(kBracedPoint.x == 3 && kBracedPoint.y == 4);
constexpr Vector2D kBracedVector{-1.5, 2};
static_assert(kBracedVector.x == -1.5 && kBracedVector.y == 2);
constexpr Point2D kPartialPoint{7};
static_assert(kPartialPoint.x == 7 && kPartialPoint.y == 0);
constexpr Vector2D kDefaultVector{};
static_assert(kDefaultVector.x == 0 && kDefaultVector.y == 0);
constexpr Point2D kDefaultPoint;
static_assert(kDefaultPoint.x == 0 && kDefaultPoint.y == 0);

// Distinct types with no conversion between them.
static_assert(!std::is_convertible_v<Point2D, Vector2D>);
static_assert(!std::is_convertible_v<Vector2D, Point2D>);
static_assert(!std::is_constructible_v<Point2D, Vector2D>);
static_assert(!std::is_constructible_v<Vector2D, Point2D>);
static_assert(!std::is_convertible_v<Point2D, Matrix3>);
static_assert(!std::is_convertible_v<Vector2D, Matrix3>);

// Affine arithmetic: point - point is a vector, point + vector a point.
static_assert(std::is_same_v<
              decltype(std::declval<const Point2D&>() - std::declval<const Point2D&>()), Vector2D>);
static_assert(std::is_same_v<
              decltype(std::declval<const Point2D&>() + std::declval<const Vector2D&>()), Point2D>);
static_assert(!HasPlus<const Point2D&, const Point2D&>::value);
static_assert(!HasPlus<const Vector2D&, const Point2D&>::value);
static_assert(!HasMinus<const Point2D&, const Vector2D&>::value);
static_assert(!HasMinus<const Vector2D&, const Point2D&>::value);
static_assert(!HasPlusAssign<Point2D&, const Point2D&>::value);
static_assert(!HasMinusAssign<Point2D&, const Vector2D&>::value);
static_assert(!HasMinusAssign<Point2D&, const Point2D&>::value);

// Points are never scaled. `point * number` picks the overload in point2d.h whose body stops
// the compile with a static_assert message; an unevaluated check cannot see that body, so the
// compile_fail.point_times_* tests compile the call itself. The number on the left has no
// overload at all.
static_assert(!HasMultiply<double, const Point2D&>::value);
static_assert(!HasMultiplyAssign<Point2D&, double>::value);
static_assert(HasMultiply<const Point2D&, const Matrix3&>::value);
static_assert(HasMultiply<const Point2D&, Matrix3>::value);

// Vectors scale with the scalar on the right only; no division, no negation, no ordering.
static_assert(HasMultiply<const Vector2D&, double>::value);
static_assert(HasMultiply<const Vector2D&, int>::value);
static_assert(!HasMultiply<double, const Vector2D&>::value);
static_assert(!HasDivide<const Vector2D&, double>::value);
static_assert(!HasNegation<const Vector2D&>::value);
static_assert(!HasNegation<const Point2D&>::value);
static_assert(!HasLess<const Vector2D&, const Vector2D&>::value);
static_assert(!HasLess<const Point2D&, const Point2D&>::value);
static_assert(HasEqual<const Vector2D&, const Vector2D&>::value);
static_assert(HasEqual<const Point2D&, const Point2D&>::value);
static_assert(!HasEqual<const Point2D&, const Vector2D&>::value);

// The matrix applies from the right of a point or vector only; it has no equality and no
// in-place product by a matrix.
static_assert(
    std::is_same_v<decltype(std::declval<const Vector2D&>() * std::declval<const Matrix3&>()),
                   Vector2D>);
static_assert(std::is_same_v<
              decltype(std::declval<const Point2D&>() * std::declval<const Matrix3&>()), Point2D>);
static_assert(!HasMultiply<const Matrix3&, const Point2D&>::value);
static_assert(!HasMultiply<const Matrix3&, const Vector2D&>::value);
static_assert(!HasMultiplyAssign<Matrix3&, const Matrix3&>::value);
static_assert(HasMultiplyAssign<Matrix3&, double>::value);
static_assert(!HasEqual<const Matrix3&, const Matrix3&>::value);

} // namespace value_type_checks
