// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief The tolerance, the free measurements and tests, and the composite centre.

#include "norvex_math_export.h"

#include <cstddef>
#include <vector>

struct Point2D;
struct Vector2D;
class Line2D;
class Circle2D;
class Rect2D;

/// sin, cos, atan2 and hypot wherever the library uses them (here, in Matrix3::rotate, in
/// Circle2D and in Vector2D::length) are the library's own, correctly rounded (round to
/// nearest) for every double, computed with + - * / and sqrt alone: the same bits on every
/// platform, whichever C library it has (see "Numerical safeguards" in HACKING.md).

/// The library's one tolerance: absolute (never scaled by the operands), compared strictly.
constexpr double EPSILON = 1e-9;

/// |b - a| < eps, strictly: false for a difference of exactly eps, for any NaN, for equal
/// infinities, and for eps = 0 even when a == b.
[[nodiscard]] NORVEX_MATH_EXPORT bool doubleEQ(double a, double b, double eps = EPSILON);

/// degrees * 0.017453292519943295 (the double nearest pi/180), rounded once.
[[nodiscard]] NORVEX_MATH_EXPORT double degreesToRadians(double degrees);

/// Same answer as rect.contains(point): inclusive, no tolerance, false for any NaN.
[[nodiscard]] NORVEX_MATH_EXPORT bool pointInBox(const Point2D& point, const Rect2D& rect);

/// atan2(b.y, b.x) - atan2(a.y, a.x) (the library's correctly rounded atan2) in radians, in [-2pi,
/// 2pi] and deliberately not reduced: from (-1, 1) to (-1, -1) it is -3pi/2. A zero vector has
/// angle 0.
[[nodiscard]] NORVEX_MATH_EXPORT double calculateAngle(const Vector2D& a, const Vector2D& b);

/// hypot of the coordinate differences (the library's correctly rounded hypot): no overflow or
/// underflow of the squares.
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
/// |cross| / length compared strictly with r. A segment of zero length is the point a; one of
/// non-zero length stays a segment however short (why the ends and the zero length are
/// decided apart: "Numerical safeguards" in HACKING.md). Right at every magnitude: with finite a, b
/// and c, where a square, product or sum of these steps would overflow, or a product or the
/// line's distance fall below the normal range, the same steps are taken on values scaled
/// exactly by powers of two; everywhere else the plain double steps decide, to the bit.
/// So with finite a, b and c a negative r gives false. A NaN in a, b or c gives false for
/// every finite r, while a NaN r (or, with an infinite coordinate, a line distance that comes
/// out NaN) answers true where the foot of the perpendicular lies on the segment.
[[nodiscard]] NORVEX_MATH_EXPORT bool segmentIntersectsCircle(const Point2D& a, const Point2D& b,
                                                              const Point2D& c, double r);

/// Area-weighted centre of the rectangles (overlaps counted once per rectangle), summed in
/// vector order. Throws std::invalid_argument("Empty Vector") when the total area is 0 under
/// doubleEQ with EPSILON, an empty vector included. With finite corners, where an area, a
/// product or a sum overflows, the same sums are taken again on values scaled exactly by
/// powers of two, so the centre comes out finite (a zero height times a width beyond the
/// largest double is then no area, and a total of such areas alone is refused the same way);
/// every other result keeps the plain bits. NaN or infinite input is not refused.
[[nodiscard]] NORVEX_MATH_EXPORT Point2D calculateCompositeCenter(const std::vector<Rect2D>& rects);

struct Matrix3;

/// @name Bulk forms
/// The single calls above over contiguous arrays of `count` elements, one exported call for
/// the whole array: element by element the same bits as the single call on the same arguments.
/// A count of 0 does nothing and accepts null pointers. An output array must not overlap any
/// input, except that transformPoints may work exactly in place (in == out). A line or circle
/// is read through its getPoint once per bulk call (none when count is 0), with the calls a
/// single call makes, in its order, so a host's subclass is honoured.
///@{

/// out[i] = in[i] * m for each i < count; in == out is allowed.
NORVEX_MATH_EXPORT void transformPoints(const Matrix3& m, const Point2D* in, Point2D* out,
                                        std::size_t count);
/// points[i] = points[i] * m for each i < count, in place.
NORVEX_MATH_EXPORT void transformPoints(const Matrix3& m, Point2D* points, std::size_t count);
/// out[i] = distance(points[i], q).
NORVEX_MATH_EXPORT void distances(const Point2D* points, std::size_t count, const Point2D& q,
                                  double* out);
/// out[i] = distance(points[i], line), the line read once.
NORVEX_MATH_EXPORT void distances(const Point2D* points, std::size_t count, const Line2D& line,
                                  double* out);
/// out[i] = distance(points[i], circle), the circle read once.
NORVEX_MATH_EXPORT void distances(const Point2D* points, std::size_t count, const Circle2D& circle,
                                  double* out);
/// out[i] = rect.contains(points[i]), which is pointInBox(points[i], rect).
NORVEX_MATH_EXPORT void containsPoints(const Rect2D& rect, const Point2D* points, std::size_t count,
                                       bool* out);
/// out[i] = rect.intersects(others[i]).
NORVEX_MATH_EXPORT void intersectsRects(const Rect2D& rect, const Rect2D* others, std::size_t count,
                                        bool* out);
/// out[i] = rect.contains(others[i]): whether each of the others lies within rect.
NORVEX_MATH_EXPORT void containsRects(const Rect2D& rect, const Rect2D* others, std::size_t count,
                                      bool* out);
/// out[i] = segmentIntersectsCircle(a[i], b[i], c, r).
NORVEX_MATH_EXPORT void segmentsIntersectCircle(const Point2D* a, const Point2D* b,
                                                std::size_t count, const Point2D& c, double r,
                                                bool* out);
///@}
