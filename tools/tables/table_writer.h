// SPDX-License-Identifier: MIT
#pragma once

// What the table generators share: MPFR numbers, the constants more than one table is built
// from (pi/2 to 2000 bits, its 256-bit limbs), and the printers of each kind of entry, which
// write exactly what clang-format keeps, so that a generator's output is the committed header
// byte for byte (the tables.*.up_to_date tests compare them).

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace table_writer {

constexpr mpfr_prec_t kPrecision = 2000;

struct Mp {
    explicit Mp(mpfr_prec_t p = kPrecision)
    {
        mpfr_init2(v, p);
    }
    ~Mp()
    {
        mpfr_clear(v);
    }
    Mp(const Mp&) = delete;
    Mp& operator=(const Mp&) = delete;
    mpfr_t v;
};

inline void halfPi(Mp& out)
{
    mpfr_const_pi(out.v, MPFR_RNDN);
    mpfr_div_2ui(out.v, out.v, 1, MPFR_RNDN);
}

// The 8 limbs of 32 bits of the 256-bit mantissa of v != 0 (top bit set), rounded to nearest
// or truncated; the binary exponent e with |v| ~ mantissa * 2^(e - 256) goes to exponent.
inline void mantissaLimbs(mpfr_srcptr v, mpfr_rnd_t rounding, std::uint32_t (&limbs)[8],
                          long& exponent)
{
    Mp r(256);
    mpfr_set(r.v, v, rounding);
    mpz_t m;
    mpz_t part;
    mpz_inits(m, part, nullptr);
    exponent = static_cast<long>(mpfr_get_z_2exp(m, r.v)) + 256;
    mpz_abs(m, m);
    for (int i = 7; i >= 0; --i) {
        mpz_fdiv_r_2exp(part, m, 32);
        limbs[i] = static_cast<std::uint32_t>(mpz_get_ui(part));
        mpz_fdiv_q_2exp(m, m, 32);
    }
    mpz_clears(m, part, nullptr);
}

// pi/2 to 256 bits: the slow phases' constant. Truncated and rounded to nearest they agree
// (bit 257 of pi/2 is 0); the generators stop if that ever stopped being true.
inline void halfPiLimbs(std::uint32_t (&limbs)[8])
{
    Mp h;
    halfPi(h);
    long exponent;
    std::uint32_t nearest[8];
    mantissaLimbs(h.v, MPFR_RNDZ, limbs, exponent);
    mantissaLimbs(h.v, MPFR_RNDN, nearest, exponent);
    for (int i = 0; i < 8; ++i) {
        if (limbs[i] != nearest[i]) {
            std::fprintf(stderr, "pi/2 to 256 bits: truncation and rounding differ\n");
            std::exit(1);
        }
    }
}

// v = hi + lo, both rounded to nearest: |v - hi - lo| <= 2^-106 |v| or so.
inline void printDoubleDouble(const char* before, mpfr_srcptr v, const char* after)
{
    Mp rest;
    const double hi = mpfr_get_d(v, MPFR_RNDN);
    mpfr_sub_d(rest.v, v, hi, MPFR_RNDN);
    const double lo = mpfr_get_d(rest.v, MPFR_RNDN);
    std::printf("%s{%a, %a}%s", before, hi, lo, after);
}

// Hex words, perLine to a line, each line indented by indent and closed by a comma.
inline void printWords(const std::uint32_t* words, int count, int perLine, const char* indent,
                       const char* suffix)
{
    for (int i = 0; i < count; ++i) {
        const bool first = i % perLine == 0;
        const bool last = i % perLine == perLine - 1 || i == count - 1;
        std::printf("%s0x%08x%s,%s", first ? indent : "", words[i], suffix, last ? "\n" : " ");
    }
}

// BigFloat(sign, exponent, limbs) with a 256-bit mantissa rounded to nearest, laid out as
// clang-format lays it out after open (what precedes it on its line): the limbs' brace under
// the first argument, as many limbs to a line as 100 columns hold.
inline void printBigFloat(const char* open, mpfr_srcptr v, const char* close)
{
    if (mpfr_zero_p(v)) {
        std::printf("%sBigFloat()%s", open, close);
        return;
    }
    std::uint32_t limbs[8];
    long exponent;
    mantissaLimbs(v, MPFR_RNDN, limbs, exponent);
    std::printf("%sBigFloat(%d, %ld,\n", open, mpfr_sgn(v) < 0 ? -1 : 1, exponent);
    const int column = static_cast<int>(std::strlen(open)) + 9;
    const int perLine = (100 - column) / 13;
    for (int i = 0; i < 8; ++i) {
        if (i % perLine == 0) {
            std::printf("%*s%s", column, "", i == 0 ? "{" : " ");
        }
        const bool endOfLine = i % perLine == perLine - 1;
        std::printf("0x%08xu%s", limbs[i], i == 7 ? "})" : (endOfLine ? ",\n" : ", "));
    }
    std::printf("%s", close);
}

} // namespace table_writer
