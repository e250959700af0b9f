// SPDX-License-Identifier: MIT
// Chooses the kernels' vector unit on the first call and sends each bulk query to it.

#include "kernels/units.h"

#if NORVEX_MATH_KERNELS_ACTIVE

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

std::size_t transformPoints(Isa isa, const Affine& m, const Point2D* in, Point2D* out,
                            std::size_t count)
{
    switch (isa) {
    case Isa::avx2:
        return avx2::transformPoints(m, in, out, count);
    case Isa::sse2:
        return sse2::transformPoints(m, in, out, count);
    case Isa::plain:
        break;
    }
    return 0;
}

std::size_t lineDistances(Isa isa, const Point2D* points, std::size_t count, double originX,
                          double originY, double directionX, double directionY, double* out)
{
    switch (isa) {
    case Isa::avx2:
        return avx2::lineDistances(points, count, originX, originY, directionX, directionY, out);
    case Isa::sse2:
        return sse2::lineDistances(points, count, originX, originY, directionX, directionY, out);
    case Isa::plain:
        break;
    }
    return 0;
}

std::size_t containsPoints(Isa isa, const Edges& rect, const Point2D* points, std::size_t count,
                           bool* out)
{
    switch (isa) {
    case Isa::avx2:
        return avx2::containsPoints(rect, points, count, out);
    case Isa::sse2:
        return sse2::containsPoints(rect, points, count, out);
    case Isa::plain:
        break;
    }
    return 0;
}

std::size_t intersectsRects(Isa isa, const Edges& rect, const Rect2D* rects, std::size_t count,
                            bool* out)
{
    switch (isa) {
    case Isa::avx2:
        return avx2::intersectsRects(rect, rects, count, out);
    case Isa::sse2:
        return sse2::intersectsRects(rect, rects, count, out);
    case Isa::plain:
        break;
    }
    return 0;
}

std::size_t containsRects(Isa isa, const Edges& rect, const Rect2D* rects, std::size_t count,
                          bool* out)
{
    switch (isa) {
    case Isa::avx2:
        return avx2::containsRects(rect, rects, count, out);
    case Isa::sse2:
        return sse2::containsRects(rect, rects, count, out);
    case Isa::plain:
        break;
    }
    return 0;
}

std::size_t segmentsIntersectCircle(Isa isa, const Point2D* a, const Point2D* b, std::size_t count,
                                    const Point2D& c, double r, bool* out)
{
    switch (isa) {
    case Isa::avx2:
        return avx2::segmentsIntersectCircle(a, b, count, c, r, out);
    case Isa::sse2:
        return sse2::segmentsIntersectCircle(a, b, count, c, r, out);
    case Isa::plain:
        break;
    }
    return 0;
}

} // namespace norvex_kernels

#endif
