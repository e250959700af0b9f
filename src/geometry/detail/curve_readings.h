// SPDX-License-Identifier: MIT
#pragma once

// What the distance to a line or a circle reads of the curve, and the distance from that
// reading: apart, so that a bulk form reads the curve once and then runs the single call's
// own per-point step. Private to the library.

#include "elementary/correctly_rounded.h"
#include "geometry_functions.h"
#include "icurve2d.h"
#include "point2d.h"
#include "vector2d.h"

#include <cmath>

namespace norvex_detail {

// A curve read through its virtual getPoint, which a host's subclass may override. The
// readings below take any reader of points, so that the kernels' direct reading of a plain
// Line2D or Circle2D (shortcuts/curve_reading.h) runs the same steps.
struct VirtualPoint {
    const ICurve2D& curve;
    Point2D operator()(double t) const
    {
        return curve.getPoint(t);
    }
};

struct LineReading {
    Vector2D direction;
    Point2D origin;
};

template <class GetPoint>
LineReading readLine(GetPoint getPoint)
{
    // No division by the direction's length: a line's parameter is arc length, so
    // getPoint(1) - getPoint(0) is already its unit direction. The calls are sequenced, 1, 0
    // and 0 again, as the steps are written: the operands of an overloaded operator are not,
    // and a host's getPoint sees the same order whichever compiler built the library.
    const Point2D at1 = getPoint(1);
    const Point2D at0 = getPoint(0);
    const Vector2D directionLine = at1 - at0;
    return LineReading{directionLine, getPoint(0)};
}

inline double lineDistanceFrom(const Point2D& p, const LineReading& line)
{
    const Vector2D pointVector = p - line.origin;
    return std::fabs(pointVector.pseudoCrossProduct(line.direction));
}

// distance(p, q) without its reading of each coordinate on its own (shortcuts/point_reading.h):
// for a centre computed here and kept in a register, and for arrays, whose points a host has
// written before the call. The same bits.
inline double distanceAtRest(const Point2D& p, const Point2D& q)
{
    return norvex_elementary::hypot(p.x - q.x, p.y - q.y);
}

struct CircleReading {
    Point2D center;
    double radius;
};

template <class GetPoint>
CircleReading readCircle(GetPoint getPoint)
{
    const Point2D leftPoint = getPoint(0);
    const Point2D rightPoint = getPoint(3.141592653589793);
    // (a + b) / 2, not the midpoint rule: these results are fixed to the bit, overflow included.
    const Point2D center{(rightPoint.x + leftPoint.x) / 2, (rightPoint.y + leftPoint.y) / 2};
    return CircleReading{center, (leftPoint - center).length()};
}

inline double circleDistanceFrom(const Point2D& p, const CircleReading& circle)
{
    return std::fabs(distanceAtRest(p, circle.center) - circle.radius);
}

} // namespace norvex_detail
