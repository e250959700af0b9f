// SPDX-License-Identifier: MIT
#pragma once

// Private to the library.

#include <cstdint>

namespace norvex_elementary {

// Unsigned integers of any length held as 32-bit limbs, most significant first, as the exact
// argument reduction keeps its products.
namespace limbs {

// The number of zero bits above the highest one of v, which is not 0: in five halving steps
// rather than one bit at a time.
inline int leadingZeros(std::uint32_t v)
{
    int n = 0;
    for (int width = 16; width > 0; width /= 2) {
        if ((v >> (32 - width)) == 0) {
            n += width;
            v <<= width;
        }
    }
    return n;
}

// Bits [first, first + 32) of the integer held by count limbs, counting from the top; bits
// past the end read as zero.
inline std::uint32_t bitsAt(const std::uint32_t* limbs, int count, int first)
{
    const int index = first / 32;
    const int shift = first % 32;
    const std::uint32_t hi = index < count ? limbs[index] : 0u;
    if (shift == 0) {
        return hi;
    }
    const std::uint32_t lo = index + 1 < count ? limbs[index + 1] : 0u;
    return (hi << shift) | (lo >> (32 - shift));
}

} // namespace limbs

} // namespace norvex_elementary
