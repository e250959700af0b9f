// SPDX-License-Identifier: MIT
#pragma once

// What the SSE2 and AVX2 kernels share: their entry points (from kernel_list.h), seen by the
// dispatcher, the layouts they read, the spreading of a lane mask into bools, and the bounds
// within which the segment lanes decide alone. Private to the kernels.

#include "kernels/bulk_kernels.h"
#include "kernels/squares_margin.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace norvex_kernels {

// Lane masks become bools: entry k has byte j set to 1 exactly where bit j of k is set
// (x86 is little-endian, so the bytes land in element order).
constexpr std::array<std::uint64_t, 256> kMaskBytes = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::size_t k = 0; k < 256; ++k) {
        std::uint64_t bytes = 0;
        for (unsigned j = 0; j < 8; ++j) {
            if ((k >> j) & 1U) {
                bytes |= std::uint64_t{1} << (8 * j);
            }
        }
        table[k] = bytes;
    }
    return table;
}();

// Writes the low `Lanes` bits of mask as that many bools.
template <std::size_t Lanes>
inline void storeBools(unsigned mask, bool* out)
{
    static_assert(sizeof(bool) == 1 && Lanes <= 8, "a bool is one byte holding 0 or 1");
    std::memcpy(out, &kMaskBytes[mask & 0xFFU], Lanes);
}

// The segment lanes decide alone only where every difference of coordinates, the cross
// product and r have magnitudes in [2^-250, 2^250]: then every square, product and sum stays
// far inside the normal range, the plain arithmetic is the whole story, and the single call
// takes no fallback of its own. Both of its comparisons with r are then decided on squares:
// past an end, hypot(end - c) <= r as (end - c)^2 against r * r; with the foot on the
// segment, |cross| / sqrt(squaredLength) > r as cross^2 against r * r * squaredLength. The
// elements within the margin of squares_margin.h go to the single call.
constexpr double kSegmentLow = 0x1p-250;
constexpr double kSegmentHigh = 0x1p250;

inline bool radiusInLaneRange(double r)
{
    return r >= kSegmentLow && r <= kSegmentHigh;
}

// The entry points of each unit, with the meaning of the dispatching forms.
#define NORVEX_MATH_DECLARE_KERNEL(name, parameters, arguments) std::size_t name parameters;
namespace sse2 {
NORVEX_MATH_BULK_KERNELS(NORVEX_MATH_DECLARE_KERNEL)
} // namespace sse2
namespace avx2 {
NORVEX_MATH_BULK_KERNELS(NORVEX_MATH_DECLARE_KERNEL)
} // namespace avx2
#undef NORVEX_MATH_DECLARE_KERNEL

} // namespace norvex_kernels
