// SPDX-License-Identifier: MIT
// Writes src/geometry/elementary/tables/atan_tables.h, the constants of the library's own
// atan2 and the sizes its code indexes them with, from MPFR at 400 bits. Built with the tests;
// `cmake --build build/dev --target refresh_tables` rewrites the header, and the test
// tables.atan_tables.up_to_date compares it with this program's output.

#include <mpfr.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr mpfr_prec_t kWorking = 400;

// The quick phase's grid step is 1/kQuickGrid, the fast phase's 1/kFastGrid (the slow phase's
// constants are written by slow_phase_tables.cpp); the header carries them to atan2.cpp.
constexpr int kQuickGrid = 128;
// The quick phase's Taylor coefficients of atan about each grid point, h^2 .. h^kQuickDegree.
constexpr int kQuickDegree = 8;
constexpr int kFastGrid = 512;

// v = hi + lo, both rounded to nearest: |v - hi - lo| <= 2^-106 |v| or so.
void printDoubleDouble(const mpfr_t v, const char* end)
{
    mpfr_t rest;
    mpfr_init2(rest, kWorking);
    const double hi = mpfr_get_d(v, MPFR_RNDN);
    mpfr_sub_d(rest, v, hi, MPFR_RNDN);
    const double lo = mpfr_get_d(rest, MPFR_RNDN);
    std::printf("{%a, %a}%s", hi, lo, end);
    mpfr_clear(rest);
}

// v rounded to nearest with `bits` significant bits, as a double.
double roundedToBits(const mpfr_t v, mpfr_prec_t bits)
{
    mpfr_t r;
    mpfr_init2(r, bits);
    mpfr_set(r, v, MPFR_RNDN);
    const double d = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    return d;
}

// The Taylor coefficients a_1 .. a_degree of atan about c = i / grid: a_{k+1} = b_k / (k + 1),
// where 1 / (1 + (c + h)^2) = sum b_k h^k, so that (1 + c^2) b_k + 2c b_{k-1} + b_{k-2} = 0.
void taylorCoefficients(mpfr_t* a, int i, int grid, int degree)
{
    mpfr_t c;
    mpfr_t square;
    mpfr_t b[3];
    mpfr_inits2(kWorking, c, square, b[0], b[1], b[2], static_cast<mpfr_ptr>(nullptr));
    mpfr_set_si(c, i, MPFR_RNDN);
    mpfr_div_si(c, c, grid, MPFR_RNDN);
    mpfr_sqr(square, c, MPFR_RNDN);
    mpfr_add_ui(square, square, 1, MPFR_RNDN); // 1 + c^2
    mpfr_ui_div(b[0], 1, square, MPFR_RNDN);
    mpfr_mul(b[1], b[0], c, MPFR_RNDN);
    mpfr_mul_si(b[1], b[1], -2, MPFR_RNDN);
    mpfr_div(b[1], b[1], square, MPFR_RNDN);
    mpfr_set(a[1], b[0], MPFR_RNDN);
    for (int k = 1; k < degree; ++k) {
        mpfr_div_si(a[k + 1], b[1], k + 1, MPFR_RNDN);
        mpfr_mul(b[2], b[1], c, MPFR_RNDN);
        mpfr_mul_si(b[2], b[2], 2, MPFR_RNDN);
        mpfr_add(b[2], b[2], b[0], MPFR_RNDN);
        mpfr_div(b[2], b[2], square, MPFR_RNDN);
        mpfr_neg(b[2], b[2], MPFR_RNDN);
        mpfr_set(b[0], b[1], MPFR_RNDN);
        mpfr_set(b[1], b[2], MPFR_RNDN);
    }
    mpfr_clears(c, square, b[0], b[1], b[2], static_cast<mpfr_ptr>(nullptr));
}

