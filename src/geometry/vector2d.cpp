// SPDX-License-Identifier: MIT
#include "vector2d.h"

#include "detail/floating_point_guard.h"
#include "elementary/correctly_rounded.h"
#include "geometry_functions.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

double Vector2D::length() const
{
    const double sumOfSquares = x * x + y * y;
    const double plain = std::sqrt(sumOfSquares);
    // The plain form is exact to the last bit wherever the squares neither overflow nor drop
    // below the normal range; only there does the scaled form take over.
    const bool overflowed = std::isinf(plain) && std::isfinite(x) && std::isfinite(y);
    const bool underflowed = sumOfSquares < DBL_MIN && (x != 0 || y != 0);
    if (overflowed || underflowed) {
        return norvex_elementary::hypot(x, y);
    }
    return plain;
}

Vector2D Vector2D::normalized() const
{
    const double len = length();
    if (len < EPSILON) {
        throw std::invalid_argument("Cannot normalize a zero vector");
    }
    if (std::isinf(len) && std::isfinite(x) && std::isfinite(y)) {
        // Finite, but longer than the largest double: dividing by an infinite length would
        // give (0, 0), a zero "unit" vector that a line would then refuse on its next
        // transform. Halving is exact at this size and brings the length back in range.
        return Vector2D{x / 2, y / 2}.normalized();
    }
    // Divided, not multiplied by the reciprocal: that would round twice.
    return Vector2D{x / len, y / len};
}

double Vector2D::pseudoCrossProduct(const Vector2D& other) const
{
    return x * other.y - y * other.x;
}

double Vector2D::dotProduct(const Vector2D& other) const
{
    return x * other.x + y * other.y;
}

Vector2D Vector2D::operator+(const Vector2D& other) const
{
    return Vector2D{x + other.x, y + other.y};
}

Vector2D& Vector2D::operator+=(const Vector2D& other)
{
    x = x + other.x;
    y = y + other.y;
    return *this;
}

Vector2D Vector2D::operator-(const Vector2D& other) const
{
    return Vector2D{x - other.x, y - other.y};
}

Vector2D& Vector2D::operator-=(const Vector2D& other)
{
    x = x - other.x;
    y = y - other.y;
    return *this;
}

Vector2D Vector2D::operator*(double s) const
{
    return Vector2D{x * s, y * s};
}

Vector2D& Vector2D::operator*=(double s)
{
    x = x * s;
    y = y * s;
    return *this;
}

bool Vector2D::operator==(const Vector2D& other) const
{
    return doubleEQ(x, other.x, EPSILON) && doubleEQ(y, other.y, EPSILON);
}

bool Vector2D::operator!=(const Vector2D& other) const
{
    return !(*this == other);
}
