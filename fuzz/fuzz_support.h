// SPDX-License-Identifier: MIT
#pragma once

// Shared by the libFuzzer harnesses: turns the fuzzer's bytes into operation codes and
// doubles, and checks invariants by trapping, which libFuzzer reports as a crash with the
// input that caused it.

#include <Norvex_Math/icurve2d.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            __builtin_trap();                                                                      \
        }                                                                                          \
    } while (false)

namespace fuzz {

// Reads the input front to back; once it is exhausted every read gives 0, so a harness
// never needs to check the length before reading.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    [[nodiscard]] bool done() const
    {
        return pos_ >= size_;
    }

    std::uint8_t byte()
    {
        return done() ? 0 : data_[pos_++];
    }

    // A value below n.
    std::size_t pick(std::size_t n)
    {
        return byte() % n;
    }

    // Half of the selectors name a value of the table below (the boundaries the library
    // cares about); the other half take the next eight bytes as a raw bit pattern, which
    // reaches every double, NaN payloads and subnormals included.
    double number()
    {
        const std::uint8_t selector = byte();
        if (selector < 128) {
            return special(selector);
        }
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            bits = bits << 8 | byte();
        }
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    Point2D point()
    {
        return Point2D{number(), number()};
    }
    Vector2D vector()
    {
        return Vector2D{number(), number()};
    }

private:
    static double special(std::uint8_t selector)
    {
        static const double table[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            0.5,
            2.0,
            3.0,
            4.0,
            -5.0,
            10.0,
            0.1,
            1e-9,
            -1e-9,
            9e-10,
            1.1e-9,
            3.141592653589793,
            1.5707963267948966,
            -3.141592653589793,
            1e16,
            9007199254740993.0,
            1e200,
            -1e200,
            1e-200,
            1e308,
            -1e308,
            DBL_MAX,
            -DBL_MAX,
            DBL_MIN,
            -DBL_MIN,
            std::numeric_limits<double>::denorm_min(),
            -std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(),
            -std::numeric_limits<double>::quiet_NaN(),
        };
        constexpr std::size_t count = sizeof table / sizeof table[0];
        // The rest of the selectors give small integers, -40 to 52, common in geometry.
        if (selector < count) {
            return table[selector];
        }
        return static_cast<double>(static_cast<int>(selector) - 75);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Equal, or both NaN; +0 and -0 count as equal.
inline bool sameValue(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

inline bool sameValue(const Point2D& a, const Point2D& b)
{
    return sameValue(a.x, b.x) && sameValue(a.y, b.y);
}

// The same bits, except that all NaNs count as one: no result promises a NaN's sign or
// payload, which depend on the order a compiler picks for the operands of a commutative
// operation.
inline bool sameBits(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool sameBits(const Point2D& a, const Point2D& b)
{
    return sameBits(a.x, b.x) && sameBits(a.y, b.y);
}

inline bool isFinite(const Point2D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

inline bool isFinite(const Vector2D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A copy of `values` in a block of its own, 32-byte aligned or 8 bytes past that (off the
// alignment of every vector load), ending exactly where the allocation ends so that
// AddressSanitizer reports any access past the last element. No elements: a null pointer,
// which a bulk call with a count of 0 must accept.
template <class T>
class Placed {
public:
    Placed(const std::vector<T>& values, bool shifted) : size_(values.size())
    {
        static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= 8,
                      "placed 8 bytes off the block's alignment, never destroyed");
        if (values.empty()) {
            return;
        }
        const std::size_t shift = shifted ? 8 : 0;
        block_.reset(static_cast<unsigned char*>(
            ::operator new[](shift + size_ * sizeof(T), std::align_val_t{32})));
        unsigned char* start = block_.get() + shift;
        for (std::size_t i = 0; i < size_; ++i) {
            new (start + i * sizeof(T)) T(values[i]);
        }
        data_ = std::launder(reinterpret_cast<T*>(start));
    }

    // An output for the results `expected`, filled with a value that differs from each of
    // them, so that an element a bulk call leaves unwritten is seen as wrong.
    static Placed unlike(const std::vector<T>& expected, bool shifted)
    {
        std::vector<T> filler(expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            filler[i] = different(expected[i]);
        }
        return Placed(filler, shifted);
    }

    [[nodiscard]] T* data() const
    {
        return data_;
    }
    [[nodiscard]] std::size_t size() const
    {
        return size_;
    }
    T& operator[](std::size_t i) const
    {
        return data_[i];
    }

private:
    static bool different(bool value)
    {
        return !value;
    }
    static double different(double value)
    {
        return std::isnan(value) ? 0.0 : std::numeric_limits<double>::quiet_NaN();
    }
    static Point2D different(const Point2D& value)
    {
        return Point2D{different(value.x), different(value.y)};
    }

    struct Release {
        void operator()(unsigned char* block) const
        {
            ::operator delete[](block, std::align_val_t{32});
        }
    };
    std::unique_ptr<unsigned char[], Release> block_;
    T* data_ = nullptr;
    std::size_t size_;
};

// Runs f and reports whether it threw std::invalid_argument with exactly `message`. Any
// other exception, or that type with another message, is a finding.
template <class F>
bool throwsExactly(const char* message, F&& f)
{
    try {
        f();
        return false;
    } catch (const std::invalid_argument& error) {
        if (std::strcmp(error.what(), message) != 0) {
            std::fprintf(stderr, "unexpected message: %s\n", error.what());
            __builtin_trap();
        }
        return true;
    } catch (...) {
        std::fprintf(stderr, "unexpected exception type\n");
        __builtin_trap();
    }
}

// The direction of a line, read through getPoint alone: (getPoint(T) - getPoint(0)) / T with
// T a power of two 2^8 above the point's magnitude. T * d is then exact and the two roundings
// of the sum and the difference cost at most 2^-51 per component. Empty where the point is
// too large or not finite, since nothing of the direction can be read there.
inline std::optional<Vector2D> observedDirection(const ICurve2D& line)
{
    const Point2D origin = line.getPoint(0);
    if (!isFinite(origin)) {
        return std::nullopt;
    }
    int exponent = 0;
    std::frexp(std::max({std::fabs(origin.x), std::fabs(origin.y), 1.0}), &exponent);
    if (exponent > 1000) {
        return std::nullopt;
    }
    const double t = std::ldexp(1.0, exponent + 8);
    const Point2D far = line.getPoint(t);
    return Vector2D{(far.x - origin.x) / t, (far.y - origin.y) / t};
}

// A line's direction is a unit vector: normalisation leaves a length within a few ulps of 1
// and the observation adds at most 2^-50, so 2^-46 (about 1.4e-14) is a safe bound.
constexpr double kUnitTolerance = 0x1p-46;
// Two observations of one unchanged direction differ by at most 2 * 2^-51 per component.
constexpr double kSameDirectionTolerance = 0x1p-49;

inline void checkLineInvariant(const ICurve2D& line)
{
    const std::optional<Vector2D> d = observedDirection(line);
    if (d && isFinite(*d)) {
        FUZZ_CHECK(std::fabs(std::hypot(d->x, d->y) - 1) <= kUnitTolerance);
    }
}

} // namespace fuzz
