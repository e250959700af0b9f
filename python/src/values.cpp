// SPDX-License-Identifier: MIT
#include "binding.h"

#include <pybind11/operators.h>

#include <type_traits>

namespace norvex_python {

// The bulk forms read NumPy rows of two float64 in place as points.
static_assert(std::is_standard_layout_v<Point2D> && sizeof(Point2D) == 2 * sizeof(double) &&
              offsetof(Point2D, x) == 0 && offsetof(Point2D, y) == sizeof(double));

namespace {

std::string numberText(double value)
{
    return py::repr(py::float_(value));
}

void bindPoint(py::module_& m)
{
    // In the operator lines Vector2D() and Matrix3() merely name the type of the right operand;
    // their values are not used. An operand type without such a line gives TypeError. Equality is
    // not transitive: x values of 0, 0.6 and 1.2 times EPSILON are equal in neighbouring pairs,
    // but the first and last are not. With == bound and no __hash__, points cannot be dictionary
    // keys.
    py::class_<Point2D>(m, "Point2D",
                        "A position in the plane (y grows upward). Point minus point is a "
                        "Vector2D, point plus vector a point; points are not added to each "
                        "other nor scaled: point * number raises TypeError.")
        .def(py::init<>(), "The origin (0, 0).")
        .def(py::init([](double x, double y) {
                 return Point2D{x, y};
             }),
             py::arg("x"), py::arg("y"), "Every double is accepted, NaN and infinities included.")
        .def_readwrite("x", &Point2D::x)
        .def_readwrite("y", &Point2D::y)
        .def(py::self - py::self, "The vector from other to this point.")
        .def(py::self + Vector2D(), "This point displaced by v.")
        .def(py::self += Vector2D(), "Displaces this point by v.")
        .def(py::self * Matrix3(),
             "m applied to the point, (m00 x + m01 y + m02, m10 x + m11 y + m12).")
        .def(py::self == py::self,
             "Tolerant: each coordinate differs by less than EPSILON (strict, absolute, not "
             "transitive). A NaN or infinite coordinate makes a point unequal to itself.")
        .def(py::self != py::self)
        .def("__str__", &textForm<Point2D>, "The library's text form, \"{ x ; y }\".")
        .def("__repr__", &textForm<Point2D>, "The library's text form, \"{ x ; y }\".");
}

void bindVector(py::module_& m)
{
    // The type of the right operand chooses between the number and the matrix product. The number
    // is accepted on the right only: v * 2.0 works, while 2.0 * v raises TypeError because no
    // reflected operator is bound. For the sign of pseudoCrossProduct, (1, 0) with (0, 1) gives 1
    // * 1 - 0 * 0 = 1, a counter-clockwise turn.
    py::class_<Vector2D>(m, "Vector2D",
                         "A displacement or direction in the plane (y grows upward); every "
                         "double is accepted, NaN and infinities flow through the arithmetic.")
        .def(py::init<>(), "The zero vector (0, 0).")
        .def(py::init([](double x, double y) {
                 return Vector2D{x, y};
             }),
             py::arg("x"), py::arg("y"))
        .def_readwrite("x", &Vector2D::x)
        .def_readwrite("y", &Vector2D::y)
        .def("length", &Vector2D::length,
             "sqrt(x*x + y*y) in that order; falls back to hypot only where the squares "
             "overflow or underflow.")
        .def("normalized", &Vector2D::normalized,
             "The unit vector of the same direction. Raises ValueError(\"Cannot normalize a "
             "zero vector\") when length() < EPSILON; a NaN length is not refused.")
        .def("pseudoCrossProduct", &Vector2D::pseudoCrossProduct, py::arg("other"),
             "x * other.y - y * other.x: positive when other turns counter-clockwise.")
        .def("dotProduct", &Vector2D::dotProduct, py::arg("other"),
             "x * other.x + y * other.y, in that order.")
        .def(py::self + py::self)
        .def(py::self += Vector2D())
        .def(py::self - py::self)
        .def(py::self -= Vector2D())
        .def(py::self * double(), "Both components times s.")
        .def(py::self *= double())
        .def(py::self * Matrix3(), "m applied to the vector: the linear part only, not normalised.")
        .def(py::self == py::self,
             "Tolerant: each component differs by less than EPSILON (strict, absolute).")
        .def(py::self != py::self)
        .def("__repr__", [](const Vector2D& v) {
            // Written as a constructor call, so a vector with finite components can be pasted back
            // and gives the same bits, for example Vector2D(1.0, -0.0).
            return "Vector2D(" + numberText(v.x) + ", " + numberText(v.y) + ")";
        });
}

void bindMatrix(py::module_& m)
{
    py::class_<Matrix3> matrix(
        m, "Matrix3",
        "A 3x3 matrix of doubles, row by row m00..m22, acting on columns with the matrix on the "
        "left; the application is written point * matrix. Any nine doubles are a valid matrix.");
    // The long constructor has no default for m01, so a call with one number can match just the
    // one-argument form. Matrix3(2, 3) sets m00 = 2 and m01 = 3, and the defaults supply m11 = m22
    // = 1 and zeros elsewhere.
    matrix.def(py::init<>(), "The identity.")
        .def(py::init<double>(), py::arg("m00"),
             "m00 set, the other eight fields the identity's. Only written out: no number "
             "stands for a matrix elsewhere (line.transform(2.0) raises TypeError).")
        .def(py::init<double, double, double, double, double, double, double, double, double>(),
             py::arg("m00"), py::arg("m01"), py::arg("m02") = 0.0, py::arg("m10") = 0.0,
             py::arg("m11") = 1.0, py::arg("m12") = 0.0, py::arg("m20") = 0.0, py::arg("m21") = 0.0,
             py::arg("m22") = 1.0,
             "Two to nine elements row by row; missing trailing ones take the identity's values.");
    // The order of a product matters: translate((1, 0)) * scale(2, 2) doubles first and then
    // shifts, so the point (3, 0) goes to (7, 0). In the opposite order it would go to (8, 0).
    matrix.def_readwrite("m00", &Matrix3::m00)
        .def_readwrite("m01", &Matrix3::m01)
        .def_readwrite("m02", &Matrix3::m02)
        .def_readwrite("m10", &Matrix3::m10)
        .def_readwrite("m11", &Matrix3::m11)
        .def_readwrite("m12", &Matrix3::m12)
        .def_readwrite("m20", &Matrix3::m20)
        .def_readwrite("m21", &Matrix3::m21)
        .def_readwrite("m22", &Matrix3::m22)
        .def_static("translate", &Matrix3::translate, py::arg("v"),
                    "Translation by v; vectors are not moved by it.")
        .def_static("scale", &Matrix3::scale, py::arg("sx"), py::arg("sy"),
                    "Scaling about the origin; a negative factor mirrors, zero collapses the axis.")
        .def_static("rotate", &Matrix3::rotate, py::arg("angle"),
                    "Rotation about the origin by an angle in radians, counter-clockwise for a "
                    "positive angle, with the library's correctly rounded sin and cos.")
        .def(py::self * py::self, "The product self * other: other acts first on a point.")
        .def(py::self * double(), "Every element, m22 and the translation included, times s.")
        .def(py::self *= double())
        .def("__repr__", [](const Matrix3& a) {
            // The same row order as the nine-argument constructor, so that the printed text
            // rebuilds the matrix when its elements are finite.
            const double elements[] = {a.m00, a.m01, a.m02, a.m10, a.m11,
                                       a.m12, a.m20, a.m21, a.m22};
            std::string text = "Matrix3(";
            for (const double element : elements) {
                // The opening "Matrix3(" is 8 characters long, so the text is longer than 8 from
                // the second element on and the first one gets no comma before it. Changing the
                // prefix means changing this number too.
                text += (text.size() > 8 ? ", " : "") + numberText(element);
            }
            return text + ")";
        });
}

} // namespace

void bindValues(py::module_& m)
{
    // Matrix3 first: the signatures of the point and vector operators name it.
    bindMatrix(m);
    // Vector2D goes before Point2D because the point's operators take and return vectors, and a
    // signature shows the Python name of a type only once that type is registered.
    bindVector(m);
    bindPoint(m);
}

} // namespace norvex_python