// The quick phase's error analysis in atan2.cpp counts at most k + 12 roundings on the path
// of the term a_k h^k and assumes, for every cell and |h| up to kQuickReach, that
// sum_{k=2}^{degree} (k + 12) |a_k| |h|^k stays below kQuickRoundingShare of the smallest
// atan(c + h). Checked here at 64 bits, rounded upwards.
constexpr double kQuickReach = 0x1.00001p-8; // 1 / (2 * kQuickGrid), plus the rounding of q
constexpr double kQuickRoundingShare = 0x1.6a09e667f3bcdp-11; // 2^-10.5

bool roundingsWithinShare(mpfr_t* a, int i, int grid, int degree)
{
    mpfr_t h;
    mpfr_t term;
    mpfr_t sum;
    mpfr_t smallest;
    mpfr_inits2(64, h, term, sum, smallest, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(h, kQuickReach, MPFR_RNDU);
    mpfr_set_ui(sum, 0, MPFR_RNDN);
    for (int k = 2; k <= degree; ++k) {
        mpfr_pow_ui(term, h, static_cast<unsigned long>(k), MPFR_RNDU);
        mpfr_mul_ui(term, term, static_cast<unsigned long>(k + 12), MPFR_RNDU);
        mpfr_abs(smallest, a[k], MPFR_RNDU);
        mpfr_mul(term, term, smallest, MPFR_RNDU);
        mpfr_add(sum, sum, term, MPFR_RNDU);
    }
    // The smallest angle of the cell: atan(c - h), or for c = 0 the ratio at h itself.
    mpfr_set_si(smallest, i, MPFR_RNDD);
    mpfr_div_si(smallest, smallest, grid, MPFR_RNDD);
    mpfr_sub(smallest, smallest, h, MPFR_RNDD);
    if (i == 0) {
        mpfr_set(smallest, h, MPFR_RNDD);
    }
    mpfr_atan(smallest, smallest, MPFR_RNDD);
    mpfr_div(sum, sum, smallest, MPFR_RNDU);
    const bool within = mpfr_get_d(sum, MPFR_RNDU) <= kQuickRoundingShare;
    mpfr_clears(h, term, sum, smallest, static_cast<mpfr_ptr>(nullptr));
    return within;
}

// One cell of the quick phase: the four octants' angles base + direction * atan(c) (base 0,
// pi/2, pi, pi/2 and direction +1, -1, -1, +1), the slope a_1 as a 27-bit head and the rest,
// c itself, and a_2 .. a_degree.
bool printQuickCell(int i, int grid, int degree)
{
    mpfr_t a[kQuickDegree + 1];
    mpfr_t v;
    mpfr_t halfPi;
    mpfr_t rest;
    mpfr_inits2(kWorking, v, halfPi, rest, static_cast<mpfr_ptr>(nullptr));
    for (mpfr_t& coefficient : a) {
        mpfr_init2(coefficient, kWorking);
    }
    taylorCoefficients(a, i, grid, degree);

    std::printf("    {{");
    mpfr_const_pi(halfPi, MPFR_RNDN);
    mpfr_div_2ui(halfPi, halfPi, 1, MPFR_RNDN);
    mpfr_set_si(v, i, MPFR_RNDN);
    mpfr_div_si(v, v, grid, MPFR_RNDN);
    mpfr_atan(a[0], v, MPFR_RNDN);
    const int halfTurns[4] = {0, 1, 2, 1};
    const int directions[4] = {1, -1, -1, 1};
    for (int octant = 0; octant < 4; ++octant) {
        mpfr_mul_si(v, halfPi, halfTurns[octant], MPFR_RNDN);
        if (directions[octant] > 0) {
            mpfr_add(v, v, a[0], MPFR_RNDN);
        } else {
            mpfr_sub(v, v, a[0], MPFR_RNDN);
        }
        printDoubleDouble(v, octant < 3 ? ", " : "}, ");
    }

    const double slopeHead = roundedToBits(a[1], 27);
    mpfr_sub_d(rest, a[1], slopeHead, MPFR_RNDN);
    std::printf("{%a, %a}, %a, {", slopeHead, mpfr_get_d(rest, MPFR_RNDN),
                static_cast<double>(i) / grid);
    for (int k = 2; k <= degree; ++k) {
        // + 0.0: the even coefficients about c = 0 are zeros, written without a sign.
        std::printf("%a%s", mpfr_get_d(a[k], MPFR_RNDN) + 0.0, k < degree ? ", " : "");
    }
    std::printf("}},\n");
    const bool within = roundingsWithinShare(a, i, grid, degree);
    for (mpfr_t& coefficient : a) {
        mpfr_clear(coefficient);
    }
    mpfr_clears(v, halfPi, rest, static_cast<mpfr_ptr>(nullptr));
    return within;
}

void atanOfFraction(mpfr_t result, int numerator, int denominator)
{
    mpfr_set_si(result, numerator, MPFR_RNDN);
    mpfr_div_si(result, result, denominator, MPFR_RNDN);
    mpfr_atan(result, result, MPFR_RNDN);
}

} // namespace

