// SPDX-License-Identifier: MIT
#pragma once

#include "detail/floating_point_guard.h"

#include <cmath>

namespace norvex_detail {

// (a + b) / 2, the sum formed first. Only where that sum overflows although both bounds are
// finite does the midpoint fall back to a / 2 + b / 2, so every result the plain form gets
// right keeps its exact bits.
inline double midpoint(double a, double b)
{
    const double mid = (a + b) / 2;
    if (std::isinf(mid) && std::isfinite(a) && std::isfinite(b)) {
        return a / 2 + b / 2;
    }
    return mid;
}

} // namespace norvex_detail
