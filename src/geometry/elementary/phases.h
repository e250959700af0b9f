// SPDX-License-Identifier: MIT
#pragma once

// The two phases behind sin, cos and atan2, reachable one by one so that tests can check each
// on its own: the slow phase is otherwise taken too rarely to be tested by the inputs that
// need it. One pattern for every function:
//   bool <function>Fast(arguments, double& result): true, with the correctly rounded result,
//     when the double-double phase's rounding test decides; false, with result untouched,
//     when the function would go on to the slow phase;
//   double <function>Slow(arguments): the 256-bit phase alone.
//
// And every phase that ends in a rounding test offers its estimate:
//   std::optional<Estimate> <function><Phase>Estimate(arguments): the value and the error
//     bound that phase's rounding test is given, empty where the function answers without
//     that phase (special values, tiny arguments).
//
// Private to the library.

#include <optional>

namespace norvex_elementary::phases {

// The exact result lies within bound of hi + lo (the claim of the phase's error analysis).
struct Estimate {
    double hi;
    double lo;
    double bound;
};

// For finite x with |x| >= 2^-26; the slow phases for every finite x.
bool sinFast(double x, double& result);
bool cosFast(double x, double& result);
double sinSlow(double x);
double cosSlow(double x);

// Special values and quotients below 2^-60, which no phase sees, give the same results as
// atan2 itself. atan2 runs the quick phase (plain double arithmetic), then the
// double-double phase where the quick one cannot decide, then the slow one; atan2Quick and
// atan2Fast each run their phase alone, on every input.
bool atan2Quick(double y, double x, double& result);
std::optional<Estimate> atan2QuickEstimate(double y, double x);
bool atan2Fast(double y, double x, double& result);
double atan2Slow(double y, double x);

} // namespace norvex_elementary::phases
