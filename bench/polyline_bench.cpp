// SPDX-License-Identifier: MIT
// BrokenLine2D: transform by a general affine matrix, scale and rotate about the
// bounding-box centre, and the centre alone.

#include "bench_common.h"
#include "hand_forms.h"

#include <Norvex_Math/brokenline2d.h>
#include <Norvex_Math/matrix3.h>
#include <Norvex_Math/point2d.h>

#ifdef NORVEX_BENCH_EIGEN
#include "elementary/correctly_rounded.h"

#include <Eigen/Geometry>
#endif
#ifdef NORVEX_BENCH_GLM
#include <glm/glm.hpp>
#include <glm/gtx/matrix_transform_2d.hpp>
#endif
#ifdef NORVEX_BENCH_BOOST
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#endif

#include <cmath>
#include <utility>

namespace bench {
namespace {

// Times three polyline jobs, a general transform, a scale or rotation about the box centre and the
// centre alone, for the library, for hand-written loops and for the peers compiled in. Each row
// draws its points with this seed from -1000 to 1000, so rows of equal size start from the same
// data. Conversion to a row's own point type happens before its timed loop. Rows that move points
// then work on the result of the previous iteration, which is why factors and angleOf alternate. A
// new row must keep the same points and the same factor or angle sequence to stay comparable.
constexpr std::uint64_t seed = 0x5eed0001;

// Copies the shared points into the library's own type ahead of the timed loops. An n of 0 gives
// an empty vector.
std::vector<Point2D> libraryPoints(std::size_t n)
{
    std::vector<Point2D> points;
    points.reserve(n);
    for (const XY& p : randomPoints(n, seed, -1000, 1000)) {
        points.push_back(Point2D{p.x, p.y});
    }
    return points;
}

// A rotation by 0.3 rad with a translation: all six elements differ from the identity's,
// and repeated application keeps the points bounded (no drift towards overflow or
// subnormals between iterations).
Affine generalAffine()
{
    const double c = norvex_elementary::cos(0.3);
    const double s = norvex_elementary::sin(0.3);
    // Elements go in row order, the third of each row being the translation: the point (0, 0) maps
    // to (12.5, -7.25). The determinant of the 2x2 part is c * c + s * s, 1 up to rounding, so
    // lengths are kept.
    return Affine{c, -s, 12.5, s, c, -7.25};
}

// Scale factors alternate so that repeated iterations keep the magnitudes exact.
std::pair<double, double> factors(std::int64_t iteration)
{
    // Iteration 0 gives (2, 0.5) and iteration 1 gives (0.5, 2), so a width of 10 becomes 20 and
    // then 10 again. Multiplying by a power of two changes only the exponent of a double.
    return iteration % 2 == 0 ? std::pair{2.0, 0.5} : std::pair{0.5, 2.0};
}

// Even iterations turn by 0.25 rad and odd ones back by the same angle, so the net turn after two
// iterations is zero.
double angleOf(std::int64_t iteration)
{
    return iteration % 2 == 0 ? 0.25 : -0.25;
}

// ---- library -------------------------------------------------------------------------------

void libraryTransform(benchmark::State& state)
{
    BrokenLine2D line(libraryPoints(count(state)));
    const Affine a = generalAffine();
    // Built once, from the same Affine that handTransform uses, so the loop times the transform
    // and not the construction.
    const Matrix3 m(a.m00, a.m01, a.m02, a.m10, a.m11, a.m12);
    for (auto _ : state) {
        line.transform(m);
        // A compiler barrier: writes to memory visible outside the loop count as observed here, so
        // they can't be put off or merged across iterations.
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The counter i is kept apart from state because factors needs the iteration number. The line is
// scaled in place, so each odd iteration undoes the stretch of the even one before it.
void libraryScale(benchmark::State& state)
{
    BrokenLine2D line(libraryPoints(count(state)));
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto [sx, sy] = factors(i++);
        line.scale(sx, sy);
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// Same shape as libraryScale, with the angle taken from angleOf.
void libraryRotate(benchmark::State& state)
{
    BrokenLine2D line(libraryPoints(count(state)));
    std::int64_t i = 0;
    for (auto _ : state) {
        line.rotate(angleOf(i++));
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The line is const and stays put, so each iteration looks for the same centre. Nothing else reads
// the result, so without DoNotOptimize the compiler could drop the work.
void libraryCenter(benchmark::State& state)
{
    const BrokenLine2D line(libraryPoints(count(state)));
    for (auto _ : state) {
        Point2D c = line.center();
        benchmark::DoNotOptimize(c);
    }
    countItems(state);
}

// ---- hand-written --------------------------------------------------------------------------

void handTransform(benchmark::State& state)
{
    std::vector<XY> points = randomPoints(count(state), seed, -1000, 1000);
    const Affine m = generalAffine();
    for (auto _ : state) {
        // Rewrites the array in place: the second iteration works on points that have already been
        // through m once.
        pass(points.data(), points.size(), m);
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The documented form: the centre, then three whole passes.
template <class Middle>
void handFourPass(benchmark::State& state, Middle middle)
{
    std::vector<XY> points = randomPoints(count(state), seed, -1000, 1000);
    std::int64_t i = 0;
    for (auto _ : state) {
        // Taken anew in each iteration because the middle matrix changes the box, and ahead of the
        // first pass because that pass shifts the points the box is read from.
        const XY c = boxCenter(points.data(), points.size());
        pass(points.data(), points.size(), translation(-c.x, -c.y));
        pass(points.data(), points.size(), middle(i++));
        // Uses the saved c: by now the points lie around the origin, and the array no longer tells
        // where they have to return to.
        pass(points.data(), points.size(), translation(c.x, c.y));
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The centre, then the three matrices applied to one point after another.
template <class Middle>
void handFused(benchmark::State& state, Middle middle)
{
    std::vector<XY> points = randomPoints(count(state), seed, -1000, 1000);
    std::int64_t i = 0;
    for (auto _ : state) {
        // Needs its own full traversal, since the loop below overwrites the points that the box is
        // built from.
        const XY c = boxCenter(points.data(), points.size());
        const Affine there = translation(-c.x, -c.y);
        const Affine m = middle(i++);
        const Affine back = translation(c.x, c.y);
        for (XY& p : points) {
            // The innermost call acts first. With c = (10, 4) and factors (2, 0.5), the point (12,
            // 8) goes to (2, 4), then (4, 2), then (14, 6).
            p = apply(back, apply(m, apply(there, p)));
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The Middle for the scale rows: turns an iteration number into a matrix, with the factors
// libraryScale uses at that same iteration.
Affine scaleFor(std::int64_t i)
{
    const auto [sx, sy] = factors(i);
    return scaling(sx, sy);
}

// The Middle for the rotate rows, with the signed angle libraryRotate uses at that iteration.
Affine rotationFor(std::int64_t i)
{
    return rotation(angleOf(i));
}

// Fixes the Middle, which leaves a function of the state alone, the form that is handed to add
// below.
void handScaleFourPass(benchmark::State& state)
{
    handFourPass(state, scaleFor);
}
void handScaleFused(benchmark::State& state)
{
    handFused(state, scaleFor);
}
void handRotateFourPass(benchmark::State& state)
{
    handFourPass(state, rotationFor);
}
void handRotateFused(benchmark::State& state)
{
    handFused(state, rotationFor);
}

// Reads the points without moving them, as libraryCenter does, so no alternating input is needed.
void handCenter(benchmark::State& state)
{
    const std::vector<XY> points = randomPoints(count(state), seed, -1000, 1000);
    for (auto _ : state) {
        XY c = boxCenter(points.data(), points.size());
        benchmark::DoNotOptimize(c);
    }
    countItems(state);
}

// ---- peers ---------------------------------------------------------------------------------

#ifdef NORVEX_BENCH_EIGEN
std::vector<Eigen::Vector2d> eigenPoints(std::size_t n)
{
    std::vector<Eigen::Vector2d> points;
    points.reserve(n);
    for (const XY& p : randomPoints(n, seed, -1000, 1000)) {
        points.emplace_back(p.x, p.y);
    }
    return points;
}

Eigen::Affine2d eigenAffine(const Affine& a)
{
    Eigen::Affine2d t = Eigen::Affine2d::Identity();
    // The comma initialiser fills the matrix row by row, the same order as Affine; the row 0, 0, 1
    // completes the 3x3 form.
    t.matrix() << a.m00, a.m01, a.m02, a.m10, a.m11, a.m12, 0, 0, 1;
    return t;
}

void eigenTransform(benchmark::State& state)
{
    std::vector<Eigen::Vector2d> points = eigenPoints(count(state));
    const Eigen::Affine2d t = eigenAffine(generalAffine());
    for (auto _ : state) {
        for (Eigen::Vector2d& p : points) {
            p = t * p;
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// Eigen composes the three matrices into one, so it rounds differently from three passes.
template <class Middle>
void eigenAboutCenter(benchmark::State& state, Middle middle)
{
    std::vector<Eigen::Vector2d> points = eigenPoints(count(state));
    std::int64_t i = 0;
    for (auto _ : state) {
        // A default-built box is empty, so it has to be made inside the loop: one kept from the
        // previous iteration would still cover the old positions.
        Eigen::AlignedBox2d box;
        for (const Eigen::Vector2d& p : points) {
            box.extend(p);
        }
        const Eigen::Vector2d c = box.center();
        // Read from right to left: -c brings the centre to the origin, the middle matrix acts
        // there, and c moves it back. Swapping the two translations would scale or turn about -c
        // instead.
        const Eigen::Affine2d t =
            Eigen::Translation2d(c) * eigenAffine(middle(i++)) * Eigen::Translation2d(-c);
        for (Eigen::Vector2d& p : points) {
            p = t * p;
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void eigenScale(benchmark::State& state)
{
    eigenAboutCenter(state, scaleFor);
}
void eigenRotate(benchmark::State& state)
{
    eigenAboutCenter(state, rotationFor);
}

// Repeats the box step of eigenAboutCenter alone, on points that stay fixed.
void eigenCenter(benchmark::State& state)
{
    const std::vector<Eigen::Vector2d> points = eigenPoints(count(state));
    for (auto _ : state) {
        Eigen::AlignedBox2d box;
        for (const Eigen::Vector2d& p : points) {
            box.extend(p);
        }
        Eigen::Vector2d c = box.center();
        benchmark::DoNotOptimize(c);
    }
    countItems(state);
}
#endif

#ifdef NORVEX_BENCH_GLM
std::vector<glm::dvec2> glmPoints(std::size_t n)
{
    std::vector<glm::dvec2> points;
    points.reserve(n);
    for (const XY& p : randomPoints(n, seed, -1000, 1000)) {
        points.emplace_back(p.x, p.y);
    }
    return points;
}

// GLM is column-major: m[column][row].
glm::dmat3 glmMatrix(const Affine& a)
{
    // The last three arguments form the column holding the translation m02, m12. Passing the
    // elements in Affine's row order would transpose the matrix.
    return glm::dmat3(a.m00, a.m10, 0, a.m01, a.m11, 0, a.m02, a.m12, 1);
}

void glmTransform(benchmark::State& state)
{
    std::vector<glm::dvec2> points = glmPoints(count(state));
    const glm::dmat3 m = glmMatrix(generalAffine());
    for (auto _ : state) {
        for (glm::dvec2& p : points) {
            // The appended 1 brings in the translation column. With a last row of 0, 0, 1 the
            // third component of the product is 1 again, so it can be dropped without a division.
            p = glm::dvec2(m * glm::dvec3(p, 1.0));
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

template <class Middle>
void glmAboutCenter(benchmark::State& state, Middle middle)
{
    std::vector<glm::dvec2> points = glmPoints(count(state));
    std::int64_t i = 0;
    for (auto _ : state) {
        // The extremes start reversed, so the first point replaces both. For (1, 5) and (3, -1)
        // the loop ends with lo = (1, -1) and hi = (3, 5), and the centre is (2, 2).
        glm::dvec2 lo(DBL_MAX);
        glm::dvec2 hi(-DBL_MAX);
        for (const glm::dvec2& p : points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const glm::dvec2 c = (lo + hi) / 2.0;
        // One composed matrix, applied right to left as in eigenAboutCenter, so each point is
        // multiplied once instead of three times.
        const glm::dmat3 m = glm::translate(glm::dmat3(1.0), c) * glmMatrix(middle(i++)) *
                             glm::translate(glm::dmat3(1.0), -c);
        for (glm::dvec2& p : points) {
            p = glm::dvec2(m * glm::dvec3(p, 1.0));
        }
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void glmScale(benchmark::State& state)
{
    glmAboutCenter(state, scaleFor);
}
void glmRotate(benchmark::State& state)
{
    glmAboutCenter(state, rotationFor);
}
#endif

#ifdef NORVEX_BENCH_BOOST
namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostLine = bg::model::linestring<BoostPoint>;
using BoostTransformer = bg::strategy::transform::matrix_transformer<double, 2, 2>;

BoostLine boostLine(std::size_t n)
{
    BoostLine line;
    line.reserve(n);
    for (const XY& p : randomPoints(n, seed, -1000, 1000)) {
        line.emplace_back(p.x, p.y);
    }
    return line;
}

BoostTransformer boostTransformer(const Affine& a)
{
    // Takes all nine elements in row order, unlike the GLM constructor.
    return BoostTransformer(a.m00, a.m01, a.m02, a.m10, a.m11, a.m12, 0, 0, 1);
}

// Boost.Geometry transforms into a second geometry; the two swap roles each iteration.
void boostTransform(benchmark::State& state)
{
    BoostLine line = boostLine(count(state));
    BoostLine out;
    out.reserve(line.size());
    const BoostTransformer t = boostTransformer(generalAffine());
    for (auto _ : state) {
        // After a swap, out still holds the previous input and has to be emptied before it is
        // filled again. Both lines have room for n points, so refilling needs no allocation.
        out.clear();
        bg::transform(line, out, t);
        // Makes the result the next input by exchanging buffers, without copying points.
        std::swap(line, out);
        benchmark::ClobberMemory();
    }
    countItems(state);
}

// The composed matrix T(c) * M * T(-c), written out: one matrix, so other rounding.
template <class Middle>
void boostAboutCenter(benchmark::State& state, Middle middle)
{
    BoostLine line = boostLine(count(state));
    BoostLine out;
    out.reserve(line.size());
    std::int64_t i = 0;
    for (auto _ : state) {
        bg::model::box<BoostPoint> box;
        bg::envelope(line, box);
        const double cx = (box.min_corner().x() + box.max_corner().x()) / 2;
        const double cy = (box.min_corner().y() + box.max_corner().y()) / 2;
        const Affine m = middle(i++);
        // The translation is c - M * c, which leaves the centre fixed. With m00 = 2, m11 = 0.5,
        // zeros beside them and c = (10, 4), it is (10 - 20, 4 - 2) = (-10, 2), and (10, 4) maps
        // to itself. M's own m02 and m12 are not read, so middle must return a matrix without
        // translation.
        const Affine composed{m.m00, m.m01, cx - (m.m00 * cx + m.m01 * cy),
                              m.m10, m.m11, cy - (m.m10 * cx + m.m11 * cy)};
        out.clear();
        bg::transform(line, out, boostTransformer(composed));
        std::swap(line, out);
        benchmark::ClobberMemory();
    }
    countItems(state);
}

void boostScale(benchmark::State& state)
{
    boostAboutCenter(state, scaleFor);
}
void boostRotate(benchmark::State& state)
{
    boostAboutCenter(state, rotationFor);
}

void boostCenter(benchmark::State& state)
{
    const BoostLine line = boostLine(count(state));
    for (auto _ : state) {
        bg::model::box<BoostPoint> box;
        bg::envelope(line, box);
        double cx = (box.min_corner().x() + box.max_corner().x()) / 2;
        double cy = (box.min_corner().y() + box.max_corner().y()) / 2;
        // The coordinates are separate doubles, so each needs its own call to keep its half of the
        // arithmetic.
        benchmark::DoNotOptimize(cx);
        benchmark::DoNotOptimize(cy);
    }
    countItems(state);
}
#endif

} // namespace

// The first string names the operation and the second the implementation; rows to be compared must
// share the first. Peer rows exist only when their macro is defined, matching the guards around
// their functions.
void registerPolyline()
{
    add("polyline.transform", "library", libraryTransform);
    add("polyline.transform", "hand", handTransform);
    add("polyline.scale", "library", libraryScale);
    add("polyline.scale", "hand_4pass", handScaleFourPass);
    add("polyline.scale", "hand_fused", handScaleFused);
    add("polyline.rotate", "library", libraryRotate);
    add("polyline.rotate", "hand_4pass", handRotateFourPass);
    add("polyline.rotate", "hand_fused", handRotateFused);
    add("polyline.center", "library", libraryCenter);
    add("polyline.center", "hand", handCenter);
#ifdef NORVEX_BENCH_EIGEN
    add("polyline.transform", "eigen", eigenTransform);
    add("polyline.scale", "eigen", eigenScale);
    add("polyline.rotate", "eigen", eigenRotate);
    add("polyline.center", "eigen", eigenCenter);
#endif
#ifdef NORVEX_BENCH_GLM
    // GLM has no polyline.center row; its box loop is timed only as part of scale and rotate.
    add("polyline.transform", "glm", glmTransform);
    add("polyline.scale", "glm", glmScale);
    add("polyline.rotate", "glm", glmRotate);
#endif
#ifdef NORVEX_BENCH_BOOST
    add("polyline.transform", "boost", boostTransform);
    add("polyline.scale", "boost", boostScale);
    add("polyline.rotate", "boost", boostRotate);
    add("polyline.center", "boost", boostCenter);
#endif
}

} // namespace bench
