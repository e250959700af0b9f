// SPDX-License-Identifier: MIT
// A host program that uses every public header and checks what it gets back.
#include <Norvex_Math/boundedcurve2d.h>
#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/icurve2d.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>
#include <Norvex_Math/vector2d.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

// The host's own curve: start + t * velocity, where t is time rather than arc length.
class Track : public ICurve2D {
public:
    Track(const Point2D& start, const Vector2D& velocity) : start_(start), velocity_(velocity) {}

    Point2D getPoint(double t) const override
    {
        return start_ + velocity_ * t;
    }
    void move(const Vector2D& v) override
    {
        start_ += v;
    }
    // Scaling and rotating about the start leave the start where it is.
    void scale(double sx, double sy) override
    {
        velocity_ = velocity_ * Matrix3::scale(sx, sy);
    }
    void rotate(double angle) override
    {
        velocity_ = velocity_ * Matrix3::rotate(angle);
    }
    void transform(const Matrix3& m) override
    {
        start_ = start_ * m;
        velocity_ = velocity_ * m;
    }

private:
    Point2D start_;
    Vector2D velocity_;
};

int main()
{
    int failures = 0;
    const auto check = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::cerr << "unexpected result: " << what << '\n';
            ++failures;
        }
    };

    // Points, vectors and matrices; == on points and vectors is tolerant (EPSILON = 1e-9).
    const Point2D p{1, 2};
    const Point2D turned = p * Matrix3::rotate(degreesToRadians(90));
    std::cout << "p turned by 90 degrees: " << turned << '\n'; // { -2 ; 1 }
    check(turned == Point2D{-2, 1}, "rotated point");
    check(Vector2D{3, 4}.length() == 5, "vector length");

    // Curves of the library, and distances to them.
    const Line2D diagonal(Point2D{0, 0}, Vector2D{1, 1});
    check(doubleEQ(distance(Point2D{1, 0}, diagonal), std::sqrt(0.5)), "distance to a line");
    Circle2D circle(Point2D{0, 0}, 2);
    circle.move(Vector2D{1, 1});
    check(doubleEQ(distance(Point2D{1, 1}, circle), 2), "distance to a circle");

    // The host's curve restricted to t in [0, 1]: getPoint clamps t, and rotating the bounded
    // curve rotates the shared track.
    BoundedCurve2D leg(std::make_shared<Track>(Point2D{0, 0}, Vector2D{2, 1}), 0, 1);
    check(leg.getPoint(5) == Point2D{2, 1}, "bounded curve clamps t");
    leg.rotate(degreesToRadians(90));
    check(leg.getPoint(1) == Point2D{-1, 2}, "bounded curve rotated");

    // Rectangles and polylines.
    const std::vector<Rect2D> rooms{Rect2D(Point2D{0, 2}, Point2D{2, 0}),
                                    Rect2D(Point2D{2, 1}, Point2D{6, 0})};
    check(calculateCompositeCenter(rooms) == Point2D{2.5, 0.75}, "composite centre");
    check(pointInBox(Point2D{1, 1}, rooms[0]) && !rooms[1].contains(Point2D{1, 1}), "point in box");
    BrokenLine2D path({Point2D{0, 0}, Point2D{2, 0}, Point2D{2, 2}});
    path.scale(2, 2); // about the centre of the bounding box, (1, 1)
    check(path.getPoints().front() == Point2D{-1, -1}, "scaled polyline");

    return failures == 0 ? 0 : 1;
}
