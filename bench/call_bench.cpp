// SPDX-License-Identifier: MIT
// One call of Point2D + Vector2D, Vector2D::normalized, Point2D * Matrix3, Matrix3 * Matrix3
// and Matrix3::rotate: through the library, through a bare exported function of the same
// arithmetic in another shared library, and inline. Each iteration makes one call on inputs
// the compiler cannot see through, and keeps its result. Matrix3::rotate also beside the
// same function built on the C library's sincos, and distance(p, q) over 1,024 points just
// after the host has written each with two scalar stores, beside the same points at rest.

#include "bench_common.h"
#include "call_forms.h"

#include <Norvex_Math/geometry_functions.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>
#include <Norvex_Math/vector2d.h>

#include <string>
#include <vector>

#ifdef NORVEX_BENCH_EIGEN
#include <Eigen/Geometry>
#endif
#ifdef NORVEX_BENCH_GLM
#include <glm/glm.hpp>
#include <glm/gtx/matrix_transform_2d.hpp>
#endif

namespace bench {
namespace {

// Measures the cost of one small geometry call in several forms. The functions follow one pattern:
// set up operands with the same numbers in each form, hide them from the compiler, make one call,
// and keep the result. For one operation the library, bare and inline rows differ in how the
// arithmetic is reached, so their gaps show what the call costs. The distance pair is different:
// it makes 1,024 calls per iteration over shared points and varies only how recently the operand
// was written. registerCalls gives the functions their names.
constexpr double angle = 0.7;

// ---- Point2D + Vector2D --------------------------------------------------------------------

void libraryPlus(benchmark::State& state)
{
    Point2D p{1.5, -2};
    Vector2D v{0.25, 4};
    for (auto _ : state) {
        // The compiler must assume that p may have changed here, so it cannot compute the sum
        // once, before the loop, and reuse it. The matching call on r forces the result to be
        // produced although nothing reads it. The sum is (1.75, 2) every time.
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(v);
        Point2D r = p + v;
        benchmark::DoNotOptimize(r);
    }
}

void barePlus(benchmark::State& state)
{
    bare::Point p{1.5, -2};
    bare::Vector v{0.25, 4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(v);
        // A real call to the exported function, whose body only forwards to plusInline. Compared
        // with the inline case below, the extra time is the call with its passing of arguments and
        // result.
        bare::Point r = bare::plus(p, v);
        benchmark::DoNotOptimize(r);
    }
}

void inlinePlus(benchmark::State& state)
{
    bare::Point p{1.5, -2};
    bare::Vector v{0.25, 4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(v);
        bare::Point r = bare::plusInline(p, v);
        benchmark::DoNotOptimize(r);
    }
}

// ---- Vector2D::normalized ------------------------------------------------------------------

void libraryNormalized(benchmark::State& state)
{
    // Length 5, so the unit vector is (0.6, -0.8). An ordinary length like this keeps special
    // cases for zero or extreme vectors out of the measurement.
    Vector2D v{3, -4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        Vector2D r = v.normalized();
        benchmark::DoNotOptimize(r);
    }
}

void bareNormalized(benchmark::State& state)
{
    bare::Vector v{3, -4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        bare::Vector r = bare::normalized(v);
        benchmark::DoNotOptimize(r);
    }
}

void inlineNormalized(benchmark::State& state)
{
    bare::Vector v{3, -4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        bare::Vector r = bare::normalizedInline(v);
        benchmark::DoNotOptimize(r);
    }
}

// ---- Point2D * Matrix3 ---------------------------------------------------------------------

void libraryApply(benchmark::State& state)
{
    Point2D p{1.5, -2};
    // Six values, two rows of three, with the translation (3, -1) in the third column. The bare
    // matrix below spells out the last row 0, 0, 1 as well.
    Matrix3 m(0.8, -0.6, 3, 0.6, 0.8, -1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(m);
        Point2D r = p * m;
        benchmark::DoNotOptimize(r);
    }
}

void bareApply(benchmark::State& state)
{
    bare::Point p{1.5, -2};
    bare::Matrix m{0.8, -0.6, 3, 0.6, 0.8, -1, 0, 0, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(m);
        bare::Point r = bare::apply(p, m);
        benchmark::DoNotOptimize(r);
    }
}

void inlineApply(benchmark::State& state)
{
    bare::Point p{1.5, -2};
    bare::Matrix m{0.8, -0.6, 3, 0.6, 0.8, -1, 0, 0, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(m);
        bare::Point r = bare::applyInline(p, m);
        benchmark::DoNotOptimize(r);
    }
}

// ---- Matrix3 * Matrix3 ---------------------------------------------------------------------

void libraryProduct(benchmark::State& state)
{
    // a is a rotation with a translation and b a scaling with a translation, so the order of the
    // factors matters. The bare, inline and peer cases must keep a on the left.
    Matrix3 a(0.8, -0.6, 3, 0.6, 0.8, -1);
    Matrix3 b(2, 0, 1, 0, 3, -2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        Matrix3 r = a * b;
        benchmark::DoNotOptimize(r);
    }
}

void bareProduct(benchmark::State& state)
{
    bare::Matrix a{0.8, -0.6, 3, 0.6, 0.8, -1, 0, 0, 1};
    bare::Matrix b{2, 0, 1, 0, 3, -2, 0, 0, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        bare::Matrix r = bare::product(a, b);
        benchmark::DoNotOptimize(r);
    }
}

void inlineProduct(benchmark::State& state)
{
    bare::Matrix a{0.8, -0.6, 3, 0.6, 0.8, -1, 0, 0, 1};
    bare::Matrix b{2, 0, 1, 0, 3, -2, 0, 0, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        bare::Matrix r = bare::productInline(a, b);
        benchmark::DoNotOptimize(r);
    }
}

// ---- Matrix3::rotate -----------------------------------------------------------------------

void libraryRotate(benchmark::State& state)
{
    // A modifiable copy, because the constant itself could be folded: the compiler might then work
    // out sine and cosine ahead of time.
    double a = angle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        Matrix3 r = Matrix3::rotate(a);
        benchmark::DoNotOptimize(r);
    }
}

void bareRotate(benchmark::State& state)
{
    double a = angle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        bare::Matrix r = bare::rotation(a);
        benchmark::DoNotOptimize(r);
    }
}

