// SPDX-License-Identifier: MIT
// norvex_math_timer: times the library's bulk calls from C++, on the very NumPy arrays that
// bench/python_bench.py hands to the module, so that the two columns differ only by the
// module's layer. Each function runs the C++ call `repeats` times and returns the fastest
// run in seconds. Built beside the module, never installed.
#include <Norvex_Math/norvex_math.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <limits>

namespace py = pybind11;

namespace {

// Exposes the library's bulk calls to Python as functions that return a time instead of a result.
// Each binding wraps its call in a lambda, and fastest runs it and keeps the shortest run. The
// array helpers view NumPy memory directly as library types, so no element is copied or converted.
// Results land in the caller's out array, overwritten by each repeat.
template <class Call>
double fastest(int repeats, Call call)
{
    // With repeats of 0 or less the call never runs and infinity is returned.
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        call();
        // steady_clock never goes backwards, so a change of the system time can't give a negative
        // run.
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // Interruptions only lengthen a run, so the minimum is the least disturbed one: 0.004,
        // 0.003 and 0.005 give 0.003.
        best = std::min(best, took.count());
    }
    return best;
}

// Nothing here checks type, shape or strides: the array must be contiguous, with rows laid out
// exactly like Element.
template <class Element, class Array>
const Element* as(const Array& array)
{
    return static_cast<const Element*>(array.data());
}

// As above, but mutable_data throws when NumPy has marked the array read-only.
template <class Element, class Array>
Element* asMutable(Array& array)
{
    return static_cast<Element*>(array.mutable_data());
}

// The length of the first axis: an array of shape (1000, 2) viewed as Point2D counts 1000
// elements.
std::size_t rows(const py::array& array)
{
    return static_cast<std::size_t>(array.shape(0));
}

} // namespace

PYBIND11_MODULE(norvex_math_timer, m)
{
    // The signatures below take Matrix3, Point2D and other library types that this module does not
    // register itself, so norvex_math has to be loaded first.
    py::module_::import("norvex_math");
    m.def("transformPoints",
          [](const Matrix3& matrix, const py::array& in, py::array& out, int repeats) {
              return fastest(repeats, [&] {
                  transformPoints(matrix, as<Point2D>(in), asMutable<Point2D>(out), rows(in));
              });
          });
    // This and the next two bindings call overloads of distances, chosen by the type of the third
    // argument; out needs one double per row.
    m.def("distancesToPoint",
          [](const py::array& in, const Point2D& q, py::array& out, int repeats) {
              return fastest(repeats, [&] {
                  distances(as<Point2D>(in), rows(in), q, asMutable<double>(out));
              });
          });
    m.def("distancesToLine",
          [](const py::array& in, const Line2D& line, py::array& out, int repeats) {
              return fastest(repeats, [&] {
                  distances(as<Point2D>(in), rows(in), line, asMutable<double>(out));
              });
          });
    m.def("distancesToCircle",
          [](const py::array& in, const Circle2D& circle, py::array& out, int repeats) {
              return fastest(repeats, [&] {
                  distances(as<Point2D>(in), rows(in), circle, asMutable<double>(out));
              });
          });
    // From here on out holds one bool per row in place of a double.
    m.def("containsPoints",
          [](const Rect2D& rect, const py::array& in, py::array& out, int repeats) {
              return fastest(repeats, [&] {
                  containsPoints(rect, as<Point2D>(in), rows(in), asMutable<bool>(out));
              });
          });
    m.def("intersectsRects",
          [](const Rect2D& rect, const py::array& in, py::array& out, int repeats) {
              return fastest(repeats, [&] {
                  intersectsRects(rect, as<Rect2D>(in), rows(in), asMutable<bool>(out));
              });
          });
    m.def("containsRects",
          [](const Rect2D& rect, const py::array& in, py::array& out, int repeats) {
              return fastest(repeats, [&] {
                  containsRects(rect, as<Rect2D>(in), rows(in), asMutable<bool>(out));
              });
          });
    // a and b run in parallel and the count comes from a alone, so b and out need at least as many
    // rows.
    m.def("segmentsIntersectCircle", [](const py::array& a, const py::array& b, const Point2D& c,
                                        double r, py::array& out, int repeats) {
        return fastest(repeats, [&] {
            segmentsIntersectCircle(as<Point2D>(a), as<Point2D>(b), rows(a), c, r,
                                    asMutable<bool>(out));
        });
    });
}
