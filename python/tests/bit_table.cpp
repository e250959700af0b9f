// SPDX-License-Identifier: MIT
// Writes a seeded table of inputs and of what the library answers for them, one call a line:
//   <operation>|<inputs>|<outputs>
// a double as the 16 hex digits of its bits, a bool as T or F, a text form as s: and the hex
// of its bytes, a refusal as E: and its message with _ for each space. test_bit_table.py
// makes the same calls through the Python module and requires the same bits.
//   norvex_math_bit_table [seed] > table.txt
#include <Norvex_Math/norvex_math.h>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Values = std::vector<double>;

// One stream feeds the whole table, so the inputs of a record depend on everything drawn before
// it: adding an operation in the middle of the list changes the inputs of those after it. The
// standard fixes the output of mt19937_64 for a given seed, and draw() uses no standard
// distribution, whose results may differ between libraries.
std::mt19937_64 generator;

// Ordinary values most of the time, with the values that break formulas mixed in.
double draw()
{
    static const double special[] = {0.0,
                                     -0.0,
                                     1.0,
                                     -1.0,
                                     0.5,
                                     1e-9,
                                     -1e-9,
                                     1e-300,
                                     1e300,
                                     -1e300,
                                     DBL_MIN,
                                     4.9e-324,
                                     -1e-310,
                                     DBL_MAX,
                                     -DBL_MAX,
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN()};
    // One 64-bit number serves twice: its remainder by 20 selects the kind of value, and the bits
    // above the low byte supply the value itself.
    const std::uint64_t bits = generator();
    const unsigned kind = static_cast<unsigned>(bits % 20);
    const std::uint64_t rest = bits >> 8;
    // Twelve kinds in twenty. The shift leaves 53 bits, which a double holds exactly; the factor
    // 2^-53 brings them into [0, 1), and the rest of the formula spreads them over [-100, 100).
    if (kind < 12) {
        return static_cast<double>(rest >> 3) * 0x1p-53 * 200.0 - 100.0;
    }
    // Two kinds in twenty are whole numbers from -5 to 5. Such a small set makes equal
    // coordinates, shared edges and touching shapes likely, which the range above almost never
    // yields. The cast to int comes before the subtraction because an unsigned remainder below 5
    // would wrap around.
    if (kind < 14) {
        return static_cast<double>(static_cast<int>(rest % 11) - 5);
    }
    // Four kinds in twenty come from the table above; the divisor is computed from its size, so
    // entries can be added without touching this line.
    if (kind < 18) {
        return special[rest % (sizeof special / sizeof special[0])];
    }
    // The remaining two kinds take a second number as raw bits, so that subnormals, huge exponents
    // and NaNs with arbitrary payloads turn up too. memcpy reinterprets the bits without breaking
    // the aliasing rules.
    std::uint64_t pattern = generator();
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
}

Values drawMany(std::size_t n)
{
    Values values(n);
    for (double& value : values) {
        value = draw();
    }
    return values;
}

// Hex digits of the bits keep apart what decimal output may blur: 1.0 is 3ff0000000000000, 0.0 is
// sixteen zeros and -0.0 starts with 8. The buffer holds 16 digits and the terminator.
std::string text(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, bits);
    return buffer;
}

// Without this overload a bool would convert to double and be printed as 16 digits. Beware of
// passing a string literal to text(): the pointer converts to bool in preference to std::string.
std::string text(bool value)
{
    return value ? "T" : "F";
}