void inlineRotate(benchmark::State& state)
{
    double a = angle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        bare::Matrix r = bare::rotationInline(a);
        benchmark::DoNotOptimize(r);
    }
}

// Differs from bareRotate only in the function called, so the gap between the two rows comes from
// how sine and cosine are computed and not from the call.
void bareRotateOnSincos(benchmark::State& state)
{
    double a = angle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        bare::Matrix r = bare::rotationOnSincos(a);
        benchmark::DoNotOptimize(r);
    }
}

// ---- distance(p, q) right after the host has written p -------------------------------------

// x and y written with two 8-byte stores, as g++ -O2 compiles `p.x = x; p.y = y;` (volatile
// keeps -O3 from joining them into one 16-byte store).
void storeApart(Point2D& p, const XY& v)
{
    // Volatile accesses may be neither merged nor reordered with each other, so x is stored first
    // and y second, each on its own.
    volatile double& x = p.x;
    volatile double& y = p.y;
    x = v.x;
    y = v.y;
}

const std::vector<XY>& distancePoints()
{
    // The count is fixed at 1,024 and does not follow sizes(). Both distance cases draw from this
    // one set, so they add up the same distances.
    static const std::vector<XY> points = randomPoints(1024, 31, -1000, 1000);
    return points;
}

// Each point written by two scalar stores just before the call that reads it.
void distanceAfterScalarStores(benchmark::State& state)
{
    const std::vector<XY>& points = distancePoints();
    const Point2D q{0.5, -0.25};
    // One object is reused for all points, so each call reads the memory that was overwritten just
    // before it. If the call loads both coordinates as one 16-byte value, the processor may have
    // to wait for the two separate stores to complete; the gap to the settled case shows that
    // wait.
    Point2D p;
    for (auto _ : state) {
        double sum = 0;
        for (const XY& v : points) {
            storeApart(p, v);
            // Adding up the distances makes each result count, so one DoNotOptimize after the pass
            // is enough to keep all the calls.
            sum += distance(p, q);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counted by hand because this benchmark is registered without an argument, so there is no
    // state.range(0) for countItems to read.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

// The same points, written long before the calls read them.
void distanceSettled(benchmark::State& state)
{
    // Static, so the conversion happens once, before the first timed loop, and is not repeated
    // when Google Benchmark calls the function again with another iteration count.
    static const std::vector<Point2D> points = [] {
        std::vector<Point2D> result;
        for (const XY& v : distancePoints()) {
            result.push_back(Point2D{v.x, v.y});
        }
        return result;
    }();
    const Point2D q{0.5, -0.25};
    for (auto _ : state) {
        double sum = 0;
        for (const Point2D& p : points) {
            sum += distance(p, q);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void addDistanceCall(const std::string& impl, Function function)
{
    // The size is written into the name to keep the usual three-part form. Adding Arg would append
    // a second number to it.
    benchmark::RegisterBenchmark(("call.distance/" + impl + "/1024").c_str(), function)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

// ---- peers ---------------------------------------------------------------------------------

#ifdef NORVEX_BENCH_EIGEN
void eigenPlus(benchmark::State& state)
{
    Eigen::Vector2d p(1.5, -2);
    Eigen::Vector2d v(0.25, 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(v);
        // The named type matters: with auto, r would be an unevaluated Eigen expression and the
        // addition might not take place here.
        Eigen::Vector2d r = p + v;
        benchmark::DoNotOptimize(r);
    }
}

// Divides by sqrt of the squared norm, with no hypot fallback and no refusal.
void eigenNormalized(benchmark::State& state)
{
    Eigen::Vector2d v(3, -4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        Eigen::Vector2d r = v.normalized();
        benchmark::DoNotOptimize(r);
    }
}

void eigenApply(benchmark::State& state)
{
    Eigen::Vector2d p(1.5, -2);
    Eigen::Affine2d m = Eigen::Affine2d::Identity();
    m.matrix() << 0.8, -0.6, 3, 0.6, 0.8, -1, 0, 0, 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(m);
        // Gives 0.8 * 1.5 + 0.6 * 2 + 3 = 5.4 and 0.6 * 1.5 - 0.8 * 2 - 1 = -1.7, a quick check
        // that the rows were entered in the right order.
        Eigen::Vector2d r = m * p;
        benchmark::DoNotOptimize(r);
    }
}

void eigenProduct(benchmark::State& state)
{
    Eigen::Matrix3d a;
    a << 0.8, -0.6, 3, 0.6, 0.8, -1, 0, 0, 1;
    Eigen::Matrix3d b;
    b << 2, 0, 1, 0, 3, -2, 0, 0, 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        // The top rows come to 1.6, -1.8, 5 and 1.2, 2.4, -2. With the factors exchanged, the
        // first row would start 1.6, -1.2 instead.
        Eigen::Matrix3d r = a * b;
        benchmark::DoNotOptimize(r);
    }
}

void eigenRotate(benchmark::State& state)
{
    double a = angle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        // Only a 2 by 2 matrix, without the translation column and the last row, so there is less
        // to write than for a full 3 by 3 result.
        Eigen::Matrix2d r = Eigen::Rotation2Dd(a).toRotationMatrix();
        benchmark::DoNotOptimize(r);
    }
}
#endif

#ifdef NORVEX_BENCH_GLM
void glmPlus(benchmark::State& state)
{
    glm::dvec2 p(1.5, -2);
    glm::dvec2 v(0.25, 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(v);
        glm::dvec2 r = p + v;
        benchmark::DoNotOptimize(r);
    }
}

// Multiplies by inversesqrt of the dot product: other rounding, no refusal.
void glmNormalized(benchmark::State& state)
{
    glm::dvec2 v(3, -4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        glm::dvec2 r = glm::normalize(v);
        benchmark::DoNotOptimize(r);
    }
}

void glmApply(benchmark::State& state)
{
    glm::dvec2 p(1.5, -2);
    // Listed by columns, as GLM expects: the translation (3, -1) fills the last three places with
    // its closing 1. It is the same matrix the other cases write by rows.
    glm::dmat3 m(0.8, 0.6, 0, -0.6, 0.8, 0, 3, -1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(m);
        // The point is widened with a third component of 1 so that the translation applies, then
        // cut back to two.
        glm::dvec2 r = glm::dvec2(m * glm::dvec3(p, 1.0));
        benchmark::DoNotOptimize(r);
    }
}

void glmProduct(benchmark::State& state)
{
    // Both operands are given by columns; typing them in row order would time the product of other
    // matrices.
    glm::dmat3 a(0.8, 0.6, 0, -0.6, 0.8, 0, 3, -1, 1);
    glm::dmat3 b(2, 0, 0, 0, 3, 0, 1, -2, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        glm::dmat3 r = a * b;
        benchmark::DoNotOptimize(r);
    }
}

// glm::rotate multiplies the rotation into the given matrix: here the identity.
void glmRotate(benchmark::State& state)
{
    double a = angle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        glm::dmat3 r = glm::rotate(glm::dmat3(1.0), a);
        benchmark::DoNotOptimize(r);
    }
}
#endif

} // namespace

// The names use the same operation for all forms, and peers are added only when their macro is
// defined. Most cases go through addSingle, whose argument of 1 stands for one call per iteration;
// the distance pair has its own helper because an iteration there covers 1,024 calls.
void registerCalls()
{
    addSingle("call.point_plus_vector", "library", libraryPlus);
    addSingle("call.point_plus_vector", "bare", barePlus);
    addSingle("call.point_plus_vector", "inline", inlinePlus);
    addSingle("call.normalized", "library", libraryNormalized);
    addSingle("call.normalized", "bare", bareNormalized);
    addSingle("call.normalized", "inline", inlineNormalized);
    addSingle("call.point_times_matrix", "library", libraryApply);
    addSingle("call.point_times_matrix", "bare", bareApply);
    addSingle("call.point_times_matrix", "inline", inlineApply);
    addSingle("call.matrix_times_matrix", "library", libraryProduct);
    addSingle("call.matrix_times_matrix", "bare", bareProduct);
    addSingle("call.matrix_times_matrix", "inline", inlineProduct);
    addSingle("call.rotate", "library", libraryRotate);
    addSingle("call.rotate", "bare", bareRotate);
    addSingle("call.rotate", "inline", inlineRotate);
    addSingle("call.rotate", "bare_libm", bareRotateOnSincos);
    // Under this workload, "library" is the case with fresh stores and "settled" the one at rest.
    // Both call the same distance function.
    addDistanceCall("library", distanceAfterScalarStores);
    addDistanceCall("settled", distanceSettled);
#ifdef NORVEX_BENCH_EIGEN
    addSingle("call.point_plus_vector", "eigen", eigenPlus);
    addSingle("call.normalized", "eigen", eigenNormalized);
    addSingle("call.point_times_matrix", "eigen", eigenApply);
    addSingle("call.matrix_times_matrix", "eigen", eigenProduct);
    addSingle("call.rotate", "eigen", eigenRotate);
#endif
#ifdef NORVEX_BENCH_GLM
    addSingle("call.point_plus_vector", "glm", glmPlus);
    addSingle("call.normalized", "glm", glmNormalized);
    addSingle("call.point_times_matrix", "glm", glmApply);
    addSingle("call.matrix_times_matrix", "glm", glmProduct);
    addSingle("call.rotate", "glm", glmRotate);
#endif
}

} // namespace bench
