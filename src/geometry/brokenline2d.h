// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief BrokenLine2D, the polyline.

#include "norvex_math_export.h"
#include "point2d.h"

#include <vector>

struct Matrix3;
struct Vector2D;

/// Polyline: an ordered list of vertices owned by value (never shared). Not a curve. scale
/// and rotate work about the centre of the bounding box; no operation adds, removes or
/// reorders points.
class NORVEX_MATH_EXPORT BrokenLine2D {
public:
    /// Copies the vertices in order; any list, the empty one included.
    BrokenLine2D(const std::vector<Point2D>& points);
    /// A copy owns a vertex list of its own.
    BrokenLine2D(const BrokenLine2D& other);
    /// The source is left with no points.
    BrokenLine2D(BrokenLine2D&& other) noexcept;
    /// Replaces the vertices by a copy of the other's.
    BrokenLine2D& operator=(const BrokenLine2D& other);
    /// Takes the other's vertices, leaving it with none; moving onto itself changes nothing.
    BrokenLine2D& operator=(BrokenLine2D&& other) noexcept;
    /// Releases the vertex list.
    ~BrokenLine2D();

    /// A reference to the stored vertices: valid while the polyline lives, and it shows later
    /// changes.
    [[nodiscard]] const std::vector<Point2D>& getPoints() const;
    /// Centre of the bounding box (not the mean of the vertices); NaN coordinates are ignored,
    /// and an empty polyline's centre is (0, 0).
    [[nodiscard]] Point2D center() const;
    /// Every point displaced by v, through transform(Matrix3::translate(v)).
    void move(const Vector2D& v);
    /// Scales by sx along x and sy along y about center() taken on entry; each point goes through
    /// translate(-c), scale(sx, sy), translate(c) in turn, exactly as three whole passes would
    /// give.
    void scale(double sx, double sy);
    /// As scale, with rotate(angle): radians, counter-clockwise for a positive angle.
    void rotate(double angle);
    /// Every point replaced by point * m.
    void transform(const Matrix3& m);

private:
    std::vector<Point2D> points_;
};
