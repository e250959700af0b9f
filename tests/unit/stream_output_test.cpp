// SPDX-License-Identifier: MIT
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/rect2d.h>

#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ios>
#include <limits>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Each call uses a fresh stream, so the result reflects default formatting and no setting leaks
// from one case to the next.
template <class T>
std::string text(const T& value)
{
    std::ostringstream os;
    os << value;
    return os.str();
}

// Counts how often the stream asks the buffer to reach its destination.
class FlushCountingBuffer : public std::stringbuf {
public:
    int flushes = 0;

protected:
    // A flush of the stream, including the one in std::endl, reaches the buffer through this hook.
    // Passing the call on to the base class keeps its result, so counting does not alter the
    // stream's state.
    int sync() override
    {
        ++flushes;
        return std::stringbuf::sync();
    }
};

// Refuses every character, as a full disk or a closed pipe would.
class RefusingBuffer : public std::streambuf {
protected:
    // The base buffer has no put area, so the first character written already lands here.
    // Returning eof reports the failure to the stream.
    int_type overflow(int_type) override
    {
        return traits_type::eof();
    }
};

} // namespace

TEST(PointOutput, WritesBracesAndSemicolonWithDefaultSettings)
{
    struct Case {
        const char* name;
        Point2D point;
        const char* expected;
    };
    // The default format has six significant digits and switches to an exponent when the decimal
    // exponent is below -4 or at least 6. Hence 2000000 becomes 2e+06 and 123456789 becomes
    // 1.23457e+08.
    const Case cases[] = {
        {"simple", {1.5, -2}, "{ 1.5 ; -2 }"},
        {"large switches to exponent", {0.1, 2000000}, "{ 0.1 ; 2e+06 }"},
        {"small switches to exponent", {0.25, 1e-10}, "{ 0.25 ; 1e-10 }"},
        {"six significant digits", {3.14159265, 123456789}, "{ 3.14159 ; 1.23457e+08 }"},
        {"integers", {0, 10}, "{ 0 ; 10 }"},
        {"negative zero", {-0.0, 0.0}, "{ -0 ; 0 }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(c.point), c.expected);
    }
}

TEST(PointOutput, WritesNonFiniteValuesAsTheStreamDoes)
{
    // How NaN and its sign are spelled depends on the standard library, so the expected text is
    // produced by inserting the plain numbers into a second stream.
    const Point2D points[] = {{kNaN, kInf}, {-kInf, -kNaN}};
    for (const Point2D& p : points) {
        std::ostringstream reference;
        reference << "{ " << p.x << " ; " << p.y << " }";
        EXPECT_EQ(text(p), reference.str());
    }
    EXPECT_EQ(text(Point2D{kInf, -kInf}), "{ inf ; -inf }");
}

TEST(PointOutput, ReturnsTheSameStreamSoInsertionsChain)
{
    std::ostringstream os;
    std::ostream& returned = os << Point2D{1, 2};
    EXPECT_EQ(&returned, static_cast<std::ostream*>(&os));
    os << Point2D{3, 4} << Point2D{5, 6};
    EXPECT_EQ(os.str(), "{ 1 ; 2 }{ 3 ; 4 }{ 5 ; 6 }");
}

TEST(PointOutput, FieldWidthPadsTheOpeningBraceOnly)
{
    std::ostringstream right;
    // A width applies to the next insertion only and is then reset to 0. That insertion is the
    // two-character "{ ", so four fill characters precede it and the numbers stay unpadded.
    right << std::setw(6) << std::setfill('*') << Point2D{1, 2};
    EXPECT_EQ(right.str(), "****{ 1 ; 2 }");
    EXPECT_EQ(right.width(), 0);

    std::ostringstream left;
    // With left alignment the four fill spaces follow "{ ", so five spaces stand between the brace
    // and the 1.
    left << std::left << std::setw(6) << Point2D{1, 2};
    EXPECT_EQ(left.str(), "{     1 ; 2 }");

    std::ostringstream narrow;
    // A width smaller than the text never shortens it.
    narrow << std::setw(1) << Point2D{1, 2};
    EXPECT_EQ(narrow.str(), "{ 1 ; 2 }");
}

TEST(PointOutput, FollowsTheStreamsNumberSettings)
{
    std::ostringstream precision;
    precision << std::setprecision(2) << Point2D{1.26, 7};
    EXPECT_EQ(precision.str(), "{ 1.3 ; 7 }");

    std::ostringstream fixed;
    // 0.25 is exact in binary, so one decimal is a true tie, and the expected text has it going to
    // the even digit, 0.2.
    fixed << std::fixed << std::setprecision(1) << Point2D{0.25, -3};
    EXPECT_EQ(fixed.str(), "{ 0.2 ; -3.0 }");

    std::ostringstream signs;
    signs << std::showpos << std::uppercase << Point2D{2, kInf};
    EXPECT_EQ(signs.str(), "{ +2 ; +INF }");
}

TEST(PointOutput, NeverFlushes)
{
    FlushCountingBuffer buffer;
    std::ostream os(&buffer);
    os << Point2D{1, 2} << Point2D{3, 4};
    // The text still reaches the buffer, as the next check shows; only the sync request is absent.
    EXPECT_EQ(buffer.flushes, 0);
    EXPECT_EQ(buffer.str(), "{ 1 ; 2 }{ 3 ; 4 }");
}

TEST(RectOutput, WritesBothStoredCornersAndEndsTheLine)
{
    EXPECT_EQ(text(Rect2D(Point2D{0, 0}, Point2D{10, 5})),
              "topLeft = { 0 ; 5 }; bottomRight = { 10 ; 0 }\n");
    EXPECT_EQ(text(Rect2D(Point2D{10, 0}, Point2D{0, 5})),
              "topLeft = { 0 ; 5 }; bottomRight = { 10 ; 0 }\n");
    // The larger y belongs to the top-left corner although both y values are given the other way
    // round from the first case, and the negative zero keeps its sign as the bottom edge.
    EXPECT_EQ(text(Rect2D(Point2D{-1.5, 2e6}, Point2D{0.25, -0.0})),
              "topLeft = { -1.5 ; 2e+06 }; bottomRight = { 0.25 ; -0 }\n");
}

TEST(RectOutput, FlushesExactlyOnce)
{
    FlushCountingBuffer buffer;
    std::ostream os(&buffer);
    os << Rect2D(Point2D{0, 0}, Point2D{1, 1});
    // The counter is never reset, so one flush per rectangle reads as 1 here and 2 after the
    // second insertion.
    EXPECT_EQ(buffer.flushes, 1);
    os << Rect2D(Point2D{2, 2}, Point2D{3, 3});
    EXPECT_EQ(buffer.flushes, 2);
    EXPECT_EQ(buffer.str(), "topLeft = { 0 ; 1 }; bottomRight = { 1 ; 0 }\n"
                            "topLeft = { 2 ; 3 }; bottomRight = { 3 ; 2 }\n");
}

TEST(RectOutput, ReturnsTheSameStreamSoInsertionsChain)
{
    std::ostringstream os;
    const Rect2D r(Point2D{0, 0}, Point2D{1, 1});
    std::ostream& returned = os << r;
    EXPECT_EQ(&returned, static_cast<std::ostream*>(&os));
    // The rectangle ends its line itself, so the point that follows starts on a new one.
    os << r << Point2D{7, 8};
    EXPECT_EQ(os.str(), "topLeft = { 0 ; 1 }; bottomRight = { 1 ; 0 }\n"
                        "topLeft = { 0 ; 1 }; bottomRight = { 1 ; 0 }\n"
                        "{ 7 ; 8 }");
}

TEST(RectOutput, FieldWidthPadsTheFirstLabelOnly)
{
    const Rect2D r(Point2D{0, 0}, Point2D{10, 5});
    std::ostringstream right;
    // The label "topLeft = " has ten characters, so a width of 12 adds two fill characters before
    // it, or after it when aligned left.
    right << std::setw(12) << r;
    EXPECT_EQ(right.str(), "  topLeft = { 0 ; 5 }; bottomRight = { 10 ; 0 }\n");

    std::ostringstream left;
    left << std::left << std::setfill('.') << std::setw(12) << r;
    EXPECT_EQ(left.str(), "topLeft = ..{ 0 ; 5 }; bottomRight = { 10 ; 0 }\n");
}

TEST(RectOutput, FollowsTheStreamsPrecision)
{
    std::ostringstream os;
    // Two significant digits turn 100.5 into 1e+02, because its decimal exponent 2 reaches the
    // precision. The setting lasts for all four numbers, unlike a width.
    os << std::setprecision(2) << Rect2D(Point2D{1.26, 7}, Point2D{-0.333, 100.5});
    EXPECT_EQ(os.str(), "topLeft = { -0.33 ; 1e+02 }; bottomRight = { 1.3 ; 7 }\n");
}

TEST(StreamOutput, FailedStreamGetsNothingAndNoException)
{
    std::ostringstream os;
    os.setstate(std::ios::failbit);
    std::ostream* returned = nullptr;
    // The assignment sits inside the macro so that the returned reference can be checked once the
    // insertion has finished.
    EXPECT_NO_THROW(returned = &(os << Point2D{1, 2}));
    EXPECT_EQ(returned, static_cast<std::ostream*>(&os));
    EXPECT_NO_THROW(returned = &(os << Rect2D(Point2D{0, 0}, Point2D{1, 1})));
    EXPECT_EQ(returned, static_cast<std::ostream*>(&os));
    EXPECT_EQ(os.str(), "");
    EXPECT_TRUE(os.fail());
}

TEST(StreamOutput, RefusedWritesAreRecordedInTheStreamState)
{
    RefusingBuffer buffer;
    std::ostream os(&buffer);
    std::ostream* returned = nullptr;
    // A new stream has an empty exception mask, so the refused write only sets badbit.
    EXPECT_NO_THROW(returned = &(os << Point2D{1, 2}));
    EXPECT_EQ(returned, &os);
    EXPECT_TRUE(os.bad());
}

TEST(StreamOutput, TheStreamsExceptionMaskDecides)
{
    RefusingBuffer pointBuffer;
    std::ostream pointStream(&pointBuffer);
    // The mask is set while the stream is still good; exceptions() throws at once if a masked bit
    // is already set.
    pointStream.exceptions(std::ios::badbit);
    EXPECT_THROW(pointStream << (Point2D{1, 2}), std::ios_base::failure);

    RefusingBuffer rectBuffer;
    std::ostream rectStream(&rectBuffer);
    rectStream.exceptions(std::ios::badbit);
    EXPECT_THROW(rectStream << Rect2D(Point2D{0, 0}, Point2D{1, 1}), std::ios_base::failure);

#if defined(__GLIBCXX__)
    // libstdc++'s sentry sets failbit on a stream that is already bad, so a mask on failbit
    // turns the insertion into an exception even before anything is written.
    std::ostringstream bad;
    // The order matters: badbit is set while no mask is active, and the mask then names only
    // failbit, so neither call throws and the exception can come only from the insertion.
    bad.setstate(std::ios::badbit);
    bad.exceptions(std::ios::failbit);
    EXPECT_THROW(bad << (Point2D{1, 2}), std::ios_base::failure);
    EXPECT_EQ(bad.str(), "");
#endif
}
