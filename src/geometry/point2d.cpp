// SPDX-License-Identifier: MIT
#include "point2d.h"

#include "detail/floating_point_guard.h"
#include "geometry_functions.h"

#include <ostream>

// Moves points by vectors coordinate by coordinate, compares them through doubleEQ with EPSILON,
// and prints them.
Vector2D Point2D::operator-(const Point2D& other) const
{
    return Vector2D{x - other.x, y - other.y};
}

Point2D Point2D::operator+(const Vector2D& v) const
{
    return Point2D{x + v.x, y + v.y};
}

Point2D& Point2D::operator+=(const Vector2D& v)
{
    x = x + v.x;
    y = y + v.y;
    return *this;
}

bool Point2D::operator==(const Point2D& other) const
{
    return doubleEQ(x, other.x, EPSILON) && doubleEQ(y, other.y, EPSILON);
}

// Defined as the negation of ==, so a point with a NaN coordinate is != itself.
bool Point2D::operator!=(const Point2D& other) const
{
    return !(*this == other);
}

std::ostream& operator<<(std::ostream& os, const Point2D& point)
{
    // Five separate insertions: a field width set by the caller pads "{ " only.
    os << "{ ";
    // Unlike the width, the stream's precision and number format persist, so both coordinates
    // follow them.
    os << point.x;
    os << " ; ";
    os << point.y;
    os << " }";
    return os;
}
