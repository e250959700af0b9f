// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief Rect2D, the axis-aligned rectangle, and its text form.

#include "norvex_math_export.h"
#include "point2d.h"

#include <iosfwd>

/// Axis-aligned rectangle; corners ordered at construction; top is the larger y, left the
/// smaller x. Degenerate rectangles (zero width or height) are valid. Never changes except by
/// assignment. A NaN coordinate in the first corner makes both values of that axis NaN; a NaN
/// only in the second corner collapses that axis onto the first corner's value.
class NORVEX_MATH_EXPORT Rect2D {
public:
    /// Any two opposite corners, in either order.
    Rect2D(const Point2D& first, const Point2D& second);

    /// Corners: top is the larger y, left the smaller x.
    ///@{
    [[nodiscard]] Point2D topLeft() const;
    [[nodiscard]] Point2D topRight() const;
    [[nodiscard]] Point2D bottomLeft() const;
    [[nodiscard]] Point2D bottomRight() const;
    ///@}
    /// ((left + right) / 2, (top + bottom) / 2), falling back to halves first only where the
    /// sum overflows (see "Numerical safeguards" in HACKING.md).
    [[nodiscard]] Point2D center() const;
    /// Edges: top and bottom are y values (top >= bottom), left and right x values.
    ///@{
    [[nodiscard]] double top() const;
    [[nodiscard]] double left() const;
    [[nodiscard]] double right() const;
    [[nodiscard]] double bottom() const;
    ///@}

    /// Strict overlap: rectangles that only share an edge or a corner do not intersect, and a
    /// zero-width rectangle does not intersect itself. Symmetric.
    [[nodiscard]] bool intersects(const Rect2D& other) const;
    /// Inclusive: shared edges count as inside. Any NaN compared gives false.
    [[nodiscard]] bool contains(const Rect2D& other) const;
    /// Inclusive: the border counts as inside; no tolerance.
    [[nodiscard]] bool contains(const Point2D& point) const;

    /// Both stored corners equal under the tolerant point equality.
    ///@{
    [[nodiscard]] bool operator==(const Rect2D& other) const;
    [[nodiscard]] bool operator!=(const Rect2D& other) const;
    ///@}

private:
    Point2D topLeft_;
    Point2D bottomRight_;
};

/// Writes "topLeft = { x ; y }; bottomRight = { x ; y }" and then std::endl, which flushes.
NORVEX_MATH_EXPORT std::ostream& operator<<(std::ostream& os, const Rect2D& rect);
