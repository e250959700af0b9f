// SPDX-License-Identifier: MIT
// Accuracy of the measuring functions against MPFR at 256 bits, on seeded random inputs chosen
// well-conditioned (no cancellation in the result), so that an error in ulps of the result is
// meaningful. Each test asserts the worst error its formula allows and records the worst it
// measured (as a test property, and on stdout).
#include <Norvex_Math/circle2d.h>
#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/line2d.h>
#include <Norvex_Math/rect2d.h>
#include <Norvex_Math/vector2d.h>

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSamples = 20000;

// An MPFR number at 256 bits, 0 by default; every operation rounds to nearest.
class Big {
public:
    Big()
    {
        mpfr_init2(v_, 256);
        mpfr_set_zero(v_, 1);
    }
    explicit Big(double d) : Big()
    {
        mpfr_set_d(v_, d, MPFR_RNDN);
    }
    Big(const Big& other) : Big()
    {
        mpfr_set(v_, other.v_, MPFR_RNDN);
    }
    Big& operator=(const Big& other)
    {
        mpfr_set(v_, other.v_, MPFR_RNDN);
        return *this;
    }
    ~Big()
    {
        mpfr_clear(v_);
    }

    mpfr_ptr get()
    {
        return v_;
    }
    mpfr_srcptr get() const
    {
        return v_;
    }

    friend Big operator+(const Big& a, const Big& b)
    {
        return apply(mpfr_add, a, b);
    }
    friend Big operator-(const Big& a, const Big& b)
    {
        return apply(mpfr_sub, a, b);
    }
    friend Big operator*(const Big& a, const Big& b)
    {
        return apply(mpfr_mul, a, b);
    }
    friend Big operator/(const Big& a, const Big& b)
    {
        return apply(mpfr_div, a, b);
    }

private:
    template <class F>
    static Big apply(F f, const Big& a, const Big& b)
    {
        Big r;
        f(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }

    mpfr_t v_;
};

Big sqrt(const Big& a)
{
    Big r;
    mpfr_sqrt(r.get(), a.get(), MPFR_RNDN);
    return r;
}

Big abs(const Big& a)
{
    Big r;
    mpfr_abs(r.get(), a.get(), MPFR_RNDN);
    return r;
}

Big atan2(const Big& y, const Big& x)
{
    Big r;
    mpfr_atan2(r.get(), y.get(), x.get(), MPFR_RNDN);
    return r;
}

Big pi()
{
    Big r;
    mpfr_const_pi(r.get(), MPFR_RNDN);
    return r;
}

// |computed - exact| in units in the last place of the exact value's binade.
double ulpError(double computed, const Big& exact)
{
    const Big difference = abs(Big(computed) - exact);
    const double magnitude = std::fabs(mpfr_get_d(exact.get(), MPFR_RNDN));
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const double ulp = std::ldexp(1.0, exponent - 53);
    return mpfr_get_d(difference.get(), MPFR_RNDN) / ulp;
}

// The worst error of one function, with the input that gave it.
class Worst {
public:
    explicit Worst(const char* function) : function_(function) {}

    void update(double error, const std::string& input)
    {
        if (error > error_) {
            error_ = error;
            input_ = input;
        }
    }

    // Records the figure and checks it against the bound.
    void check(double boundUlps) const
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", error_);
        ::testing::Test::RecordProperty("worst_ulps", text);
        std::printf("accuracy: %s worst %s ulp (bound %g) at %s\n", function_, text, boundUlps,
                    input_.c_str());
        EXPECT_LE(error_, boundUlps) << function_ << " at " << input_;
    }

private:
    const char* function_;
    double error_ = 0;
    std::string input_;
};

std::string show(std::initializer_list<double> values)
{
    std::string text;
    for (double v : values) {
        char part[32];
        std::snprintf(part, sizeof part, "%s%.17g", text.empty() ? "" : ", ", v);
        text += part;
    }
    return text;
}

class Accuracy : public ::testing::Test {
protected:
    // A fixed seed: the figures in the README come from exactly these inputs.
    std::mt19937_64 random_{20261222};

    double uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    // Magnitude between 2^minExponent and 2^maxExponent, either sign.
    double wide(double minExponent, double maxExponent)
    {
        const double magnitude = std::exp2(uniform(minExponent, maxExponent));
        return uniform(0, 1) < 0.5 ? -magnitude : magnitude;
    }
};

} // namespace

