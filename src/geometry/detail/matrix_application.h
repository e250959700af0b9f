// SPDX-License-Identifier: MIT
#pragma once

#include "detail/floating_point_guard.h"
#include "matrix3.h"
#include "point2d.h"
#include "vector2d.h"

namespace norvex_detail {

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
