// SPDX-License-Identifier: MIT
#pragma once

#include <Norvex_Math/norvex_math.h>

#include <pybind11/pybind11.h>

#include <sstream>
#include <string>

namespace norvex_python {

namespace py = pybind11;

// Each part of the module is bound by one function, in one source of its own.
void bindValues(py::module_& m);
void bindCurves(py::module_& m);
void bindShapes(py::module_& m);
void bindFunctions(py::module_& m);
void bindBulk(py::module_& m);

// What `std::cout << value` writes, as a Python string.
template <class Value>
std::string textForm(const Value& value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace norvex_python
