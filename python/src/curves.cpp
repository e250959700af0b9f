// SPDX-License-Identifier: MIT
#include "binding.h"

#include <memory>
#include <utility>

namespace norvex_python {

namespace {

// Lets a Python class derived from ICurve2D implement the interface.
class PyICurve2D : public ICurve2D {
public:
    using ICurve2D::ICurve2D;

    // The macro takes the GIL, looks up a Python method of the same name on the object and
    // converts its result to Point2D. ICurve2D has no version to fall back on, so a Python class
    // that leaves the method out gets an exception at the call, not at construction.
    Point2D getPoint(double t) const override
    {
        PYBIND11_OVERRIDE_PURE(Point2D, ICurve2D, getPoint, t);
    }
    void move(const Vector2D& v) override
    {
        PYBIND11_OVERRIDE_PURE(void, ICurve2D, move, v);
    }
    void scale(double sx, double sy) override
    {
        PYBIND11_OVERRIDE_PURE(void, ICurve2D, scale, sx, sy);
    }
    void rotate(double angle) override
    {
        PYBIND11_OVERRIDE_PURE(void, ICurve2D, rotate, angle);
    }
    void transform(const Matrix3& m) override
    {
        PYBIND11_OVERRIDE_PURE(void, ICurve2D, transform, m);
    }
};

// Lets a Python class derived from a concrete curve replace any of its operations; the
// library then calls the Python method wherever it calls the virtual one.
template <class Curve>
class PyCurve : public Curve {
public:
    using Curve::Curve;
    // A Python subclass's object built from a curve value returned by a factory.
    explicit PyCurve(Curve&& curve) : Curve(std::move(curve)) {}

