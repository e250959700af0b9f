// SPDX-License-Identifier: MIT
#pragma once

// The one seeded source of random doubles of the tests (the sweeps of the elementary
// functions, the bulk forms): mt19937_64, whose sequence the standard fixes, and draws
// written out here rather than the library's distributions, so that a seed gives the same
// inputs with every standard library.

#include <cstdint>
#include <cstring>
#include <random>

namespace test_random {

class Doubles {
public:
    explicit Doubles(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t bits()
    {
        return engine_();
    }

    // Uniform in [low, high] (the modulo's bias is far below what a test can see).
    int integer(int low, int high)
    {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
        return static_cast<int>(low + static_cast<std::int64_t>(bits() % span));
    }

    // Uniform in [low, high), on a grid of 2^-53 of the width.
    double uniform(double low, double high)
    {
        const double unit = static_cast<double>(bits() >> 11) * 0x1p-53;
        return low + (high - low) * unit;
    }

    // Positive, random significand, binary exponent uniform in [lowest, highest]; below -1022
    // the significand is shifted down into a subnormal.
    double withExponent(int lowest, int highest)
    {
        const int exponent = integer(lowest, highest);
        const std::uint64_t significand = bits() & ((std::uint64_t{1} << 52) - 1);
        if (exponent >= -1022) {
            return fromBits(static_cast<std::uint64_t>(exponent + 1023) << 52 | significand);
        }
        const auto shift = static_cast<unsigned>(-1022 - exponent);
        return fromBits(((std::uint64_t{1} << 52) | significand) >> shift);
    }

    double withRandomSign(double v)
    {
        return (bits() & 1) != 0 ? -v : v;
    }

    template <class T, std::size_t N>
    const T& oneOf(const T (&values)[N])
    {
        return values[bits() % N];
    }

private:
    static double fromBits(std::uint64_t u)
    {
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }

    std::mt19937_64 engine_;
};

} // namespace test_random
