// SPDX-License-Identifier: MIT
#pragma once

// What the table generators share: MPFR numbers at one precision, pi/2 (every table's pi
// comes from it), and the printers of the entries they share, which write exactly what
// clang-format keeps, so that a generator's output is the committed header byte for byte
// (the tables.*.up_to_date tests compare them).

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>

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

} // namespace table_writer
