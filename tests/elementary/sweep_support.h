// SPDX-License-Identifier: MIT
#pragma once

// Shared by the correct-rounding sweeps of the library's own sin, cos, atan2 and hypot: how
// many inputs a sweep takes, and the correctly rounded reference from MPFR.
//
// NORVEX_MATH_SWEEP=short runs a thousandth of each sweep (sanitizer and valgrind builds),
// NORVEX_MATH_SWEEP=long ten times as many (the opt-in long run); unset, the CI-sized run.

#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sweep {

inline std::uint64_t count(std::uint64_t ciSized)
{
    const char* mode = std::getenv("NORVEX_MATH_SWEEP");
    if (mode != nullptr && std::strcmp(mode, "short") == 0) {
        return ciSized / 1000 + 1;
    }
    if (mode != nullptr && std::strcmp(mode, "long") == 0) {
        return ciSized * 10;
    }
    return ciSized;
}

inline std::uint64_t bitsOf(double d)
{
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

inline double fromBits(std::uint64_t u)
{
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// MPFR evaluates at the precision of a double and rounds to nearest: the correctly rounded
// result, with subnormal results rounded once (mpfr_subnormalize) as a double holds them.
class Reference {
public:
    Reference()
    {
        mpfr_set_default_prec(53);
        mpfr_inits2(53, x_, y_, r_, static_cast<mpfr_ptr>(nullptr));
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    ~Reference()
    {
        mpfr_clears(x_, y_, r_, static_cast<mpfr_ptr>(nullptr));
    }

    using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

    double operator()(Unary f, double x)
    {
        const ExponentRange range;
        mpfr_set_d(x_, x, MPFR_RNDN);
        const int t = f(r_, x_, MPFR_RNDN);
        mpfr_subnormalize(r_, mpfr_check_range(r_, t, MPFR_RNDN), MPFR_RNDN);
        return mpfr_get_d(r_, MPFR_RNDN);
    }

    double operator()(Binary f, double x, double y)
    {
        const ExponentRange range;
        mpfr_set_d(x_, x, MPFR_RNDN);
        mpfr_set_d(y_, y, MPFR_RNDN);
        const int t = f(r_, x_, y_, MPFR_RNDN);
        mpfr_subnormalize(r_, mpfr_check_range(r_, t, MPFR_RNDN), MPFR_RNDN);
        return mpfr_get_d(r_, MPFR_RNDN);
    }

private:
    // The exponent range of a double, so that overflow, underflow and subnormals round as
    // they do in double arithmetic.
    struct ExponentRange {
        ExponentRange() : emin(mpfr_get_emin()), emax(mpfr_get_emax())
        {
            mpfr_set_emin(-1073);
            mpfr_set_emax(1024);
        }
        ~ExponentRange()
        {
            mpfr_set_emin(emin);
            mpfr_set_emax(emax);
        }
        ExponentRange(const ExponentRange&) = delete;
        ExponentRange& operator=(const ExponentRange&) = delete;
        mpfr_exp_t emin;
        mpfr_exp_t emax;
    };

    mpfr_t x_, y_, r_;
};

inline std::string hex(double d)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", d);
    return buffer;
}

} // namespace sweep
