// SPDX-License-Identifier: MIT
#include <Norvex_Math/norvex_math.h>

#include <iostream>

int main()
{
    const Point2D p{1, 0};
    const Matrix3 a = Matrix3::translate(Vector2D{10, 0});
    const Matrix3 b = Matrix3::rotate(degreesToRadians(90));
    // The move applies first, giving (11, 0), which then turns to about (0, 11).
    std::cout << "p * a * b:   " << p * a * b << '\n';
    std::cout << "p * (a * b): " << p * (a * b) << '\n';
    // Here the turn comes first: about (0, 1), then moved to (10, 1).
    std::cout << "p * (b * a): " << p * (b * a) << '\n';
}
