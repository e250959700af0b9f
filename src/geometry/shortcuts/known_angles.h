// SPDX-License-Identifier: MIT
#pragma once

// The sine and cosine of the two angles at which the circle distance reads every circle,
// 0 and pi, as constants. Private to the library; in force wherever the speed code is on
// (kernels/gate.h), on every CPU.
//
// norvex_elementary::sinCos is correctly rounded, so its results at these two doubles are these
// constants and no others; written out, they let the optimiser fold a plain Circle2D's
// getPoint(0) and getPoint(pi) once the direct reading (curve_reading.h) has inlined it,
// where a call to sinCos cannot fold.

#include "kernels/gate.h"

#include <cmath>

namespace norvex_kernels {

#if NORVEX_MATH_KERNELS_ACTIVE

// Sets sine and cosine and returns true where t is +0 or the double nearest pi; returns false
// otherwise, sine and cosine untouched. -0 is not +0 here: its sine is -0.
inline bool sinCosOfKnownAngle(double t, double& sine, double& cosine)
{
    if (t == 0x1.921fb54442d18p+1) {
        sine = 0x1.1a62633145c07p-53;
        cosine = -1.0;
        return true;
    }
    if (t == 0 && !std::signbit(t)) {
        sine = 0.0;
        cosine = 1.0;
        return true;
    }
    return false;
}

#else

inline bool sinCosOfKnownAngle(double, double&, double&)
{
    return false;
}

#endif

} // namespace norvex_kernels