    // Unlike the pure form above, this runs Curve::getPoint when the Python class defines no
    // method of that name. A Python override that calls super().getPoint(t) also ends in
    // Curve::getPoint, because pybind11 notices that the call comes from the override itself.
    Point2D getPoint(double t) const override
    {
        PYBIND11_OVERRIDE(Point2D, Curve, getPoint, t);
    }
    void move(const Vector2D& v) override
    {
        PYBIND11_OVERRIDE(void, Curve, move, v);
    }
    void scale(double sx, double sy) override
    {
        PYBIND11_OVERRIDE(void, Curve, scale, sx, sy);
    }
    void rotate(double angle) override
    {
        PYBIND11_OVERRIDE(void, Curve, rotate, angle);
    }
    void transform(const Matrix3& m) override
    {
        PYBIND11_OVERRIDE(void, Curve, transform, m);
    }
};

// The curve as a BoundedCurve2D holds it: a share of the same C++ object that also keeps its
// Python object alive. The Python object of a Python subclass carries the overrides, so
// without this a curve that only the bounded curve still holds would lose them.
std::shared_ptr<ICurve2D> holdingPythonObject(std::shared_ptr<ICurve2D> curve)
{
    // A null pointer is handed on unwrapped, so the BoundedCurve2D constructor sees it and its
    // refusal reaches Python as ValueError.
    if (!curve) {
        return curve;
    }
    ICurve2D* const raw = curve.get();
    // For a curve that came from Python this finds the existing Python object instead of making a
    // second one, so the overrides stay attached to it.
    py::object owner = py::cast(curve);
    // The result has its own reference count, and its deleter ignores the pointer it is given: the
    // object still belongs to the captured curve. The last release just drops the two captured
    // shares. The lambda is mutable because it changes its captures.
    return {raw, [owner = std::move(owner), curve = std::move(curve)](ICurve2D*) mutable {
                // The last share may be dropped by C++ code on a thread that does not hold the
                // GIL, and a Python reference count must not change without it. Both captures are
                // emptied here by hand, since their own destructors run after this guard is gone.
                py::gil_scoped_acquire gil;
                owner = py::object();
                curve.reset();
            }};
}

// Curve has to be named by the caller, while Class is deduced. The member pointers still dispatch
// virtually, so an override in a Python subclass is honoured.
template <class Curve, class Class>
void bindCurveOperations(Class& curve)
{
    curve.def("getPoint", &Curve::getPoint, py::arg("t"))
        .def("move", &Curve::move, py::arg("v"))
        .def("scale", &Curve::scale, py::arg("sx"), py::arg("sy"))
        .def("rotate", &Curve::rotate, py::arg("angle"))
        .def("transform", &Curve::transform, py::arg("m"));
}

// is_operator makes a comparison with an unrelated type return NotImplemented, so line == 3 is
// False instead of a TypeError. Defining __eq__ without __hash__ also leaves the Python class
// unhashable.
template <class Curve, class Class>
void bindTolerantEquality(Class& curve)
{
    curve
        .def(
            "__eq__", [](Curve& a, Curve& b) { return a == b; }, py::is_operator())
        .def(
            "__ne__", [](Curve& a, Curve& b) { return a != b; }, py::is_operator());
}

} // namespace

// ICurve2D is registered before the three concrete curves because pybind11 refuses a class whose
// base it does not know yet. All four use a shared_ptr holder, which lets a BoundedCurve2D share a
// curve with Python.
void bindCurves(py::module_& m)
{
    py::class_<ICurve2D, PyICurve2D, std::shared_ptr<ICurve2D>> curve(
        m, "ICurve2D",
        "Abstract parametric curve: getPoint(t) yields a point for every real t, and the curve "
        "can be moved, scaled, rotated and transformed in place. A Python class derived from it "
        "implements all five methods.");
    curve.def(py::init<>());
    curve.def("getPoint", &ICurve2D::getPoint, py::arg("t"), "The point at parameter t.")
        .def("move", &ICurve2D::move, py::arg("v"), "Translates the whole curve by v.")
        .def("scale", &ICurve2D::scale, py::arg("sx"), py::arg("sy"),
             "Scales by sx along x and sy along y about the curve's own anchor.")
        .def("rotate", &ICurve2D::rotate, py::arg("angle"),
             "Turns about the curve's own anchor; radians, counter-clockwise.")
        .def("transform", &ICurve2D::transform, py::arg("m"),
             "Applies m with the point * matrix convention of Matrix3.");

    py::class_<Line2D, ICurve2D, PyCurve<Line2D>, std::shared_ptr<Line2D>> line(
        m, "Line2D",
        "Infinite oriented line l(t) = point + t * direction, direction of unit length: t is "
        "the signed distance from the point. move, scale and rotate are built from calls of "
        "the virtual transform, so a subclass that replaces transform changes them too.");
    // A plain Line2D call builds a Line2D; a Python subclass builds a PyCurve<Line2D> through the
    // inherited constructor.
    line.def(py::init<const Point2D&, const Vector2D&>(), py::arg("point"), py::arg("direction"),
             "Stores direction.normalized(): raises ValueError(\"Cannot normalize a zero "
             "vector\") when the direction is shorter than EPSILON.");
    bindCurveOperations<Line2D>(line);
    bindTolerantEquality<Line2D>(line);

    py::class_<Circle2D, ICurve2D, PyCurve<Circle2D>, std::shared_ptr<Circle2D>> circle(
        m, "Circle2D",
        "Circle c(t) = center + radius * (cos t, sin t), t in radians counter-clockwise from +x. "
        "The constructor stores |radius|; rotate deliberately leaves the circle unchanged.");
    circle.def(py::init<const Point2D&, double>(), py::arg("center"), py::arg("radius"));
    bindCurveOperations<Circle2D>(circle);
    bindTolerantEquality<Circle2D>(circle);

    py::class_<BoundedCurve2D, ICurve2D, PyCurve<BoundedCurve2D>, std::shared_ptr<BoundedCurve2D>>
        bounded(m, "BoundedCurve2D",
                "A shared curve restricted to the closed parameter interval [minT, maxT]; bounds "
                "given the wrong way round are exchanged. The curve is shared, not copied, and "
                "kept alive (its Python object too) as long as the bounded curve holds it.");
    // The factory returns a plain value. For a Python subclass pybind11 moves that value into
    // PyCurve<BoundedCurve2D>, which is what the rvalue constructor there is for. None arrives
    // here as a null shared_ptr.
    bounded.def(py::init([](std::shared_ptr<ICurve2D> held, double minT, double maxT) {
                    return BoundedCurve2D(holdingPythonObject(std::move(held)), minT, maxT);
                }),
                py::arg("curve").none(true), py::arg("minT"), py::arg("maxT"),
                "Shares curve and stores the bounds in order. Raises ValueError(\"Bounded curve "
                "requires a curve\") for None.");
    // No tolerant equality is bound for this class, so == in Python compares object identity.
    bindCurveOperations<BoundedCurve2D>(bounded);
    bounded.def("getMinT", &BoundedCurve2D::getMinT)
        .def("getMaxT", &BoundedCurve2D::getMaxT)
        .def("setMinT", &BoundedCurve2D::setMinT, py::arg("x"),
             "Sets the bound, then exchanges the two if they are out of order.")
        .def("setMaxT", &BoundedCurve2D::setMaxT, py::arg("x"),
             "Sets the bound, then exchanges the two if they are out of order.");
}

} // namespace norvex_python
