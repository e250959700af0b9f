// SPDX-License-Identifier: MIT
#include "call_forms.h"

namespace bare {

// Gives the inline forms out-of-line definitions, one call deep. Each function passes its
// arguments on unchanged to the function of the same name with the suffix Inline and returns its
// result, so both forms run the same arithmetic and a timing difference between them comes from
// the call itself.
Point plus(const Point& p, const Vector& v)
{
    return plusInline(p, v);
}

Vector normalized(const Vector& v)
{
    return normalizedInline(v);
}

Point apply(const Point& p, const Matrix& m)
{
    return applyInline(p, m);
}

Matrix product(const Matrix& a, const Matrix& b)
{
    return productInline(a, b);
}

Matrix rotation(double angle)
{
    return rotationInline(angle);
}

Matrix rotationOnSincos(double angle)
{
    return rotationOnSincosInline(angle);
}

double lineDistance(const Point& p, const Point& origin, const Vector& direction)
{
    return lineDistanceInline(p, origin, direction);
}

bool rectIntersects(const Rect& a, const Rect& b)
{
    return rectIntersectsInline(a, b);
}

bool rectContains(const Rect& a, const Rect& b)
{
    return rectContainsInline(a, b);
}

bool segmentCircle(const Point& a, const Point& b, const Point& c, double r)
{
    return segmentCircleInline(a, b, c, r);
}

} // namespace bare