// sqrt(x*x + y*y): two squares, a sum and a root, each rounded once. The root halves the
// relative error of its argument, so the result is within about 1.5 ulps; 2 allowed.
TEST_F(Accuracy, LengthWithinTwoUlps)
{
    Worst worst("Vector2D::length");
    for (int i = 0; i < kSamples; ++i) {
        const Vector2D v{wide(-400, 400), wide(-400, 400)};
        const Big exact = sqrt(Big(v.x) * Big(v.x) + Big(v.y) * Big(v.y));
        worst.update(ulpError(v.length(), exact), show({v.x, v.y}));
    }
    worst.check(2);
}

// x / length: the length's error plus the rounding of the division; 3 ulps allowed per
// component. Components below a millionth of the other are left out, since an ulp of such a
// component is far below the error the length passes on, and lengths stay above EPSILON.
TEST_F(Accuracy, NormalizedWithinThreeUlps)
{
    Worst worst("Vector2D::normalized");
    for (int i = 0; i < kSamples; ++i) {
        const Vector2D v{wide(-20, 400), wide(-20, 400)};
        if (std::fabs(v.x) < 1e-6 * std::fabs(v.y) || std::fabs(v.y) < 1e-6 * std::fabs(v.x)) {
            continue;
        }
        const Big length = sqrt(Big(v.x) * Big(v.x) + Big(v.y) * Big(v.y));
        const Vector2D unit = v.normalized();
        worst.update(ulpError(unit.x, Big(v.x) / length), show({v.x, v.y}));
        worst.update(ulpError(unit.y, Big(v.y) / length), show({v.x, v.y}));
    }
    worst.check(3);
}

// hypot of the two differences: each difference rounds once and glibc's hypot is within an
// ulp, so 2 ulps.
TEST_F(Accuracy, PointDistanceWithinTwoUlps)
{
    Worst worst("distance(point, point)");
    for (int i = 0; i < kSamples; ++i) {
        const Point2D p{wide(-300, 300), wide(-300, 300)};
        const Point2D q{wide(-300, 300), wide(-300, 300)};
        const Big dx = Big(p.x) - Big(q.x);
        const Big dy = Big(p.y) - Big(q.y);
        worst.update(ulpError(distance(p, q), sqrt(dx * dx + dy * dy)), show({p.x, p.y, q.x, q.y}));
    }
    worst.check(2);
}

// Against the exact distance to the line through the given point with the given direction
// (before normalisation). Points lie at least as far from the line as along it from the line's
// point, so the distance is at least 1/sqrt(2) of |p - point| and no cancellation hides the
// error: normalising (3 ulps), sampling at 0 and 1 and the cross product add a few ulps of
// |p - point| each; 16 allowed.
TEST_F(Accuracy, LineDistanceWithinSixteenUlps)
{
    Worst worst("distance(point, line)");
    for (int i = 0; i < kSamples; ++i) {
        const Point2D at{uniform(-10, 10), uniform(-10, 10)};
        const double angle = uniform(-3.14, 3.14);
        const Vector2D direction{std::cos(angle) * uniform(0.5, 2),
                                 std::sin(angle) * uniform(0.5, 2)};
        const double away = (uniform(0, 1) < 0.5 ? -1 : 1) * uniform(1, 10);
        const double along = uniform(-1, 1) * std::fabs(away);
        const Vector2D unit = direction.normalized();
        const Point2D p{at.x + along * unit.x - away * unit.y,
                        at.y + along * unit.y + away * unit.x};
        const Line2D line(at, direction);
        // |(p - at) x d| / |d|, exactly.
        const Big cross =
            (Big(p.x) - Big(at.x)) * Big(direction.y) - (Big(p.y) - Big(at.y)) * Big(direction.x);
        const Big length =
            sqrt(Big(direction.x) * Big(direction.x) + Big(direction.y) * Big(direction.y));
        worst.update(ulpError(distance(p, line), abs(cross) / length),
                     show({p.x, p.y, at.x, at.y, direction.x, direction.y}));
    }
    worst.check(16);
}

