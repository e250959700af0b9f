// SPDX-License-Identifier: MIT
// Compiled by CTest, not by the build: each NORVEX_CASE must fail to compile because one number
// never turns into a Matrix3 unseen (it would scale x alone). Case 0 is the control: the same
// translation unit with the forms that keep their meaning, so a failure of the other cases
// cannot come from a wrong include path.
#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/matrix3.h>

#ifndef NORVEX_CASE
#error "define NORVEX_CASE"
#endif

Matrix3 asMatrix(const Matrix3& m);
void transformed(BrokenLine2D& polyline);

Matrix3 asMatrix(const Matrix3& m)
{
    return m;
}

void transformed(BrokenLine2D& polyline)
{
#if NORVEX_CASE == 0
    polyline.transform(Matrix3(2.0));
    polyline.transform(Matrix3{2.0});
    polyline.transform(Matrix3());
    polyline.transform(Matrix3{});
    polyline.transform({2.0, 0.0});
    const Matrix3 m = {1, 2, 3};
    (void)asMatrix(m);
#elif NORVEX_CASE == 1
    polyline.transform(2.0);
#elif NORVEX_CASE == 2
    const Matrix3 m = 3;
    (void)asMatrix(m);
#elif NORVEX_CASE == 3
    (void)asMatrix(2.0f);
#elif NORVEX_CASE == 4
    const Matrix3 m = {2.0};
    (void)asMatrix(m);
#elif NORVEX_CASE == 5
    polyline.transform({2.0});
#else
#error "unknown NORVEX_CASE"
#endif
}
