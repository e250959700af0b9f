// SPDX-License-Identifier: MIT
#pragma once

// The arithmetic of five single operations, on plain structs of doubles. bare_calls.cpp
// compiles them into a small shared library of plain exported functions (the cost of a bare
// call across a library boundary); call_bench.cpp also uses them inline.

#include "elementary/correctly_rounded.h"

#include <cmath>
#include <stdexcept>

namespace bare {

struct Point {
    double x;
    double y;
};

struct Vector {
    double x;
    double y;
};

// Nine doubles row by row, as Matrix3 lays them out.
struct Matrix {
    double m00, m01, m02;
    double m10, m11, m12;
    double m20, m21, m22;
};

inline Point plusInline(const Point& p, const Vector& v)
{
    return Point{p.x + v.x, p.y + v.y};
}

// The plain formula, v / sqrt(x * x + y * y) with the refusal of a short vector: the same bits
// as the library's wherever the squares stay in the normal range, as they do on the
// benchmarks' data (the library's fallbacks for the others cost a few tests of the result).
inline Vector normalizedInline(const Vector& v)
{
    const double len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len < 1e-9) {
        throw std::invalid_argument("Cannot normalize a zero vector");
    }
    return Vector{v.x / len, v.y / len};
}

inline Point applyInline(const Point& p, const Matrix& m)
{
    return Point{m.m00 * p.x + m.m01 * p.y + m.m02, m.m10 * p.x + m.m11 * p.y + m.m12};
}

inline Matrix productInline(const Matrix& a, const Matrix& b)
{
    return Matrix{a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20,
                  a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21,
                  a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22,
                  a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20,
                  a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21,
                  a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22,
                  a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20,
                  a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21,
                  a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22};
}

inline Matrix rotationInline(double angle)
{
    const double c = norvex_elementary::cos(angle);
    const double s = norvex_elementary::sin(angle);
    return Matrix{c, -s, 0, s, c, 0, 0, 0, 1};
}

// Matrix3::rotate as it would be built on the C library's sincos (not correctly rounded).
inline Matrix rotationOnSincosInline(double angle)
{
    double s;
    double c;
#ifdef __GLIBC__
    ::sincos(angle, &s, &c);
#else
    s = std::sin(angle);
    c = std::cos(angle);
#endif
    return Matrix{c, -s, 0, s, c, 0, 0, 0, 1};
}

// Axis-aligned box, corners ordered as Rect2D orders them.
struct Rect {
    Point topLeft;
    Point bottomRight;
};

// Per-item bodies of the N-item workloads, for the cost of one bare call per item.
inline double lineDistanceInline(const Point& p, const Point& origin, const Vector& direction)
{
    return std::fabs((p.x - origin.x) * direction.y - (p.y - origin.y) * direction.x);
}

inline bool rectIntersectsInline(const Rect& a, const Rect& b)
{
    const bool separated = (b.topLeft.x >= a.bottomRight.x) | (a.topLeft.x >= b.bottomRight.x) |
                           (a.bottomRight.y >= b.topLeft.y) | (b.bottomRight.y >= a.topLeft.y);
    return !separated;
}

inline bool rectContainsInline(const Rect& a, const Rect& b)
{
    return (b.topLeft.x >= a.topLeft.x) & (a.topLeft.y >= b.topLeft.y) &
           (a.bottomRight.x >= b.bottomRight.x) & (b.bottomRight.y >= a.bottomRight.y);
}

// The documented steps with an early exit at every decision, for any {x, y} point type.
template <class P>
inline bool segmentCircleInline(const P& a, const P& b, const P& c, double r)
{
    const double sx = b.x - a.x;
    const double sy = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double squaredLength = sx * sx + sy * sy;
    if (squaredLength == 0) {
        return norvex_elementary::hypot(a.x - c.x, a.y - c.y) <= r;
    }
    const double projection = cx * sx + cy * sy;
    if (projection < 0) {
        return norvex_elementary::hypot(a.x - c.x, a.y - c.y) <= r;
    }
    if (projection > squaredLength) {
        return norvex_elementary::hypot(b.x - c.x, b.y - c.y) <= r;
    }
    const double d = std::fabs(sx * cy - sy * cx) / std::sqrt(squaredLength);
    if (d > r) {
        return false;
    }
    return projection >= 0 && projection <= squaredLength;
}

// The same bodies, compiled out of line into the bare shared library.
Point plus(const Point& p, const Vector& v);
Vector normalized(const Vector& v);
Point apply(const Point& p, const Matrix& m);
Matrix product(const Matrix& a, const Matrix& b);
Matrix rotation(double angle);
Matrix rotationOnSincos(double angle);
double lineDistance(const Point& p, const Point& origin, const Vector& direction);
bool rectIntersects(const Rect& a, const Rect& b);
bool rectContains(const Rect& a, const Rect& b);
bool segmentCircle(const Point& a, const Point& b, const Point& c, double r);

} // namespace bare
