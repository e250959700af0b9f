// SPDX-License-Identifier: MIT
#pragma once

// The bulk kernels, one line each: X(name, parameters, arguments), the arguments being the
// parameters' names in order. bulk_kernels.h makes from it the dispatching declarations (or,
// where no vector unit is built, the forms that handle nothing), units.h each unit's
// declarations and dispatch.cpp the dispatchers. A new kernel is one line here and one body
// per unit.

#define NORVEX_MATH_BULK_KERNELS(X)                                                                \
    X(transformPoints, (const Affine& m, const Point2D* in, Point2D* out, std::size_t count),      \
      (m, in, out, count))                                                                         \
    X(pointDistances, (const Point2D* points, std::size_t count, const Point2D& q, double* out),   \
      (points, count, q, out))                                                                     \
    X(circleDistances,                                                                             \
      (const Point2D* points, std::size_t count, const Point2D& center, double radius,             \
       double* out),                                                                               \
      (points, count, center, radius, out))                                                        \
    X(lineDistances,                                                                               \
      (const Point2D* points, std::size_t count, double originX, double originY,                   \
       double directionX, double directionY, double* out),                                         \
      (points, count, originX, originY, directionX, directionY, out))                              \
    X(containsPoints, (const Edges& rect, const Point2D* points, std::size_t count, bool* out),    \
      (rect, points, count, out))                                                                  \
    X(intersectsRects, (const Edges& rect, const Rect2D* rects, std::size_t count, bool* out),     \
      (rect, rects, count, out))                                                                   \
    X(containsRects, (const Edges& rect, const Rect2D* rects, std::size_t count, bool* out),       \
      (rect, rects, count, out))                                                                   \
    X(segmentsIntersectCircle,                                                                     \
      (const Point2D* a, const Point2D* b, std::size_t count, const Point2D& c, double r,          \
       bool* out),                                                                                 \
      (a, b, count, c, r, out))

// A parenthesised list without its parentheses: `NORVEX_MATH_UNWRAP (a, b)` is `a, b`.
#define NORVEX_MATH_UNWRAP(...) __VA_ARGS__
