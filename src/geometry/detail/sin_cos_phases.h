// SPDX-License-Identifier: MIT
#pragma once

// The two phases behind norvex_detail::sin and cos, reachable one by one so that tests can
// check each on its own: the slow phase is otherwise taken too rarely to be tested by the
// inputs that need it.
//
// Private to the library.

namespace norvex_detail {
namespace sin_cos_phases {

// The double-double phase: true, with the correctly rounded result, when its rounding test
// decides; false otherwise. For finite x with |x| >= 2^-26.
bool sinFast(double x, double& result);
bool cosFast(double x, double& result);

// The 256-bit phase, for every finite x.
double sinSlow(double x);
double cosSlow(double x);

} // namespace sin_cos_phases
} // namespace norvex_detail
