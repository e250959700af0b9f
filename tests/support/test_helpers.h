// SPDX-License-Identifier: MIT
#pragma once

#include <Norvex_Math/point2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <sstream>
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

// The same bits, except that any NaN matches any NaN. Which NaN an operation on NaN operands
// returns is fixed neither by IEEE 754 nor by C++: compilers swap the operands of + and *
// freely, and x86 passes on the first operand's NaN (or its own negative default NaN for
// inf - inf), so a NaN's sign and payload may differ between two builds of the same formula.
inline bool sameValue(double expected, double actual)
{
    return bitsOf(expected) == bitsOf(actual) || (std::isnan(expected) && std::isnan(actual));
}

inline std::string hex(double value)
{
    std::ostringstream os;
    os << std::hexfloat << value;
    return os.str();
}

inline std::string hex(const Point2D& p)
{
    return "(" + hex(p.x) + ", " + hex(p.y) + ")";
}

inline bool sameBits(const Point2D& a, const Point2D& b)
{
    return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y);
}

inline ::testing::AssertionResult assertSamePoint(const char* expectedExpr, const char* actualExpr,
                                                  const Point2D& expected, const Point2D& actual)
{
    if (sameBits(expected, actual)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actualExpr << " is " << hex(actual) << ", expected "
                                         << expectedExpr << " = " << hex(expected);
}

// Equality is symmetric, and != is the negation of == in both orders. Taken by value: the
// curves' operator== and operator!= are non-const members.
template <class Value>
void expectEqualBothWays(Value a, Value b, bool equal)
{
    EXPECT_EQ(a == b, equal);
    EXPECT_EQ(b == a, equal);
    EXPECT_EQ(a != b, !equal);
    EXPECT_EQ(b != a, !equal);
}

} // namespace test_helpers

// Same bits, so -0.0 differs from 0.0 and a NaN must be the very same NaN: for copied values and
// results that are never NaN. EXPECT_SAME_VALUE is for arithmetic that may give a NaN.
#define EXPECT_SAME_BITS(expected, actual)                                                         \
    EXPECT_EQ(test_helpers::bitsOf(expected), test_helpers::bitsOf(actual))                        \
        << "expected " << (expected) << ", got " << (actual)

// For results of arithmetic: exact bits, but any NaN for a NaN.
#define EXPECT_SAME_VALUE(expected, actual) EXPECT_PRED2(test_helpers::sameValue, expected, actual)

// Both coordinates of a Point2D, bit for bit, shown in hexadecimal on failure.
#define EXPECT_SAME_POINT_BITS(expected, actual)                                                   \
    EXPECT_PRED_FORMAT2(test_helpers::assertSamePoint, expected, actual)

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
