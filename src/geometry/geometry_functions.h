#pragma once

/// @file
/// @brief The tolerance, the free measurements and tests, and the composite centre.

#include "norvex_math_export.h"

#include <vector>

struct Point2D;
struct Vector2D;
class Line2D;
class Circle2D;
class Rect2D;

/// The library's one tolerance: absolute (never scaled by the operands), compared strictly.
constexpr double EPSILON = 1e-9;

/// |b - a| < eps, strictly: false for a difference of exactly eps, for any NaN, for equal
/// infinities, and for eps = 0 even when a == b.
[[nodiscard]] NORVEX_MATH_EXPORT bool doubleEQ(double a, double b, double eps = EPSILON);

/// degrees * 0.017453292519943295 (the double nearest pi/180), rounded once.
[[nodiscard]] NORVEX_MATH_EXPORT double degreesToRadians(double degrees);

/// Same answer as rect.contains(point): inclusive, no tolerance, false for any NaN.
[[nodiscard]] NORVEX_MATH_EXPORT bool pointInBox(const Point2D& point, const Rect2D& rect);

/// atan2(b.y, b.x) - atan2(a.y, a.x) in radians, in [-2pi, 2pi] and deliberately not reduced:
/// from (-1, 1) to (-1, -1) it is -3pi/2. A zero vector has angle 0.
[[nodiscard]] NORVEX_MATH_EXPORT double calculateAngle(const Vector2D& a, const Vector2D& b);

/// hypot of the coordinate differences: no overflow or underflow of the squares.
[[nodiscard]] NORVEX_MATH_EXPORT double distance(const Point2D& p, const Point2D& q);
/// Perpendicular distance to the infinite line, read through line.getPoint(0) and getPoint(1)
/// only (a subclass's getPoint is honoured); relies on t being arc length.
[[nodiscard]] NORVEX_MATH_EXPORT double distance(const Point2D& p, const Line2D& line);
/// Distance to the circumference (0 on it, positive inside and outside), read through
/// circle.getPoint(0) and getPoint(pi) only; a negative radius measures as its absolute value.
[[nodiscard]] NORVEX_MATH_EXPORT double distance(const Point2D& p, const Circle2D& circle);

/// Whether the segment a-b comes within r of c: whether the point of the segment nearest to c
/// lies at a distance of at most r (inclusive, so touching counts). Beyond an end, that end's
/// distance decides; with the foot of the perpendicular on the segment, the line's distance
/// |cross| / length compared strictly with r. A segment of zero length is the point a.
/// A negative r gives false while the arithmetic stays finite; a NaN in a, b or c gives false
/// for every finite r, while a NaN r (or a line distance that overflows to NaN) answers true
/// where the foot of the perpendicular lies on the segment.
[[nodiscard]] NORVEX_MATH_EXPORT bool segmentIntersectsCircle(const Point2D& a, const Point2D& b,
                                                              const Point2D& c, double r);

/// Area-weighted centre of the rectangles (overlaps counted once per rectangle), summed in
/// vector order. Throws std::invalid_argument("Empty Vector") when the total area is 0 under
/// doubleEQ with EPSILON, an empty vector included. NaN or infinite input is not refused.
[[nodiscard]] NORVEX_MATH_EXPORT Point2D calculateCompositeCenter(const std::vector<Rect2D>& rects);
