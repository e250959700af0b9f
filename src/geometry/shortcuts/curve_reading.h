// SPDX-License-Identifier: MIT
#pragma once

// The direct reading of a plain Line2D or Circle2D by the distance queries. Private to the
// library; in force wherever the speed code is on (kernels/gate.h), on every CPU.
//
// The queries read a curve through its virtual getPoint, which a host's subclass may
// override. Where the argument's dynamic type is the library's class itself, this calls that
// class's own getPoint directly instead: the optimiser then inlines and folds it (getPoint(0)
// of a circle needs no cosine). Both run the same getPoint with the same arguments in the same
// order, so the result is the same to the last bit; only the cost of the calls differs.

#include "kernels/gate.h"
#include "point2d.h"

#if NORVEX_MATH_KERNELS_ACTIVE
#include <typeinfo>
#endif

namespace norvex_kernels {

#if NORVEX_MATH_KERNELS_ACTIVE

template <class Curve>
struct DirectPoint {
    const Curve& curve;
    Point2D operator()(double t) const
    {
        return curve.Curve::getPoint(t);
    }
};

// The exact comparison, out of line so that the common case below stays a short leaf: the
// type_info objects may differ for one type across shared objects, and a host's subclass
// takes the virtual reading.
template <class Curve, class Measure, class VirtualReading>
[[gnu::noinline]] double measureChecked(const Curve& curve, Measure measure,
                                        VirtualReading virtualReading)
{
    if (typeid(curve) == typeid(Curve)) {
        return measure(DirectPoint<Curve>{curve});
    }
    return measure(virtualReading);
}

// measure(reader) with a reader of curve's points: the direct one where curve is a plain
// Curve, virtualReading otherwise.
template <class Curve, class Measure, class VirtualReading>
double measureCurve(const Curve& curve, Measure measure, VirtualReading virtualReading)
{
    // The very type_info object of Curve: certainly a plain one.
    if (&typeid(curve) == &typeid(Curve)) {
        return measure(DirectPoint<Curve>{curve});
    }
    return measureChecked(curve, measure, virtualReading);
}

#else

template <class Curve, class Measure, class VirtualReading>
double measureCurve(const Curve&, Measure measure, VirtualReading virtualReading)
{
    return measure(virtualReading);
}

#endif

} // namespace norvex_kernels
