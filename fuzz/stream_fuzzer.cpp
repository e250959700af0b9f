// SPDX-License-Identifier: MIT
// Stream output of points and rectangles under arbitrary stream settings.
#include "fuzz_support.h"

#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>

#include <ios>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// A string buffer that counts flushes.
class CountingBuffer : public std::stringbuf {
public:
    int flushes = 0;

protected:
    // Runs when a stream flushes through its buffer, so the count tells an inserter that flushes
    // from one that only writes.
    int sync() override
    {
        ++flushes;
        return std::stringbuf::sync();
    }
};

// A number as the stream's own settings write it, at its natural width.
std::string number(const std::ostream& settings, double value)
{
    std::ostringstream out;
    // copyfmt brings over flags, precision, fill and locale but not the error state, so the
    // expected text can be built even from a stream whose failbit is set. It copies the width too,
    // which the next line has to clear or the number would come out padded.
    out.copyfmt(settings);
    out.width(0);
    out << value;
    return out.str();
}

// A literal padded to the field width the way the standard string inserter pads it.
std::string padded(const std::ostream& settings, const std::string& text)
{
    const auto width = static_cast<std::size_t>(settings.width() > 0 ? settings.width() : 0);
    if (width <= text.size()) {
        return text;
    }
    const std::string fill(width - text.size(), settings.fill());
    // Only left puts the fill after the text; right, internal and no adjustment all put it before.
    // With width 5 and fill '*', "{ " becomes "{ ***" under left and "***{ " otherwise.
    const bool left = (settings.flags() & std::ios_base::adjustfield) == std::ios_base::left;
    return left ? text + fill : fill + text;
}

// The caller passes head already padded or plain, because only the first piece of the whole output
// may take the field width.
std::string pointForm(const std::ostream& settings, const Point2D& p, const std::string& head)
{
    return head + number(settings, p.x) + " ; " + number(settings, p.y) + " }";
}

void configure(std::ostream& os, fuzz::Input& in)
{
    static const std::ios_base::fmtflags floatFields[] = {
        std::ios_base::fmtflags{}, std::ios_base::fixed, std::ios_base::scientific,
        std::ios_base::fixed | std::ios_base::scientific};
    static const std::ios_base::fmtflags adjustments[] = {std::ios_base::fmtflags{},
                                                          std::ios_base::left, std::ios_base::right,
                                                          std::ios_base::internal};
    // One byte drives all the flags: 53 (32 + 16 + 4 + 1) selects fixed, left, showpos and
    // showpoint.
    const std::uint8_t flags = in.byte();
    os.setf(floatFields[flags & 3], std::ios_base::floatfield);
    os.setf(adjustments[(flags >> 2) & 3], std::ios_base::adjustfield);
    if (flags & 16) {
        os.setf(std::ios_base::showpos);
    }
    if (flags & 32) {
        os.setf(std::ios_base::showpoint);
    }
    if (flags & 64) {
        os.setf(std::ios_base::uppercase);
    }
    os.precision(static_cast<std::streamsize>(in.pick(40)));
    // Keeps the fill in printable ASCII, 32 to 126: byte 200 gives 200 % 95 + 32 = 42, which is
    // '*'.
    os.fill(static_cast<char>(in.byte() % 95 + 32));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    while (!in.done()) {
        CountingBuffer buffer;
        std::ostream os(&buffer);
        configure(os, in);
        const std::streamsize width = static_cast<std::streamsize>(in.pick(24));
        const bool failed = in.pick(8) == 0;
        if (failed) {
            os.setstate(std::ios_base::failbit);
        }
        const Point2D first = in.point();
        const Point2D second = in.point();
        std::string expected;
        try {
            if (in.pick(2) == 0) {
                os.width(width);
                // The expected text has to be built before the insertion, which uses up the width
                // that padded reads.
                expected = pointForm(os, first, padded(os, "{ "));
                FUZZ_CHECK(&(os << first) == &os);
                FUZZ_CHECK(buffer.flushes == 0);
            } else {
                const Rect2D r(first, second);
                os.width(width);
                expected = padded(os, "topLeft = ") + pointForm(os, r.topLeft(), "{ ") +
                           "; bottomRight = " + pointForm(os, r.bottomRight(), "{ ") + "\n";
                FUZZ_CHECK(&(os << r) == &os);
                FUZZ_CHECK(buffer.flushes == (failed ? 0 : 1));
            }
        } catch (...) {
            // Without an exception mask nothing may escape the inserters.
            __builtin_trap();
        }
        // The width applies to the first piece only and is then used up.
        FUZZ_CHECK(os.width() == 0 || failed);
        FUZZ_CHECK(buffer.str() == (failed ? std::string() : expected));
    }
    return 0;
}
