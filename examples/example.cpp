// SPDX-License-Identifier: MIT
// A host program: links libNorvex_Math.so and prints a few results.
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>
#include <Norvex_Math/vector2d.h>

#include <iomanip>
#include <iostream>
#include <memory>
#include <vector>

int main()
{
    const Point2D p{1, 2};
    const Vector2D v{3, 4};
    std::cout << "p + v            = " << (p + v) << '\n';
    std::cout << "|v|              = " << v.length() << '\n';
    std::cout << "rotate(90 deg) p = " << p * Matrix3::rotate(degreesToRadians(90)) << '\n';

    // Rectangles: each one weighs by its area in the composite centre.
    const std::vector<Rect2D> rooms = {Rect2D(Point2D{0, 0}, Point2D{2, 2}),
                                       Rect2D(Point2D{3, 1}, Point2D{2, 0})};
    std::cout << "composite centre = " << calculateCompositeCenter(rooms) << '\n';
    std::cout << "point            = " << Point2D{1.5, -2} << '\n';
    // The rectangle's text form ends its own line.
    std::cout << "first room       : " << rooms.front();

    // A bounded curve shares the host's line: rotating it turns that line, and sampling it
    // clamps the parameter into [0, 2].
    const auto line = std::make_shared<Line2D>(Point2D{1, 1}, Vector2D{1, 0});
    BoundedCurve2D segment(line, 0, 2);
    segment.rotate(degreesToRadians(90));
    for (const double t : {-1.0, 1.0, 3.0}) {
        std::cout << "segment(" << std::setw(2) << t << ")      = " << segment.getPoint(t) << '\n';
    }
    std::cout << "distance to line = " << distance(Point2D{4, 2}, *line) << '\n';

    // A host with many points asks about all of them in one call: here, which lie in the
    // first room (its edges count as inside).
    const std::vector<Point2D> clicks = {{0.5, 0.5}, {2, 1}, {2.5, 0.5}, {-1, 1}, {1, 2}};
    const std::unique_ptr<bool[]> inside(new bool[clicks.size()]);
    containsPoints(rooms.front(), clicks.data(), clicks.size(), inside.get());
    std::cout << "in first room    =";
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        std::cout << ' ' << (inside[i] ? "yes" : "no");
    }
    std::cout << '\n';
    return 0;
}
