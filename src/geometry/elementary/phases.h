// SPDX-License-Identifier: MIT
#pragma once

// The two phases behind sin, cos and atan2 (hypot's estimate too), reachable one by one so that
// tests can check each on its own: the slow phase is otherwise taken too rarely to be tested by the
// inputs that need it. One pattern for every function:
//   bool <function>Fast(arguments, double& result): true, with the correctly rounded result,
//     when the double-double phase's rounding test decides; false, with result untouched,
//     when the function would go on to the slow phase;
//   double <function>Slow(arguments): the 192-bit phase alone.
// And every fast phase (every evaluation that ends in a rounding test) offers its estimate:
//   std::optional<Estimate> <function><Phase>Estimate(arguments): the value and the error
//     bound that phase's rounding test is given, empty where the function answers without
//     that phase (special values, tiny arguments, another phase's range).
// The sweeps check each estimate against MPFR for every input, so a bound that is too small
// fails even where no rounding decision depends on it.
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
// The second try where sin(k pi/1024) is 0 (next to multiples of pi/2, |x| >= 1): z reduced
// again relative to its own size, a relative bound alone.
std::optional<Estimate> sinStepSineZeroEstimate(double x);
std::optional<Estimate> cosStepSineZeroEstimate(double x);

// The first try for 2^-26 <= |x| < 2^-4 (2^-27 for cos), a polynomial in x itself
// (small_arguments.h); false where the table phase has to decide.
bool sinSmall(double x, double& result);
bool cosSmall(double x, double& result);
std::optional<Estimate> sinSmallEstimate(double x);
std::optional<Estimate> cosSmallEstimate(double x);

// The table phase's estimate, before its second try next to multiples of pi/2; for finite x
// with |x| >= 2^-26 (2^-27 for cos).
std::optional<Estimate> sinTableEstimate(double x);
std::optional<Estimate> cosTableEstimate(double x);

// Special values and quotients below 2^-60, which no phase sees, give the same results as
// atan2 itself. atan2 runs its quick phase (plain double arithmetic), then the
// double-double phase where the quick one cannot decide, then the slow one; atan2Quick and
// atan2Fast each run their phase alone, on every input. The quick phase's estimate claims
// nothing (an infinite bound) where atan2 answers without it.
bool atan2Quick(double y, double x, double& result);
Estimate atan2QuickEstimate(double y, double x);
bool atan2Fast(double y, double x, double& result);
double atan2Slow(double y, double x);
std::optional<Estimate> atan2FastEstimate(double y, double x);

// hypot's one phase before its exact decision, as hypot runs it. For finite x, y whose larger
// magnitude lies in [2^-1022, 2^1023): true, with hypot(x, y) = 2^exponent * h and h within
// bound of scaled.hi + scaled.lo (exponent 0 in the typical range, where nothing is scaled; see
// hypot.cpp). False for the other inputs, which a path of their own takes.
bool hypotEstimate(double x, double y, Estimate& scaled, int& exponent);
// True, with the correctly rounded result, when that phase's rounding test decides.
bool hypotFast(double x, double y, double& result);

} // namespace norvex_elementary::phases
