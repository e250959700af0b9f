// SPDX-License-Identifier: MIT
#include "binding.h"

#include <pybind11/operators.h>
#include <pybind11/stl.h>

#include <vector>

namespace norvex_python {

void bindShapes(py::module_& m)
{
    // The two contains overloads share one Python name and the argument's type picks between them;
    // py::const_ is needed to select const member functions. Results such as topLeft() are
    // returned by value, so changing the returned point leaves the rectangle as it was. The
    // tolerant == also makes the class unhashable.
    py::class_<Rect2D>(m, "Rect2D",
                       "Axis-aligned rectangle; corners ordered at construction; top is the "
                       "larger y, left the smaller x. Degenerate rectangles are valid.")
        .def(py::init<const Point2D&, const Point2D&>(), py::arg("first"), py::arg("second"),
             "Any two opposite corners, in either order.")
        .def("topLeft", &Rect2D::topLeft)
        .def("topRight", &Rect2D::topRight)
        .def("bottomLeft", &Rect2D::bottomLeft)
        .def("bottomRight", &Rect2D::bottomRight)
        .def("center", &Rect2D::center,
             "((left + right) / 2, (top + bottom) / 2), halving first only where the sum "
             "overflows.")
        .def("top", &Rect2D::top)
        .def("left", &Rect2D::left)
        .def("right", &Rect2D::right)
        .def("bottom", &Rect2D::bottom)
        .def("intersects", &Rect2D::intersects, py::arg("other"),
             "Strict overlap: rectangles that only share an edge or a corner do not intersect. "
             "Symmetric.")
        .def("contains", py::overload_cast<const Rect2D&>(&Rect2D::contains, py::const_),
             py::arg("other"), "Inclusive: shared edges count as inside; any NaN gives False.")
        .def("contains", py::overload_cast<const Point2D&>(&Rect2D::contains, py::const_),
             py::arg("point"), "Inclusive: the border counts as inside; no tolerance.")
        .def(py::self == py::self, "Both corners equal under the tolerant point equality.")
        .def(py::self != py::self)
        .def("__str__", &textForm<Rect2D>,
             "The library's text form, \"topLeft = { x ; y }; bottomRight = { x ; y }\" and "
             "its line end.")
        .def(
            "__repr__",
            [](const Rect2D& rect) {
                std::string text = textForm(rect);
                // Removes one character, the line end that the text form finishes with. If that
                // form ever stopped ending in a line end, this would cut off the closing brace
                // instead.
                text.pop_back();
                return text;
            },
            "The library's text form without its line end.");

    // The list conversions come from pybind11/stl.h, which copies in both directions: a Python
    // list becomes a new vector, and getPoints builds a new list. Editing that list or its points
    // therefore does not move the polyline. No equality is bound, so == compares identity.
    py::class_<BrokenLine2D>(m, "BrokenLine2D",
                             "Polyline: an ordered list of vertices owned by value. scale and "
                             "rotate work about the centre of the bounding box.")
        .def(py::init<const std::vector<Point2D>&>(), py::arg("points"),
             "Copies the vertices in order; any list, the empty one included.")
        .def("getPoints", &BrokenLine2D::getPoints,
             "A copy of the vertices, as a list of Point2D (later changes do not show in it).")
        .def("center", &BrokenLine2D::center,
             "Centre of the bounding box (not the mean of the vertices); NaN coordinates are "
             "ignored, and an empty polyline's centre is (0, 0).")
        .def("move", &BrokenLine2D::move, py::arg("v"))
        .def("scale", &BrokenLine2D::scale, py::arg("sx"), py::arg("sy"),
             "About center() taken on entry.")
        .def("rotate", &BrokenLine2D::rotate, py::arg("angle"),
             "About center() taken on entry; radians, counter-clockwise.")
        .def("transform", &BrokenLine2D::transform, py::arg("m"),
             "Every point replaced by point * m.");
}

void bindFunctions(py::module_& m)
{
    // The value is copied into a Python float at import. Rebinding the module attribute in Python
    // changes neither the tolerance in C++ nor the default of doubleEQ below.
    m.attr("EPSILON") = EPSILON;
    m.def("doubleEQ", &doubleEQ, py::arg("a"), py::arg("b"), py::arg("eps") = EPSILON,
          "|b - a| < eps, strictly: False for a difference of exactly eps and for any NaN.");
    m.def("degreesToRadians", &degreesToRadians, py::arg("degrees"),
          "degrees * 0.017453292519943295, rounded once.");
    m.def("pointInBox", &pointInBox, py::arg("point"), py::arg("rect"),
          "Same answer as rect.contains(point): inclusive, no tolerance.");
    // For a = (-1, -1) and b = (-1, 1) the two angles are -3pi/4 and 3pi/4, so the result is 3pi/2
    // and not the equivalent -pi/2. Callers that need the shorter turn must reduce it themselves.
    m.def("calculateAngle", &calculateAngle, py::arg("a"), py::arg("b"),
          "atan2(b.y, b.x) - atan2(a.y, a.x) in radians, in [-2pi, 2pi], not reduced.");
    // Three overloads share this name and the second argument selects one. A BoundedCurve2D or a
    // Python class derived directly from ICurve2D matches none of them and raises TypeError.
    m.def("distance", py::overload_cast<const Point2D&, const Point2D&>(&distance), py::arg("p"),
          py::arg("q"), "hypot of the coordinate differences (correctly rounded).");
    m.def("distance", py::overload_cast<const Point2D&, const Line2D&>(&distance), py::arg("p"),
          py::arg("line"),
          "Perpendicular distance to the infinite line, read through line.getPoint(0) and "
          "getPoint(1) only (a subclass's getPoint is honoured).");
    // The points at 0 and pi are the two ends of a diameter, which is enough to fix the circle:
    // with center (2, 3) and radius 5 they are (7, 3) and, up to rounding, (-3, 3).
    m.def("distance", py::overload_cast<const Point2D&, const Circle2D&>(&distance), py::arg("p"),
          py::arg("circle"),
          "Distance to the circumference, read through circle.getPoint(0) and getPoint(pi) "
          "only.");
    m.def("segmentIntersectsCircle", &segmentIntersectsCircle, py::arg("a"), py::arg("b"),
          py::arg("c"), py::arg("r"),
          "Whether the segment a-b comes within r of c (inclusive: touching counts).");
    // Areas 1 and 3 centred at (0, 0) and (4, 0) give (1 * 0 + 3 * 4) / 4 = 3 for x. A rectangle
    // of zero area has no weight, and an empty list has total area 0, so it is refused as well.
    // pybind11 turns the library's std::invalid_argument into ValueError.
    m.def("calculateCompositeCenter", &calculateCompositeCenter, py::arg("rects"),
          "Area-weighted centre of the rectangles, summed in list order. Raises "
          "ValueError(\"Empty Vector\") when the total area is 0 under doubleEQ.");
}

} // namespace norvex_python
