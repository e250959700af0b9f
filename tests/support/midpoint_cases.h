// SPDX-License-Identifier: MIT
#pragma once

// One table for every centre that the library forms as the midpoint of two bounds (a
// rectangle's edges, a polyline's extremes): (a + b) / 2 with the sum formed first, its bits
// kept wherever that sum is finite, and a / 2 + b / 2 only where it overflows for finite
// bounds. Expected values are literals.

#include <cfloat>
#include <limits>

namespace midpoint_cases {

struct Case {
    const char* name;
    double low;
    double high;
    double expected; // a NaN here: any NaN
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();

constexpr Case kCases[] = {
    {"ordinary", 0.1, 0.7, 0x1.9999999999999p-2},
    {"mixed signs", -2.5, 1e-300, -1.25},
    // Halving first would lose these: the plain sum is exact.
    {"smallest subnormal, twice", kDenormMin, kDenormMin, kDenormMin},
    {"subnormal and its negative", -kDenormMin, 3 * kDenormMin, kDenormMin},
    {"half of the largest, twice", DBL_MAX / 2, DBL_MAX / 2, 0x1.fffffffffffffp+1022},
    // The sum overflows for finite bounds: the halves are added instead.
    {"largest finite, twice", DBL_MAX, DBL_MAX, DBL_MAX},
    {"lowest finite, twice", -DBL_MAX, -DBL_MAX, -DBL_MAX},
    {"1e308, twice", 1e308, 1e308, 1e308},
    {"1e308 and 1.5e308", 1e308, 1.5e308, 1.25e308},
    {"-1.7e308 and -1e308", -1.7e308, -1e308, -1.35e308},
    {"lowest to largest", -DBL_MAX, DBL_MAX, 0.0},
    // Non-finite bounds keep what the plain form gives.
    {"finite and infinity", 1, kInf, kInf},
    {"largest finite and infinity", DBL_MAX, kInf, kInf},
    {"minus infinity, twice", -kInf, -kInf, -kInf},
    {"both infinities", -kInf, kInf, kNaN},
};

} // namespace midpoint_cases
