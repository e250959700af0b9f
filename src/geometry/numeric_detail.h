#pragma once

// Private to the library's sources: never installed, never included by a public header.

#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error                                                                                             \
    "Norvex_Math must not be compiled with -ffast-math or -ffinite-math-only: its results are defined bit for bit, NaN and infinities included"
#endif

#include "matrix3.h"
#include "point2d.h"
#include "vector2d.h"

#include <cmath>

namespace norvex_detail {

// (a + b) / 2, the sum formed first. Only where that sum overflows although both bounds are
// finite does the midpoint fall back to a / 2 + b / 2, so every result the plain form gets
// right keeps its exact bits.
inline double midpoint(double a, double b)
{
    const double mid = (a + b) / 2;
    if (std::isinf(mid) && std::isfinite(a) && std::isfinite(b)) {
        return a / 2 + b / 2;
    }
    return mid;
}

// The bodies of `point * m` and `vector * m`, visible to the library's own loops so that a
// polyline pass inlines them instead of calling the exported operator for every point.
inline Point2D applyToPoint(const Matrix3& m, const Point2D& p)
{
    return Point2D{m.m00 * p.x + m.m01 * p.y + m.m02, m.m10 * p.x + m.m11 * p.y + m.m12};
}

inline Vector2D applyToVector(const Matrix3& m, const Vector2D& v)
{
    return Vector2D{m.m00 * v.x + m.m01 * v.y, m.m10 * v.x + m.m11 * v.y};
}

} // namespace norvex_detail
