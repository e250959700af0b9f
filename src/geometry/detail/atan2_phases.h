// SPDX-License-Identifier: MIT
#pragma once

// The two phases of the library's own atan2, one at a time, so that tests can reach each on
// inputs the other would take. Special values and quotients below 2^-60, which neither phase
// sees, give the same results as atan2 itself.
//
// Private to the library.

namespace norvex_detail {

// True, with the correctly rounded atan2(y, x) in result, when the double-double evaluation's
// rounding test decides; false, with result untouched, when atan2 would go on to the slow phase.
bool atan2FastPhase(double y, double x, double& result);

// atan2(y, x) from the 256-bit evaluation alone.
double atan2SlowPhase(double y, double x);

} // namespace norvex_detail
