// SPDX-License-Identifier: MIT
#include "rect2d.h"

#include "detail/midpoint.h"

#include <algorithm>
#include <ostream>

// std::min and std::max with the first corner's value as first argument: they return the
// second value only on a strict comparison, so ties (+0 against -0) and NaN keep the first.
Rect2D::Rect2D(const Point2D& first, const Point2D& second)
    : topLeft_{std::min(first.x, second.x), std::max(first.y, second.y)},
      bottomRight_{std::max(first.x, second.x), std::min(first.y, second.y)}
{
}

Point2D Rect2D::topLeft() const
{
    return topLeft_;
}

Point2D Rect2D::topRight() const
{
    return Point2D{bottomRight_.x, topLeft_.y};
}

Point2D Rect2D::bottomLeft() const
{
    return Point2D{topLeft_.x, bottomRight_.y};
}

Point2D Rect2D::bottomRight() const
{
    return bottomRight_;
}

Point2D Rect2D::center() const
{
    return Point2D{norvex_detail::midpoint(topLeft_.x, bottomRight_.x),
                   norvex_detail::midpoint(topLeft_.y, bottomRight_.y)};
}

double Rect2D::top() const
{
    return topLeft_.y;
}

double Rect2D::left() const
{
    return topLeft_.x;
}

double Rect2D::right() const
{
    return bottomRight_.x;
}

double Rect2D::bottom() const
{
    return bottomRight_.y;
}

bool Rect2D::intersects(const Rect2D& other) const
{
    // Greater-or-equal separations: touching is not overlapping. A NaN never separates. The
    // tests (left is topLeft_.x, right bottomRight_.x, top topLeft_.y, bottom bottomRight_.y)
    // are combined with | and & rather than || and &&, here and in contains: the same answer
    // for every input, NaN included, and no branch for random rectangles to mispredict.
    const bool separated =
        (other.topLeft_.x >= bottomRight_.x) | (topLeft_.x >= other.bottomRight_.x) |
        (bottomRight_.y >= other.topLeft_.y) | (other.bottomRight_.y >= topLeft_.y);
    return !separated;
}

bool Rect2D::contains(const Rect2D& other) const
{
    return (other.topLeft_.x >= topLeft_.x) & (topLeft_.y >= other.topLeft_.y) &
           (bottomRight_.x >= other.bottomRight_.x) & (other.bottomRight_.y >= bottomRight_.y);
}

bool Rect2D::contains(const Point2D& point) const
{
    return (point.x >= topLeft_.x) & (topLeft_.y >= point.y) & (bottomRight_.x >= point.x) &
           (point.y >= bottomRight_.y);
}

bool Rect2D::operator==(const Rect2D& other) const
{
    return topLeft_ == other.topLeft_ && bottomRight_ == other.bottomRight_;
}

bool Rect2D::operator!=(const Rect2D& other) const
{
    return !(*this == other);
}

std::ostream& operator<<(std::ostream& os, const Rect2D& rect)
{
    const Point2D topLeft = rect.topLeft();
    const Point2D bottomRight = rect.bottomRight();
    os << "topLeft = ";
    os << topLeft;
    os << "; bottomRight = ";
    os << bottomRight;
    os << std::endl;
    return os;
}
