// SPDX-License-Identifier: MIT
#include <Norvex_Math/norvex_math.h>

#include <iostream>
#include <vector>

int main()
{
    const Point2D p{1, 2};
    std::cout << "turned:   " << p * Matrix3::rotate(degreesToRadians(90)) << '\n';

    const Line2D diagonal(Point2D{0, 0}, Vector2D{1, 1});
    // The perpendicular's foot is (0.5, 0.5), so the distance is about 0.707.
    std::cout << "distance: " << distance(Point2D{1, 0}, diagonal) << '\n';

    const std::vector<Rect2D> rooms{Rect2D(Point2D{0, 2}, Point2D{2, 0}),
                                    Rect2D(Point2D{2, 1}, Point2D{6, 0})};
    // Both areas are 4, so the centres (1, 1) and (4, 0.5) weigh equally, giving (2.5, 0.75).
    std::cout << "centre:   " << calculateCompositeCenter(rooms) << '\n';
}
