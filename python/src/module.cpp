// SPDX-License-Identifier: MIT
#include "binding.h"

PYBIND11_MODULE(_core, m)
{
    m.doc() = "Norvex_Math: planar geometry with the same result bits in Python as in C++.";
    // Point, vector and matrix come first, so that the later signatures show their Python names.
    norvex_python::bindValues(m);
    norvex_python::bindCurves(m);
    norvex_python::bindShapes(m);
    norvex_python::bindFunctions(m);
    norvex_python::bindBulk(m);
}
