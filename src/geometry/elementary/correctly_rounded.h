// SPDX-License-Identifier: MIT
#pragma once

// The library's own elementary functions, correctly rounded (round to nearest, ties to even)
// for every double. They use only + - * / and sqrt on doubles, in a fixed order, and integer
// arithmetic, so that the same input gives the same bits on every IEEE 754 platform, whatever
// C library or CPU it runs on. Special values follow C's Annex F.
//
// Private to the library: never installed, never exported.

namespace norvex_elementary {

double sin(double x);
double cos(double x);
// Both at once, sharing the argument reduction; the same bits as sin(x) and cos(x).
void sinCos(double x, double& sine, double& cosine);
double atan2(double y, double x);
double hypot(double x, double y);

} // namespace norvex_elementary
