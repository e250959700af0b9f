#include "call_forms.h"

namespace bare {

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

} // namespace bare
