// SPDX-License-Identifier: MIT
#pragma once

// Arithmetic on doubles with an exponent of their own, for the steps of
// segmentIntersectsCircle and calculateCompositeCenter whose plain squares, products or sums
// would overflow or fall below the normal range.
//
// Private to the library.

#include "detail/floating_point_guard.h"

#include <algorithm>
#include <cmath>

namespace norvex_detail {

// A double held as m * 2^e, with m = 0 or |m| in [0.5, 1) (std::frexp's form) and the
// exponent apart in an int. Scaling by a power of two is exact, so each operation below rounds
// its mantissas exactly as the same operation on plain doubles rounds wherever the plain
// result is normal, while no product, sum, root or quotient can leave the exponent's range:
// the plain formulas evaluated as if doubles had no overflow and no underflow.
struct Scaled {
    double m;
    int e;
};

inline Scaled scaledOf(double x)
{
    int e = 0;
    const double m = std::frexp(x, &e);
    return Scaled{m, e};
}

inline Scaled normalised(double m, int e)
{
    int k = 0;
    const double n = std::frexp(m, &k);
    return Scaled{n, e + k};
}

inline double toDouble(Scaled x)
{
    return std::ldexp(x.m, x.e);
}

inline Scaled times(Scaled x, Scaled y)
{
    return normalised(x.m * y.m, x.e + y.e);
}

inline Scaled plus(Scaled x, Scaled y)
{
    if (x.m == 0) {
        // Two zeros sum as doubles do: +0 unless both are -0.
        return y.m == 0 ? Scaled{x.m + y.m, 0} : y;
    }
    if (y.m == 0) {
        return x;
    }
    // An operand more than 2^1021 below the other turns subnormal or zero on alignment, far
    // below half an ulp of the larger: the rounded sum is the larger, as it would be exactly.
    const int e = std::max(x.e, y.e);
    return normalised(std::ldexp(x.m, x.e - e) + std::ldexp(y.m, y.e - e), e);
}

inline Scaled minus(Scaled x, Scaled y)
{
    return plus(x, Scaled{-y.m, y.e});
}

inline Scaled magnitude(Scaled x)
{
    return Scaled{std::fabs(x.m), x.e};
}

// y must not be zero.
inline Scaled dividedBy(Scaled x, Scaled y)
{
    return normalised(x.m / y.m, x.e - y.e);
}

// x must be positive. An even exponent halves exactly; the root of m in [0.5, 2) is normal.
inline Scaled squareRoot(Scaled x)
{
    const bool odd = x.e % 2 != 0;
    return normalised(std::sqrt(odd ? 2 * x.m : x.m), (odd ? x.e - 1 : x.e) / 2);
}

inline bool greater(Scaled x, Scaled y)
{
    const bool sameSign = (x.m > 0 && y.m > 0) || (x.m < 0 && y.m < 0);
    if (!sameSign || x.e == y.e) {
        return x.m > y.m;
    }
    return (x.e > y.e) == (x.m > 0);
}

} // namespace norvex_detail
