// SPDX-License-Identifier: MIT
#pragma once

// The full 128-bit product of two 64-bit integers: one instruction where the compiler offers
// a 128-bit integer (64-bit GCC and clang), four 32-bit products otherwise (32-bit targets,
// MSVC). Integer arithmetic is exact, so both give the same bits.
//
// Private to the library.

#include <cstdint>

namespace norvex_elementary {

struct Product128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

inline Product128 multiplyBy32BitHalves(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aHi = a >> 32;
    const std::uint64_t aLo = a & 0xffffffffu;
    const std::uint64_t bHi = b >> 32;
    const std::uint64_t bLo = b & 0xffffffffu;
    const std::uint64_t low = aLo * bLo;
    const std::uint64_t middle1 = aHi * bLo;
    const std::uint64_t middle2 = aLo * bHi;
    // The carry out of the middle 32 bits: three terms below 2^32 each, no overflow.
    const std::uint64_t carry =
        ((low >> 32) + (middle1 & 0xffffffffu) + (middle2 & 0xffffffffu)) >> 32;
    return {aHi * bHi + (middle1 >> 32) + (middle2 >> 32) + carry, a * b};
}

inline Product128 multiply(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__)
    __extension__ using Unsigned128 = unsigned __int128;
    const Unsigned128 p = static_cast<Unsigned128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return multiplyBy32BitHalves(a, b);
#endif
}

} // namespace norvex_elementary
