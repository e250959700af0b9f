// SPDX-License-Identifier: MIT
#pragma once

// The reduction of sin's and cos's argument modulo pi/1024 (the fast phase) and modulo pi/2
// (the slow phase). Below 2^11 a three-piece Cody-Waite subtraction does it; above, and
// wherever the result must be known relative to its own size, an exact integer product of the
// mantissa with the bits of 2/pi (Payne-Hanek).
//
// Private to the library.

#include "elementary/bigfloat.h"
#include "elementary/floating_point_toolkit.h"
#include "elementary/tables/sin_cos_tables.h"

#include <cstdint>

namespace norvex_elementary {

constexpr double kRoundingShift = 0x1.8p52; // adding and subtracting it rounds to an integer
constexpr std::uint32_t kStepsPerTurn = 4 * sin_cos_tables::kStepsPerQuadrant;

// x = k pi/1024 + hi + lo, |hi + lo| <= pi/2048; only k modulo 2048 is kept.
struct StepReduction {
    std::uint32_t k;
    double hi;
    double lo;
};

// For |x| < 2^11, which keeps |k| < 2^20 (sin_cos.cpp gives the error bound).
inline StepReduction reduceCodyWaite(double x)
{
    namespace tables = sin_cos_tables;
    const double k = (x * tables::kStepsPerRadian + kRoundingShift) - kRoundingShift;
    // k C1 and k C2 are exact (33-bit constants, |k| < 2^20), and so is x - k C1: both are
    // multiples of min(ulp(x), 2^-41) and their difference is below 2^-9.
    const double a = x - k * tables::kCodyWaite[0];
    const DoubleDouble s = twoSum(a, -(k * tables::kCodyWaite[1]));
    const double lo = s.lo - k * tables::kCodyWaite[2];
    return {static_cast<std::uint32_t>(static_cast<std::int32_t>(k)), s.hi, lo};
}

// For every finite x, from 2/pi to 256 bits: hi + lo within 2^-97 of the rest's own size.
StepReduction reducePayneHanek(double x);

// For finite |x| >= 2^11, from 192 bits of 2/pi with 64-bit products: hi + lo within
// 2^-112.5 of the rest (absolutely, not relative to its size).
StepReduction reduceLarge(double x);

constexpr int kCodyWaiteLimitExponent = 11;

// Whichever of the two the magnitude of x asks for.
inline StepReduction reduceToStep(double x)
{
    return biasedExponent(x) < 1023 + kCodyWaiteLimitExponent ? reduceCodyWaite(x) : reduceLarge(x);
}

// |x| = (4n + quadrant) pi/2 + r, r from 384 bits of 2/pi, for the slow phase.
struct QuadrantReduction {
    int quadrant;
    BigFloat r;
};

// For finite ax >= 0.
QuadrantReduction reduceToQuadrant(double ax);

} // namespace norvex_elementary