// Against | |p - c| - r | exactly. The circle is read through getPoint(0) and getPoint(pi)
// (cos and sin within an ulp each), its centre and radius rebuilt from them, and points lie at
// least half a radius off the circumference: 16 ulps allowed.
TEST_F(Accuracy, CircleDistanceWithinSixteenUlps)
{
    Worst worst("distance(point, circle)");
    for (int i = 0; i < kSamples; ++i) {
        const Point2D c{uniform(-10, 10), uniform(-10, 10)};
        const double r = uniform(1, 10);
        const double angle = uniform(-3.14, 3.14);
        const double radial = uniform(0, 1) < 0.5 ? uniform(0, 0.5 * r) : uniform(1.5 * r, 4 * r);
        const Point2D p{c.x + radial * std::cos(angle), c.y + radial * std::sin(angle)};
        const Circle2D circle(c, r);
        const Big dx = Big(p.x) - Big(c.x);
        const Big dy = Big(p.y) - Big(c.y);
        const Big exact = abs(sqrt(dx * dx + dy * dy) - Big(r));
        worst.update(ulpError(distance(p, circle), exact), show({p.x, p.y, c.x, c.y, r}));
    }
    worst.check(16);
}

// atan2(b) - atan2(a): each atan2 within an ulp of its angle and one subtraction. The two
// directions are at least half a radian apart, so the difference is at least a twelfth of the
// larger angle and its ulps are at most twice as fine: 4 ulps allowed.
TEST_F(Accuracy, CalculateAngleWithinFourUlps)
{
    Worst worst("calculateAngle");
    for (int i = 0; i < kSamples; ++i) {
        const double first = uniform(-3.1, 3.1);
        double second = uniform(-3.1, 3.1);
        if (std::fabs(second - first) < 0.5) {
            continue;
        }
        const double lengthA = uniform(0.1, 10);
        const double lengthB = uniform(0.1, 10);
        const Vector2D a{std::cos(first) * lengthA, std::sin(first) * lengthA};
        const Vector2D b{std::cos(second) * lengthB, std::sin(second) * lengthB};
        const Big exact = atan2(Big(b.y), Big(b.x)) - atan2(Big(a.y), Big(a.x));
        worst.update(ulpError(calculateAngle(a, b), exact), show({a.x, a.y, b.x, b.y}));
    }
    worst.check(4);
}

// One multiplication by the double nearest pi/180, whose own error is below 0.5 ulp of the
// constant: the product is within 1 ulp of degrees * pi / 180.
TEST_F(Accuracy, DegreesToRadiansWithinOneUlp)
{
    Worst worst("degreesToRadians");
    const Big perDegree = pi() / Big(180.0);
    for (int i = 0; i < kSamples; ++i) {
        const double degrees = wide(-300, 300);
        worst.update(ulpError(degreesToRadians(degrees), Big(degrees) * perDegree),
                     show({degrees}));
    }
    worst.check(1);
}

// Up to 16 rectangles in the positive quadrant, so every weighted sum adds positive terms and
// nothing cancels. Each centre, side, area and product rounds once and each of the n sums
// once, so the sums are within about (n + 3) ulps and the quotients add one: 24 ulps allowed.
TEST_F(Accuracy, CompositeCenterWithinTwentyFourUlps)
{
    Worst worst("calculateCompositeCenter");
    for (int i = 0; i < kSamples / 4; ++i) {
        std::vector<Rect2D> rects;
        const int count = 1 + static_cast<int>(random_() % 16);
        for (int k = 0; k < count; ++k) {
            const Point2D a{uniform(0, 100), uniform(0, 100)};
            const Point2D b{a.x + uniform(0.01, 50), a.y + uniform(0.01, 50)};
            rects.emplace_back(a, b);
        }
        Big total;
        Big weightedX;
        Big weightedY;
        for (const Rect2D& r : rects) {
            const Big area = (Big(r.right()) - Big(r.left())) * (Big(r.top()) - Big(r.bottom()));
            total = total + area;
            weightedX = weightedX + (Big(r.left()) + Big(r.right())) / Big(2.0) * area;
            weightedY = weightedY + (Big(r.bottom()) + Big(r.top())) / Big(2.0) * area;
        }
        const Point2D centre = calculateCompositeCenter(rects);
        const std::string input = std::to_string(count) + " rectangles, first " +
                                  show({rects[0].left(), rects[0].bottom()});
        worst.update(ulpError(centre.x, weightedX / total), input);
        worst.update(ulpError(centre.y, weightedY / total), input);
    }
    worst.check(24);
}