// Text forms contain spaces and may contain a line end, either of which would split a record. In
// hex the whole form is one token, for example an opening brace as 7b.
std::string text(const std::string& form)
{
    std::string out = "s:";
    char buffer[3];
    for (const char c : form) {
        // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended,
        // which would print eight digits into a buffer made for two.
        std::snprintf(buffer, sizeof buffer, "%02x",
                      static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += buffer;
    }
    return out;
}

// The answers of one call, in order.
class Out {
public:
    Out& operator<<(double value)
    {
        return add(text(value));
    }
    Out& operator<<(bool value)
    {
        return add(text(value));
    }
    // The coordinates go out as separate tokens, x before y, through the double overload.
    Out& operator<<(const Point2D& p)
    {
        return *this << p.x << p.y;
    }
    Out& operator<<(const Vector2D& v)
    {
        return *this << v.x << v.y;
    }
    // Row by row, the same order in which Reader::matrix takes the elements in.
    Out& operator<<(const Matrix3& m)
    {
        return *this << m.m00 << m.m01 << m.m02 << m.m10 << m.m11 << m.m12 << m.m20 << m.m21
                     << m.m22;
    }
    Out& form(const std::string& form)
    {
        return add(text(form));
    }
    [[nodiscard]] const std::string& str() const
    {
        return text_;
    }

private:
    // The separator goes before a token unless it is the first, so the field has no leading or
    // trailing space and splits cleanly on single spaces.
    Out& add(const std::string& token)
    {
        text_ += (text_.empty() ? "" : " ") + token;
        return *this;
    }
    std::string text_;
};

// Hands out the drawn values one after another, so the order of reads in an operation defines what
// each input column means. It keeps a reference, so the values must outlive the reader.
struct Reader {
    const Values& values;
    std::size_t next = 0;
    double operator()()
    {
        // at() throws std::out_of_range if an operation reads more values than it declared. main
        // catches just std::invalid_argument, so such a mistake ends the program instead of
        // producing a false record.
        return values.at(next++);
    }
    Point2D point()
    {
        return Point2D{(*this)(), (*this)()};
    }
    Vector2D vector()
    {
        return Vector2D{(*this)(), (*this)()};
    }
    Matrix3 matrix()
    {
        Matrix3 m;
        for (double* element :
             {&m.m00, &m.m01, &m.m02, &m.m10, &m.m11, &m.m12, &m.m20, &m.m21, &m.m22}) {
            *element = (*this)();
        }
        return m;
    }
    // Braces: the arguments are read in the order written.
    Line2D line()
    {
        return Line2D{point(), vector()};
    }
    Circle2D circle()
    {
        return Circle2D{point(), (*this)()};
    }
    Rect2D rect()
    {
        return Rect2D{point(), point()};
    }
    std::vector<Point2D> points(std::size_t n)
    {
        std::vector<Point2D> list;
        for (std::size_t i = 0; i < n; ++i) {
            list.push_back(point());
        }
        return list;
    }
    std::vector<Rect2D> rects(std::size_t n)
    {
        std::vector<Rect2D> list;
        for (std::size_t i = 0; i < n; ++i) {
            list.push_back(rect());
        }
        return list;
    }
};

// One kind of record: its name in the table, the number of doubles to draw, and the call that
// reads them and writes the answers. The number must equal what the call reads, for instance 5 for
// a line (4) and one parameter t.
struct Operation {
    const char* name;
    std::size_t inputs;
    std::function<void(Reader&, Out&)> call;
};

// Bulk calls take arrays of this length: odd, so that the kernels' tails are covered too.
constexpr std::size_t kBulk = 37;

// Describes a curve purely by points on it, since the interface offers no other view of its state.
// Parameters 0 and 1 are fixed; t adds a drawn one, which may be huge, infinite or NaN.
Out& curveState(Out& out, const ICurve2D& curve, double t)
{
    return out << curve.getPoint(0) << curve.getPoint(1) << curve.getPoint(t);
}

Out& polylineState(Out& out, const BrokenLine2D& polyline)
{
    for (const Point2D& p : polyline.getPoints()) {
        out << p;
    }
    return out;
}

// Goes through the library's stream operator, so the table records exactly the characters a C++
// user would see.
std::string form(const Point2D& p)
{
    std::ostringstream stream;
    stream << p;
    return stream.str();
}

std::string form(const Rect2D& r)
{
    std::ostringstream stream;
    stream << r;
    return stream.str();
}

// Runs a bulk call that fills a bool array and writes the flags in order. A plain array is used
// because std::vector<bool> cannot supply a bool*. The array starts uninitialised and has kBulk
// places, so n must not exceed kBulk and the call must set the first n flags.
template <class Bulk>
void bulkFlags(Out& out, std::size_t n, Bulk bulk)
{
    bool flags[kBulk];
    bulk(flags);
    for (std::size_t i = 0; i < n; ++i) {
        out << flags[i];
    }
}

// Built on the first call and kept for the whole run. The order of the entries is part of the
// result, because all of them draw from the same generator.
const std::vector<Operation>& operations()
{
    static const std::vector<Operation> list = {
        {"point.sub", 4,
         [](Reader& in, Out& out) {
             // The first operand is read into a local before the second. The operands of a binary
             // operator may be evaluated in either order, so two reads in one expression could
             // swap the points between compilers. The other operations below name their operands
             // for the same reason.
             const Point2D p = in.point();
             out << (p - in.point());
         }},
        {"point.add", 4,
         [](Reader& in, Out& out) {
             const Point2D p = in.point();
             out << (p + in.vector());
         }},
        {"point.iadd", 4,
         [](Reader& in, Out& out) {
             // The compound form has its own record, and what is written is the changed left
             // operand, not the value of the expression.
             Point2D p = in.point();
             p += in.vector();
             out << p;
         }},
        {"point.eq", 4,
         [](Reader& in, Out& out) {
             // Both operators are recorded, so a != that disagrees with == would show up.
             const Point2D p = in.point();
             const Point2D q = in.point();
             out << (p == q) << (p != q);
         }},
        {"point.mul", 11,
         [](Reader& in, Out& out) {
             const Point2D p = in.point();
             out << (p * in.matrix());
         }},
        {"point.text", 2, [](Reader& in, Out& out) { out.form(form(in.point())); }},
        {"vector.length", 2, [](Reader& in, Out& out) { out << in.vector().length(); }},
        {"vector.normalized", 2, [](Reader& in, Out& out) { out << in.vector().normalized(); }},
        {"vector.cross", 4,
         [](Reader& in, Out& out) { out << in.vector().pseudoCrossProduct(in.vector()); }},
        {"vector.dot", 4, [](Reader& in, Out& out) { out << in.vector().dotProduct(in.vector()); }},
        {"vector.add", 4,
         [](Reader& in, Out& out) {
             const Vector2D v = in.vector();
             out << (v + in.vector());
         }},
        {"vector.sub", 4,
         [](Reader& in, Out& out) {
             const Vector2D v = in.vector();
             out << (v - in.vector());
         }},
        {"vector.iadd", 4,
         [](Reader& in, Out& out) {
             Vector2D v = in.vector();
             v += in.vector();
             out << v;
         }},
        {"vector.isub", 4,
         [](Reader& in, Out& out) {
             Vector2D v = in.vector();
             v -= in.vector();
             out << v;
         }},
        {"vector.muls", 3,
         [](Reader& in, Out& out) {
             const Vector2D v = in.vector();
             out << (v * in());
         }},
        {"vector.imuls", 3,
         [](Reader& in, Out& out) {
             Vector2D v = in.vector();
             v *= in();
             out << v;
         }},
        {"vector.eq", 4,
         [](Reader& in, Out& out) {
             const Vector2D a = in.vector();
             const Vector2D b = in.vector();
             out << (a == b) << (a != b);
         }},
        {"vector.mul", 11,
         [](Reader& in, Out& out) {
             const Vector2D v = in.vector();
             out << (v * in.matrix());
         }},
        {"matrix.new1", 1, [](Reader& in, Out& out) { out << Matrix3(in()); }},
        {"matrix.new2", 2,
         [](Reader& in, Out& out) {
             // The arguments of a call in parentheses have no fixed order of evaluation, so the
             // first element is read beforehand.
             const double a = in();
             out << Matrix3(a, in());
         }},
        {"matrix.new9", 9, [](Reader& in, Out& out) { out << in.matrix(); }},
        {"matrix.translate", 2,
         [](Reader& in, Out& out) { out << Matrix3::translate(in.vector()); }},
        {"matrix.scale", 2,
         [](Reader& in, Out& out) {
             const double sx = in();
             out << Matrix3::scale(sx, in());
         }},
        {"matrix.rotate", 1, [](Reader& in, Out& out) { out << Matrix3::rotate(in()); }},
        {"matrix.mul", 18,
         [](Reader& in, Out& out) {
             const Matrix3 m = in.matrix();
             out << (m * in.matrix());
         }},
        {"matrix.muls", 10,
         [](Reader& in, Out& out) {
             const Matrix3 m = in.matrix();
             out << (m * in());
         }},
        {"matrix.imuls", 10,
         [](Reader& in, Out& out) {
             Matrix3 m = in.matrix();
             m *= in();
             out << m;
         }},
        {"line.new", 5,
         [](Reader& in, Out& out) {
             // A drawn direction shorter than EPSILON makes the constructor refuse, and the record
             // then holds the message instead of points. The same applies to the other line
             // operations.
             const Line2D line = in.line();
             curveState(out, line, in());
         }},
        {"line.move", 7,
         [](Reader& in, Out& out) {
             Line2D line = in.line();
             line.move(in.vector());
             curveState(out, line, in());
         }},
        {"line.scale", 7,
         [](Reader& in, Out& out) {
             Line2D line = in.line();
             const double sx = in();
             line.scale(sx, in());
             curveState(out, line, in());
         }},
        {"line.rotate", 6,
         [](Reader& in, Out& out) {
             Line2D line = in.line();
             line.rotate(in());
             curveState(out, line, in());
         }},
        {"line.transform", 14,
         [](Reader& in, Out& out) {
             // Of the 14 inputs, 4 build the line, 9 the matrix, and the last is the parameter for
             // curveState.
             Line2D line = in.line();
             line.transform(in.matrix());
             curveState(out, line, in());
         }},
        {"line.eq", 8,
         [](Reader& in, Out& out) {
             Line2D a = in.line();
             Line2D b = in.line();
             out << (a == b) << (a != b);
         }},
        {"circle.new", 4,
         [](Reader& in, Out& out) {
             const Circle2D circle = in.circle();
             curveState(out, circle, in());
         }},
        {"circle.move", 6,
         [](Reader& in, Out& out) {
             Circle2D circle = in.circle();
             circle.move(in.vector());
             curveState(out, circle, in());
         }},
        {"circle.scale", 6,
         [](Reader& in, Out& out) {
             Circle2D circle = in.circle();
             const double sx = in();
             circle.scale(sx, in());
             curveState(out, circle, in());
         }},
        {"circle.rotate", 5,
         [](Reader& in, Out& out) {
             // The documented behaviour is that rotation leaves a circle unchanged; this record
             // pins that down for arbitrary angles.
             Circle2D circle = in.circle();
             circle.rotate(in());
             curveState(out, circle, in());
         }},
        {"circle.transform", 13,
         [](Reader& in, Out& out) {
             Circle2D circle = in.circle();
             circle.transform(in.matrix());
             curveState(out, circle, in());
         }},
        {"circle.eq", 6,
         [](Reader& in, Out& out) {
             Circle2D a = in.circle();
             Circle2D b = in.circle();
             out << (a == b) << (a != b);
         }},
        // A bounded curve over a circle: its line would refuse many of the drawn values.
        {"bounded.new", 6,
         [](Reader& in, Out& out) {
             // The inputs are 3 for the circle, 2 for the bounds and 1 for t. The bounds are drawn
             // independently, so they often come the wrong way round; the getters then show them
             // exchanged.
             const auto circle = std::make_shared<Circle2D>(in.circle());
             const double minT = in();
             const BoundedCurve2D bounded(circle, minT, in());
             out << bounded.getMinT() << bounded.getMaxT();
             curveState(out, bounded, in());
         }},
        {"bounded.setMinT", 6,
         [](Reader& in, Out& out) {
             const auto circle = std::make_shared<Circle2D>(in.circle());
             const double minT = in();
             BoundedCurve2D bounded(circle, minT, in());
             // The new bound may lie beyond the other one, so both getters are written: bounds 1
             // and 4 with a new minimum of 9 should read 4 and 9.
             bounded.setMinT(in());
             out << bounded.getMinT() << bounded.getMaxT();
         }},
        {"bounded.setMaxT", 6,
         [](Reader& in, Out& out) {
             const auto circle = std::make_shared<Circle2D>(in.circle());
             const double minT = in();
             BoundedCurve2D bounded(circle, minT, in());
             bounded.setMaxT(in());
             out << bounded.getMinT() << bounded.getMaxT();
         }},
        {"bounded.transform", 15,
         [](Reader& in, Out& out) {
             const auto circle = std::make_shared<Circle2D>(in.circle());
             const double minT = in();
             BoundedCurve2D bounded(circle, minT, in());
             bounded.transform(in.matrix());
             curveState(out, bounded, in());
         }},
        {"bounded.moveScaleRotate", 11,
         [](Reader& in, Out& out) {
             // A line is used here, so this record also covers refusals. The three changes are
             // applied in sequence to the same object, each starting from the previous result, and
             // curveState shows just their combined effect.
             const auto line = std::make_shared<Line2D>(in.line());
             const double minT = in();
             BoundedCurve2D bounded(line, minT, in());
             bounded.move(in.vector());
             // One factor serves both axes, which is why 11 inputs suffice: 4 for the line, 2
             // bounds, 2 for the move, then the factor, the angle and t.
             const double s = in();
             bounded.scale(s, s);
             bounded.rotate(in());
             curveState(out, bounded, in());
         }},
        {"rect.new", 4,
         [](Reader& in, Out& out) {
             const Rect2D r = in.rect();
             // Corners, centre and sides are written from the same rectangle, which shows how the
             // constructor ordered two arbitrary corners, including ones with NaN.
             out << r.topLeft() << r.topRight() << r.bottomLeft() << r.bottomRight() << r.center()
                 << r.top() << r.left() << r.right() << r.bottom();
         }},
        {"rect.intersects", 8,
         [](Reader& in, Out& out) {
             const Rect2D r = in.rect();
             out << r.intersects(in.rect());
         }},
        {"rect.containsRect", 8,
         [](Reader& in, Out& out) {
             const Rect2D r = in.rect();
             out << r.contains(in.rect());
         }},
        {"rect.containsPoint", 6,
         [](Reader& in, Out& out) {
             const Rect2D r = in.rect();
             out << r.contains(in.point());
         }},
        {"rect.eq", 8,
         [](Reader& in, Out& out) {
             const Rect2D a = in.rect();
             const Rect2D b = in.rect();
             out << (a == b) << (a != b);
         }},
        {"rect.text", 4, [](Reader& in, Out& out) { out.form(form(in.rect())); }},
        {"polyline.center", 8,
         [](Reader& in, Out& out) { out << BrokenLine2D(in.points(4)).center(); }},
        {"polyline.move", 10,
         [](Reader& in, Out& out) {
             // Four vertices take 8 of the inputs; the rest are the arguments of the operation.
             // Afterwards all vertices are written, not just the centre.
             BrokenLine2D polyline(in.points(4));
             polyline.move(in.vector());
             polylineState(out, polyline);
         }},
        {"polyline.scale", 10,
         [](Reader& in, Out& out) {
             BrokenLine2D polyline(in.points(4));
             const double sx = in();
             polyline.scale(sx, in());
             polylineState(out, polyline);
         }},
        {"polyline.rotate", 9,
         [](Reader& in, Out& out) {
             BrokenLine2D polyline(in.points(4));
             polyline.rotate(in());
             polylineState(out, polyline);
         }},
        {"polyline.transform", 17,
         [](Reader& in, Out& out) {
             BrokenLine2D polyline(in.points(4));
             polyline.transform(in.matrix());
             polylineState(out, polyline);
         }},
        {"doubleEQ", 3,
         [](Reader& in, Out& out) {
             const double a = in();
             const double b = in();
             // The same pair is compared twice, first with a drawn tolerance, which may be
             // negative or NaN, and then with the default one.
             out << doubleEQ(a, b, in()) << doubleEQ(a, b);
         }},
        {"degreesToRadians", 1, [](Reader& in, Out& out) { out << degreesToRadians(in()); }},
        {"pointInBox", 6,
         [](Reader& in, Out& out) {
             const Point2D p = in.point();
             out << pointInBox(p, in.rect());
         }},
        {"calculateAngle", 4,
         [](Reader& in, Out& out) {
             const Vector2D a = in.vector();
             out << calculateAngle(a, in.vector());
         }},
        {"distance.point", 4,
         [](Reader& in, Out& out) {
             const Point2D p = in.point();
             out << distance(p, in.point());
         }},
        {"distance.line", 6,
         [](Reader& in, Out& out) {
             const Point2D p = in.point();
             out << distance(p, in.line());
         }},
        {"distance.circle", 5,
         [](Reader& in, Out& out) {
             const Point2D p = in.point();
             out << distance(p, in.circle());
         }},
        {"segmentIntersectsCircle", 7,
         [](Reader& in, Out& out) {
             const Point2D a = in.point();
             const Point2D b = in.point();
             const Point2D c = in.point();
             // The radius is drawn like any other value, so negative, infinite and NaN radii are
             // covered as well.
             out << segmentIntersectsCircle(a, b, c, in());
         }},
        {"calculateCompositeCenter", 12,
         [](Reader& in, Out& out) { out << calculateCompositeCenter(in.rects(3)); }},
        {"bulk.transformPoints", 9 + 2 * kBulk,
         [](Reader& in, Out& out) {
             const Matrix3 m = in.matrix();
             const std::vector<Point2D> points = in.points(kBulk);
             // The result needs its full size beforehand, because transformPoints writes through a
             // raw pointer and cannot grow the vector.
             std::vector<Point2D> result(kBulk);
             transformPoints(m, points.data(), result.data(), kBulk);
             for (const Point2D& p : result) {
                 out << p;
             }
         }},
        {"bulk.distances.point", 2 + 2 * kBulk,
         [](Reader& in, Out& out) {
             const Point2D q = in.point();
             const std::vector<Point2D> points = in.points(kBulk);
             // A plain array of kBulk places for the call to fill, one distance for each point in
             // input order.
             double result[kBulk];
             distances(points.data(), kBulk, q, result);
             for (const double d : result) {
                 out << d;
             }
         }},
        {"bulk.distances.line", 4 + 2 * kBulk,
         [](Reader& in, Out& out) {
             const Line2D line = in.line();
             const std::vector<Point2D> points = in.points(kBulk);
             double result[kBulk];
             distances(points.data(), kBulk, line, result);
             for (const double d : result) {
                 out << d;
             }
         }},
        {"bulk.distances.circle", 3 + 2 * kBulk,
         [](Reader& in, Out& out) {
             const Circle2D circle = in.circle();
             const std::vector<Point2D> points = in.points(kBulk);
             double result[kBulk];
             distances(points.data(), kBulk, circle, result);
             for (const double d : result) {
                 out << d;
             }
         }},
        {"bulk.containsPoints", 4 + 2 * kBulk,
         [](Reader& in, Out& out) {
             const Rect2D rect = in.rect();
             const std::vector<Point2D> points = in.points(kBulk);
             bulkFlags(out, kBulk,
                       [&](bool* flags) { containsPoints(rect, points.data(), kBulk, flags); });
         }},
        {"bulk.intersectsRects", 4 + 4 * kBulk,
         [](Reader& in, Out& out) {
             const Rect2D rect = in.rect();
             // Each rectangle takes four inputs, so the record has 4 + 4 * 37 = 152 of them.
             const std::vector<Rect2D> others = in.rects(kBulk);
             bulkFlags(out, kBulk,
                       [&](bool* flags) { intersectsRects(rect, others.data(), kBulk, flags); });
         }},
        {"bulk.containsRects", 4 + 4 * kBulk,
         [](Reader& in, Out& out) {
             const Rect2D rect = in.rect();
             const std::vector<Rect2D> others = in.rects(kBulk);
             bulkFlags(out, kBulk,
                       [&](bool* flags) { containsRects(rect, others.data(), kBulk, flags); });
         }},
        {"bulk.segmentsIntersectCircle", 3 + 4 * kBulk,
         [](Reader& in, Out& out) {
             const Point2D c = in.point();
             const double r = in();
             // All 37 start points come before all 37 end points. Whoever reads the table must cut
             // the inputs into two halves, not into start and end pairs.
             const std::vector<Point2D> a = in.points(kBulk);
             const std::vector<Point2D> b = in.points(kBulk);
             bulkFlags(out, kBulk, [&](bool* flags) {
                 segmentsIntersectCircle(a.data(), b.data(), kBulk, c, r, flags);
             });
         }},
    };
    return list;
}

// A message becomes one token, for example E:Empty_Vector, so the outputs field still splits on
// spaces.
std::string refusal(const std::invalid_argument& error)
{
    std::string message = "E:";
    for (const char c : std::string(error.what())) {
        message += c == ' ' ? '_' : c;
    }
    return message;
}

} // namespace

