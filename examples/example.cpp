// A host program: links libNorvex_Math.so and prints a few results.
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include <iostream>

int main()
{
    const Point2D p{1, 2};
    const Vector2D v{3, 4};
    std::cout << "p + v            = " << (p + v) << '\n';
    std::cout << "|v|              = " << v.length() << '\n';
    std::cout << "rotate(90 deg) p = " << p * Matrix3::rotate(degreesToRadians(90)) << '\n';
    return 0;
}
