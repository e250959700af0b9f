#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace test_helpers {

inline std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double fromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Calls the standard math functions at run time: a constant argument lets the compiler fold
// the call with its own (correctly rounded) arithmetic, which need not be the C library's.
inline double runtime(double value)
{
    volatile double v = value;
    return v;
}

} // namespace test_helpers

// Same bits, so -0.0 differs from 0.0 and NaN payloads count.
#define EXPECT_SAME_BITS(expected, actual)                                                         \
    EXPECT_EQ(test_helpers::bitsOf(expected), test_helpers::bitsOf(actual))                        \
        << "expected " << (expected) << ", got " << (actual)

// Both coordinates of a Point2D, bit for bit.
#define EXPECT_SAME_POINT_BITS(expected, actual)                                                   \
    do {                                                                                           \
        const Point2D expectedPoint_ = (expected);                                                 \
        const Point2D actualPoint_ = (actual);                                                     \
        EXPECT_SAME_BITS(expectedPoint_.x, actualPoint_.x);                                        \
        EXPECT_SAME_BITS(expectedPoint_.y, actualPoint_.y);                                        \
    } while (false)

// Checks the exception's type and its exact message, and that it is also a std::logic_error.
#define EXPECT_THROW_MSG(statement, exception_type, message)                                       \
    do {                                                                                           \
        bool caught_ = false;                                                                      \
        try {                                                                                      \
            statement;                                                                             \
        } catch (const exception_type& error_) {                                                   \
            caught_ = true;                                                                        \
            EXPECT_EQ(std::string(error_.what()), std::string(message));                           \
            EXPECT_NE(dynamic_cast<const std::logic_error*>(&error_), nullptr);                    \
        }                                                                                          \
        EXPECT_TRUE(caught_) << #statement " did not throw " #exception_type;                      \
    } while (false)
