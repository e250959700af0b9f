#pragma once

// The arithmetic of five single operations, on plain structs of doubles. bare_calls.cpp
// compiles them into a small shared library of plain exported functions (the cost of a bare
// call across a library boundary); call_bench.cpp also uses them inline.

#include <cfloat>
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

inline Vector normalizedInline(const Vector& v)
{
    const double sumOfSquares = v.x * v.x + v.y * v.y;
    double len = std::sqrt(sumOfSquares);
    const bool overflowed = std::isinf(len) && std::isfinite(v.x) && std::isfinite(v.y);
    const bool underflowed = sumOfSquares < DBL_MIN && (v.x != 0 || v.y != 0);
    if (overflowed || underflowed) {
        len = std::hypot(v.x, v.y);
    }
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
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Matrix{c, -s, 0, s, c, 0, 0, 0, 1};
}

// The same bodies, compiled out of line into the bare shared library.
Point plus(const Point& p, const Vector& v);
Vector normalized(const Vector& v);
Point apply(const Point& p, const Matrix& m);
Matrix product(const Matrix& a, const Matrix& b);
Matrix rotation(double angle);

} // namespace bare
