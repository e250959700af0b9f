// SPDX-License-Identifier: MIT
// Compiled by CTest, not by the build: each NORVEX_CASE must fail to compile, with the
// library's own message, because points are never scaled. Case 0 is the control: the same
// translation unit with a valid right operand, so a failure of the other cases cannot come
// from a wrong include path.
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>

#ifndef NORVEX_CASE
#error "define NORVEX_CASE"
#endif

Point2D scaled(const Point2D& p);

Point2D scaled(const Point2D& p)
{
#if NORVEX_CASE == 0
    return p * Matrix3(2.0);
#elif NORVEX_CASE == 1
    return p * 2.0;
#elif NORVEX_CASE == 2
    return p * 2;
#elif NORVEX_CASE == 3
    return p * 2.0f;
#elif NORVEX_CASE == 4
    return p * 2.0L;
#else
#error "unknown NORVEX_CASE"
#endif
}