int main(int argc, char** argv)
{
    // The seed is read as decimal. strtoull gives 0 for text that is not a number, so such an
    // argument selects seed 0 and not the default 20.
    generator.seed(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20);
    for (const Operation& operation : operations()) {
        // The name prefix marks the bulk operations. They get 40 records instead of 300, as each
        // record already covers 37 elements.
        const bool bulk = std::strncmp(operation.name, "bulk.", 5) == 0;
        for (int record = 0; record < (bulk ? 40 : 300); ++record) {
            // All inputs are drawn before the call. A refusal halfway through therefore uses up as
            // much of the stream as a success, and the later records keep their inputs.
            const Values inputs = drawMany(operation.inputs);
            Reader reader{inputs};
            Out out;
            std::string outputs;
            try {
                operation.call(reader, out);
                // Copied only when the call has returned. If it refuses after writing some
                // answers, those are dropped and the record holds the refusal alone.
                outputs = out.str();
            } catch (const std::invalid_argument& error) {
                outputs = refusal(error);
            }
            // The inputs are written for refused calls too, so that the other side can repeat the
            // call and compare the message.
            std::string line = std::string(operation.name) + "|";
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                line += (i ? " " : "") + text(inputs[i]);
            }
            std::printf("%s|%s\n", line.c_str(), outputs.c_str());
        }
    }
    // The composite centre of no rectangles at all, which no draw makes.
    std::string empty;
    // An empty list has total area 0, which the library documents as a refusal; either outcome is
    // recorded in the usual form.
    try {
        Out out;
        out << calculateCompositeCenter({});
        empty = out.str();
    } catch (const std::invalid_argument& error) {
        empty = refusal(error);
    }
    // The field between the two bars stays empty because the call has no inputs, so a reader of
    // the table must accept an empty list there.
    std::printf("calculateCompositeCenter.empty||%s\n", empty.c_str());
}
