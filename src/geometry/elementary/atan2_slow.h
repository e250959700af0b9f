// SPDX-License-Identifier: MIT
#pragma once

// The slow phase of atan2, for the pairs whose fast phase cannot decide the rounding, on the
// inputs as atan2.cpp reduces them: n = min(|x|, |y|) and d = max(|x|, |y|) scaled by one
// power of two, d in [1, 2) and n / d >= 2^-113, and the octant 2 (x < 0) + (|y| > |x|).
// Returns atan2(|y|, x) correctly rounded, the sign of y left to the caller.
//
// Private to the library.

namespace norvex_elementary {

double atan2SlowPhase(double n, double d, int octant);

} // namespace norvex_elementary
