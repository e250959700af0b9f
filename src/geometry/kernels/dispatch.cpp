// SPDX-License-Identifier: MIT
// Chooses the kernels' vector unit on the first call and sends each bulk query to it.

#include "kernels/units.h"

#if NORVEX_MATH_KERNELS_ACTIVE && defined(__x86_64__)

#include <cpuid.h>

namespace norvex_kernels {
namespace {

// AVX2 needs the CPU's support and the operating system's: XGETBV must report that it saves
// the SSE and AVX register state (bits 1 and 2 of XCR0).
bool cpuHasAvx2()
{
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0 ||
        (ecx & bit_AVX) == 0) {
        return false;
    }
    unsigned xcr0 = 0;
    unsigned xcr0High = 0;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0U));
    if ((xcr0 & 6U) != 6U || __get_cpuid_max(0, nullptr) < 7) {
        return false;
    }
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    return (ebx & bit_AVX2) != 0;
}

} // namespace

Isa activeIsa()
{
    // A function-local constant: initialised on the first call, once, under the guard the
    // language makes thread-safe, so loading the library runs nothing of this.
    static const Isa chosen = cpuHasAvx2() ? Isa::avx2 : Isa::sse2;
    return chosen;
}

// Each kernel of kernel_list.h sent to the unit asked for.
#define NORVEX_MATH_DISPATCH(name, parameters, arguments)                                          \
    std::size_t name(Isa isa, NORVEX_MATH_UNWRAP parameters)                                       \
    {                                                                                              \
        switch (isa) {                                                                             \
        case Isa::avx2:                                                                            \
            return avx2::name arguments;                                                           \
        case Isa::sse2:                                                                            \
            return sse2::name arguments;                                                           \
        case Isa::plain:                                                                           \
            break;                                                                                 \
        }                                                                                          \
        return 0;                                                                                  \
    }
NORVEX_MATH_BULK_KERNELS(NORVEX_MATH_DISPATCH)
#undef NORVEX_MATH_DISPATCH

} // namespace norvex_kernels

#endif
