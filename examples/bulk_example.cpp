// SPDX-License-Identifier: MIT
#include <Norvex_Math/norvex_math.h>

#include <cstddef>
#include <iostream>
#include <memory>
#include <vector>

int main()
{
    const std::vector<Point2D> points{{0, 0}, {1, 2}, {3, 1}, {-2, 4}};
    const std::size_t n = points.size();

    // Points: moved into another array, or in place.
    std::vector<Point2D> moved(n);
    transformPoints(Matrix3::translate(Vector2D{1, 0}), points.data(), moved.data(), n);
    transformPoints(Matrix3::rotate(degreesToRadians(90)), moved.data(), n);
    std::cout << "turned:     " << moved[1] << '\n';

    // Distances to a point, a line and a circle.
    std::vector<double> d(n);
    distances(points.data(), n, Point2D{0, 0}, d.data());
    std::cout << "to origin:  " << d[2] << '\n';
    distances(points.data(), n, Line2D(Point2D{0, 0}, Vector2D{1, 0}), d.data());
    std::cout << "to x axis:  " << d[3] << '\n';
    distances(points.data(), n, Circle2D(Point2D{0, 0}, 1), d.data());
    std::cout << "to circle:  " << d[1] << '\n';

    // Yes-or-no answers go into an array of bool: std::vector<bool> has none to point at.
    const auto inside = std::make_unique<bool[]>(n);
    const Rect2D room(Point2D{-1, 3}, Point2D{3, -1});
    containsPoints(room, points.data(), n, inside.get());
    std::cout << "in room:    " << inside[0] << inside[1] << inside[2] << inside[3] << '\n';

    const std::vector<Rect2D> others{Rect2D(Point2D{2, 2}, Point2D{5, 5}),
                                     Rect2D(Point2D{0, 0}, Point2D{1, 1}),
                                     Rect2D(Point2D{7, 7}, Point2D{9, 9})};
    const auto answers = std::make_unique<bool[]>(others.size());
    intersectsRects(room, others.data(), others.size(), answers.get());
    std::cout << "overlap:    " << answers[0] << answers[1] << answers[2] << '\n';
    containsRects(room, others.data(), others.size(), answers.get());
    std::cout << "hold:       " << answers[0] << answers[1] << answers[2] << '\n';

    // Segments from points[i] to ends[i] against one circle.
    const std::vector<Point2D> ends{{0, 1}, {1, -2}, {3, 5}, {2, 4}};
    segmentsIntersectCircle(points.data(), ends.data(), n, Point2D{2, 0}, 1, inside.get());
    std::cout << "cross disc: " << inside[0] << inside[1] << inside[2] << inside[3] << '\n';
}
