// SPDX-License-Identifier: MIT
// A host built with a plain compiler line and pkg-config, through the umbrella header:
//   g++ -std=c++17 main.cpp $(pkg-config --cflags --libs norvex_math)
// Besides a call into every public header it checks what only a shared library can get
// wrong: exceptions and virtual calls crossing the library boundary in both directions.
#include <Norvex_Math/norvex_math.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::cerr << "unexpected result: " << what << '\n';
        ++failures;
    }
}

template <class Call>
void checkThrows(Call call, const std::string& message)
{
    try {
        call();
        check(false, message.c_str());
    } catch (const std::invalid_argument& e) {
        check(e.what() == message, message.c_str());
    }
}

// Unit-speed circle arc of the host's own: the library reaches it only through ICurve2D.
class Wheel : public ICurve2D {
public:
    explicit Wheel(double radius) : radius_(radius) {}

    Point2D getPoint(double t) const override
    {
        return hub_ + Vector2D{radius_ * std::cos(t / radius_), radius_ * std::sin(t / radius_)};
    }
    void move(const Vector2D& v) override
    {
        hub_ += v;
    }
    void scale(double sx, double) override
    {
        radius_ = radius_ * sx;
    }
    void rotate(double) override {}
    void transform(const Matrix3& m) override
    {
        hub_ = hub_ * m;
    }

private:
    Point2D hub_;
    double radius_;
};

} // namespace

int main()
{
    // geometry_functions.h, vector2d.h, point2d.h
    check(doubleEQ(degreesToRadians(180), 3.141592653589793), "degreesToRadians");
    check(doubleEQ(calculateAngle(Vector2D{1, 0}, Vector2D{0, 1}), std::acos(0.0)), "angle");
    check(Vector2D{1, 0}.pseudoCrossProduct(Vector2D{0, 1}) == 1, "pseudo-cross product");
    check(distance(Point2D{0, 0}, Point2D{3, 4}) == 5, "point distance");
    check(segmentIntersectsCircle(Point2D{-2, 1}, Point2D{2, 1}, Point2D{0, 0}, 1), "tangent");
    checkThrows([] { (void)Vector2D{0, 0}.normalized(); }, "Cannot normalize a zero vector");
    checkThrows([] { (void)calculateCompositeCenter({}); }, "Empty Vector");

    // matrix3.h: translate after scale, applied as point * matrix.
    const Matrix3 m = Matrix3::translate(Vector2D{1, 0}) * Matrix3::scale(2, 3);
    check((Point2D{1, 1} * m) == Point2D{3, 3}, "matrix product");

    // line2d.h, circle2d.h
    Line2D axis(Point2D{0, 0}, Vector2D{5, 0});
    check(axis.getPoint(2) == Point2D{2, 0}, "line parameter is arc length");
    checkThrows([] { Line2D(Point2D{0, 0}, Vector2D{0, 0}); }, "Cannot normalize a zero vector");
    Circle2D ring(Point2D{0, 0}, 1);
    ring.scale(3, 3);
    check(doubleEQ(distance(Point2D{0, 0}, ring), 3), "scaled circle");

    // icurve2d.h, boundedcurve2d.h: the host's curve behind the library's bounds.
    const auto wheel = std::make_shared<Wheel>(2.0);
    BoundedCurve2D arc(wheel, 0, 1);
    arc.setMaxT(-1); // the bounds are kept in order: now [-1, 0]
    check(arc.getMinT() == -1 && arc.getMaxT() == 0, "bounds reordered");
    arc.move(Vector2D{1, 1});
    check(arc.getPoint(10) == Point2D{3, 1}, "bounded host curve");
    checkThrows([] { BoundedCurve2D(nullptr, 0, 1); }, "Bounded curve requires a curve");

    // rect2d.h, brokenline2d.h
    const Rect2D box(Point2D{4, 0}, Point2D{0, 2});
    check(box.topLeft() == Point2D{0, 2} && box.center() == Point2D{2, 1}, "rectangle corners");
    std::ostringstream text;
    text << box;
    check(text.str() == "topLeft = { 0 ; 2 }; bottomRight = { 4 ; 0 }\n", "rectangle text");
    BrokenLine2D zigzag({Point2D{0, 0}, Point2D{1, 1}, Point2D{2, 0}});
    zigzag.move(Vector2D{0, -1});
    check(zigzag.center() == Point2D{1, -0.5}, "polyline centre");

    if (failures == 0) {
        std::cout << "pkg-config host: all results as expected\n";
    }
    return failures == 0 ? 0 : 1;
}