int main()
{
    mpfr_t v;
    mpfr_init2(v, kWorking);

    std::printf("// SPDX-License-Identifier: MIT\n#pragma once\n\n");
    std::printf("// Generated by tools/tables/atan_tables.cpp from MPFR; do not edit.\n");
    std::printf("//\n");
    std::printf("// Private to the library.\n\n");
    std::printf("#include \"elementary/floating_point_toolkit.h\"\n\n");
    std::printf("namespace norvex_elementary {\n");
    std::printf("namespace atan_tables {\n\n");

    std::printf("// pi/2 and pi, each the sum of two doubles rounded to nearest.\n");
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_div_2ui(v, v, 1, MPFR_RNDN);
    std::printf("constexpr DoubleDouble kHalfPi = ");
    printDoubleDouble(v, ";\n");
    mpfr_mul_2ui(v, v, 1, MPFR_RNDN);
    std::printf("constexpr DoubleDouble kPi = ");
    printDoubleDouble(v, ";\n\n");

    std::printf(
        "// The grids of the quick and the fast phase: c = i / kQuickGrid and i / kFastGrid.\n");
    std::printf("constexpr int kQuickGrid = %d;\n", kQuickGrid);
    std::printf("constexpr int kFastGrid = %d;\n\n", kFastGrid);
    std::printf(
        "// The quick phase's cells, c = i / %d, i = 0 .. %d: atan(c + h) = atan(c) + slope h +\n"
        "// sum_k power[k - 2] h^k, k = 2 .. %d, and angle[octant] = base + direction atan(c)\n"
        "// for the octants of atan2.cpp. slope.hi has 27 significant bits.\n",
        kQuickGrid, kQuickGrid, kQuickDegree);
    std::printf("struct QuickCell {\n    DoubleDouble angle[4];\n    DoubleDouble slope;\n"
                "    double point;\n    double power[%d];\n};\n",
                kQuickDegree - 1);
    std::printf("constexpr QuickCell kAtanQuickGrid[kQuickGrid + 1] = {\n");
    bool within = true;
    for (int i = 0; i <= kQuickGrid; ++i) {
        within = printQuickCell(i, kQuickGrid, kQuickDegree) && within;
    }
    std::printf("};\n\n");
    if (!within) {
        std::fprintf(stderr, "a quick cell's roundings exceed %a of its angle\n",
                     kQuickRoundingShare);
        return 1;
    }

    std::printf("// atan(i / %d), i = 0 .. %d, as hi + lo.\n", kFastGrid, kFastGrid);
    std::printf("constexpr DoubleDouble kAtanFastGrid[kFastGrid + 1] = {\n");
    for (int i = 0; i <= kFastGrid; ++i) {
        atanOfFraction(v, i, kFastGrid);
        std::printf("    ");
        printDoubleDouble(v, ",\n");
    }
    std::printf("};\n\n");

    std::printf("} // namespace atan_tables\n");
    std::printf("} // namespace norvex_elementary\n");
    mpfr_clear(v);
    return 0;
}
