// SPDX-License-Identifier: MIT
#include "binding.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norvex_python {

namespace {

// A rectangle row (left, top, right, bottom) is read in place as the Rect2D that holds it.
static_assert(std::is_standard_layout_v<Rect2D> && sizeof(Rect2D) == 4 * sizeof(double));
// Flags of NumPy's bool dtype are written as C++ bool.
static_assert(sizeof(bool) == 1);

constexpr int kAligned = py::detail::npy_api::NPY_ARRAY_ALIGNED_;
constexpr int kWriteable = py::detail::npy_api::NPY_ARRAY_WRITEABLE_;

std::string rowsShape(py::ssize_t columns)
{
    return "(N, " + std::to_string(columns) + ")";
}

// obj as an aligned C-contiguous float64 array of shape (N, columns): obj itself when it is
// one already, else a copy.
py::array_t<double> readRows(const py::handle& obj, const char* name, py::ssize_t columns)
{
    if (!py::isinstance<py::array_t<double>>(obj) || obj.cast<py::array>().ndim() != 2 ||
        obj.cast<py::array>().shape(1) != columns) {
        throw py::value_error(std::string(name) + " must be a float64 array of shape " +
                              rowsShape(columns));
    }
    auto rows = obj.cast<py::array>();
    if ((rows.flags() & (py::array::c_style | kAligned)) != (py::array::c_style | kAligned)) {
        rows = py::array::ensure(rows, py::array::c_style | kAligned);
    }
    return rows.cast<py::array_t<double>>();
}

bool overlaps(const py::array& a, const py::array& b)
{
    const auto* aStart = static_cast<const char*>(a.data());
    const auto* bStart = static_cast<const char*>(b.data());
    return a.nbytes() > 0 && b.nbytes() > 0 && aStart < bStart + b.nbytes() &&
           bStart < aStart + a.nbytes();
}

std::string shapeText(const std::vector<py::ssize_t>& shape)
{
    std::string text = "(" + std::to_string(shape[0]);
    for (std::size_t i = 1; i < shape.size(); ++i) {
        text += ", " + std::to_string(shape[i]);
    }
    return text + (shape.size() == 1 ? ",)" : ")");
}

// The array the results go to: a new one when out is None, else out itself, which must have
// exactly the dtype and shape of the result and be C-contiguous, aligned and writeable.
template <class Element>
py::array_t<Element> resultArray(const py::object& out, const std::vector<py::ssize_t>& shape)
{
    if (out.is_none()) {
        return py::array_t<Element>(shape);
    }
    const char* dtypeName = std::is_same_v<Element, bool> ? "bool" : "float64";
    const int required = py::array::c_style | kAligned | kWriteable;
    if (!py::isinstance<py::array_t<Element>>(out) ||
        (out.cast<py::array>().flags() & required) != required ||
        std::vector<py::ssize_t>(out.cast<py::array>().shape(),
                                 out.cast<py::array>().shape() + out.cast<py::array>().ndim()) !=
            shape) {
        throw py::value_error(std::string("out must be a writeable C-contiguous ") + dtypeName +
                              " array of shape " + shapeText(shape));
    }
    return out.cast<py::array_t<Element>>();
}

void refuseOverlap(const py::array& out, const py::array& in, const char* name)
{
    if (overlaps(out, in)) {
        throw py::value_error(std::string("out must not overlap ") + name);
    }
}

const Point2D* points(const py::array_t<double>& rows)
{
    return static_cast<const Point2D*>(static_cast<const void*>(rows.data()));
}

std::size_t count(const py::array& rows)
{
    return static_cast<std::size_t>(rows.shape(0));
}

// Rows a block of rectangle rows holds: 8 KiB, which stays in L1 from the check to the call.
constexpr std::size_t kRectBlock = 256;
// How far ahead of the check the rows are fetched: two blocks, so that the rows after the
// block being called arrive while the call runs, which reads its own block from L1.
constexpr std::size_t kRectFetchAhead = 2 * kRectBlock;

// Whether every one of the n rows has left <= right and bottom <= top (false for any NaN).
// remaining: the rows from row to the end of the array, the ones that may be fetched ahead.
bool inStoredOrder(const double* row, std::size_t n, std::size_t remaining)
{
#if defined(__SSE2__)
    // (left, top) against (right, bottom): lane 0 of <= is left <= right, lane 1 of >= is
    // top >= bottom. Two rows (one cache line) a step on separate masks, no shuffles.
    const __m128d all = _mm_castsi128_pd(_mm_set1_epi32(-1));
    __m128d le0 = all;
    __m128d ge0 = all;
    __m128d le1 = all;
    __m128d ge1 = all;
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2, row += 8) {
        if (i + kRectFetchAhead < remaining) {
            _mm_prefetch(reinterpret_cast<const char*>(row + 4 * kRectFetchAhead), _MM_HINT_T0);
        }
        const __m128d leftTop0 = _mm_loadu_pd(row);
        const __m128d rightBottom0 = _mm_loadu_pd(row + 2);
        const __m128d leftTop1 = _mm_loadu_pd(row + 4);
        const __m128d rightBottom1 = _mm_loadu_pd(row + 6);
        le0 = _mm_and_pd(le0, _mm_cmple_pd(leftTop0, rightBottom0));
        ge0 = _mm_and_pd(ge0, _mm_cmpge_pd(leftTop0, rightBottom0));
        le1 = _mm_and_pd(le1, _mm_cmple_pd(leftTop1, rightBottom1));
        ge1 = _mm_and_pd(ge1, _mm_cmpge_pd(leftTop1, rightBottom1));
    }
    if (i < n) {
        const __m128d leftTop = _mm_loadu_pd(row);
        const __m128d rightBottom = _mm_loadu_pd(row + 2);
        le0 = _mm_and_pd(le0, _mm_cmple_pd(leftTop, rightBottom));
        ge0 = _mm_and_pd(ge0, _mm_cmpge_pd(leftTop, rightBottom));
    }
    return (_mm_movemask_pd(_mm_and_pd(le0, le1)) & 1) != 0 &&
           (_mm_movemask_pd(_mm_and_pd(ge0, ge1)) & 2) != 0;
#else
    static_cast<void>(remaining);
    bool ordered = true;
    for (std::size_t i = 0; i < n; ++i, row += 4) {
        ordered &= (row[0] <= row[2]) & (row[3] <= row[1]);
    }
    return ordered;
#endif
}

// Calls call(rects, n, first) on the rows block by block: a block whose rows are all (left,
// top, right, bottom) is read in place, since the Rect2D constructor keeps such corners as
// they are; the rows of any other block (corners in another order, NaN) become the
// rectangles the constructor makes of them.
template <class Call>
void forRectBlocks(const py::array_t<double>& rows, Call call)
{
    const auto* values = static_cast<const double*>(rows.data());
    const std::size_t total = count(rows);
    std::vector<Rect2D> built;
    for (std::size_t first = 0; first < total; first += kRectBlock) {
        const std::size_t n = std::min(kRectBlock, total - first);
        const double* row = values + 4 * first;
        if (inStoredOrder(row, n, total - first)) {
            call(reinterpret_cast<const Rect2D*>(row), n, first);
            continue;
        }
        built.clear();
        for (std::size_t i = 0; i < n; ++i) {
            built.emplace_back(Point2D{row[4 * i], row[4 * i + 1]},
                               Point2D{row[4 * i + 2], row[4 * i + 3]});
        }
        call(built.data(), n, first);
    }
}

py::array_t<double> transformPointsBulk(const Matrix3& m, const py::handle& pointsObj,
                                        const py::object& out)
{
    const auto in = readRows(pointsObj, "points", 2);
    auto result = resultArray<double>(out, {in.shape(0), 2});
    if (result.data() != in.data()) {
        refuseOverlap(result, in, "points");
    }
    auto* target = static_cast<Point2D*>(static_cast<void*>(result.mutable_data()));
    const py::gil_scoped_release release;
    transformPoints(m, points(in), target, count(in));
    return result;
}

template <class Target>
py::array_t<double> distancesBulk(const py::handle& pointsObj, const Target& target,
                                  const py::object& out)
{
    const auto in = readRows(pointsObj, "points", 2);
    auto result = resultArray<double>(out, {in.shape(0)});
    refuseOverlap(result, in, "points");
    double* values = result.mutable_data();
    const py::gil_scoped_release release;
    distances(points(in), count(in), target, values);
    return result;
}

py::array_t<bool> containsPointsBulk(const Rect2D& rect, const py::handle& pointsObj,
                                     const py::object& out)
{
    const auto in = readRows(pointsObj, "points", 2);
    auto result = resultArray<bool>(out, {in.shape(0)});
    refuseOverlap(result, in, "points");
    bool* flags = result.mutable_data();
    const py::gil_scoped_release release;
    containsPoints(rect, points(in), count(in), flags);
    return result;
}

template <void (*Bulk)(const Rect2D&, const Rect2D*, std::size_t, bool*)>
py::array_t<bool> rectsBulk(const Rect2D& rect, const py::handle& othersObj, const py::object& out)
{
    const auto others = readRows(othersObj, "others", 4);
    auto result = resultArray<bool>(out, {others.shape(0)});
    refuseOverlap(result, others, "others");
    bool* flags = result.mutable_data();
    const py::gil_scoped_release release;
    forRectBlocks(others, [&](const Rect2D* rects, std::size_t n, std::size_t first) {
        Bulk(rect, rects, n, flags + first);
    });
    return result;
}

py::array_t<bool> segmentsIntersectCircleBulk(const py::handle& aObj, const py::handle& bObj,
                                              const Point2D& c, double r, const py::object& out)
{
    const auto a = readRows(aObj, "a", 2);
    const auto b = readRows(bObj, "b", 2);
    if (b.shape(0) != a.shape(0)) {
        throw py::value_error("b must be a float64 array of the shape of a, (" +
                              std::to_string(a.shape(0)) + ", 2)");
    }
    auto result = resultArray<bool>(out, {a.shape(0)});
    refuseOverlap(result, a, "a");
    refuseOverlap(result, b, "b");
    bool* flags = result.mutable_data();
    const py::gil_scoped_release release;
    segmentsIntersectCircle(points(a), points(b), count(a), c, r, flags);
    return result;
}

constexpr const char* kPointsLayout =
    " points: float64 array of shape (N, 2), one (x, y) per row, read in place when C-contiguous. "
    "out: None for a new array, or an array of the result's dtype and shape. The GIL is "
    "released during the call.";

} // namespace

void bindBulk(py::module_& m)
{
    m.def("transformPoints", &transformPointsBulk, py::arg("m"), py::arg("points"), py::kw_only(),
          py::arg("out") = py::none(),
          (std::string("out[i] = points[i] * m, as an (N, 2) float64 array; out=points works in "
                       "place.") +
           kPointsLayout)
              .c_str());
    m.def("distances", &distancesBulk<Point2D>, py::arg("points"), py::arg("q"), py::kw_only(),
          py::arg("out") = py::none(),
          (std::string("out[i] = distance(points[i], q) for a Point2D, Line2D or Circle2D q, as "
                       "an (N,) float64 array; a line or circle is read once, through its "
                       "getPoint.") +
           kPointsLayout)
              .c_str());
    m.def("distances", &distancesBulk<Line2D>, py::arg("points"), py::arg("line"), py::kw_only(),
          py::arg("out") = py::none());
    m.def("distances", &distancesBulk<Circle2D>, py::arg("points"), py::arg("circle"),
          py::kw_only(), py::arg("out") = py::none());
    m.def("containsPoints", &containsPointsBulk, py::arg("rect"), py::arg("points"), py::kw_only(),
          py::arg("out") = py::none(),
          (std::string("out[i] = rect.contains(points[i]), as an (N,) bool array.") + kPointsLayout)
              .c_str());
    constexpr const char* kRectsLayout =
        " others: float64 array of shape (N, 4), each row two opposite corners (x1, y1, x2, y2) "
        "of Rect2D(Point2D(x1, y1), Point2D(x2, y2)); rows in the order (left, top, right, "
        "bottom), the rectangle's own, are read in place. out: None or an (N,) bool array. The "
        "GIL is released during the call.";
    m.def("intersectsRects", &rectsBulk<&intersectsRects>, py::arg("rect"), py::arg("others"),
          py::kw_only(), py::arg("out") = py::none(),
          (std::string("out[i] = rect.intersects(others[i]).") + kRectsLayout).c_str());
    m.def("containsRects", &rectsBulk<&containsRects>, py::arg("rect"), py::arg("others"),
          py::kw_only(), py::arg("out") = py::none(),
          (std::string("out[i] = rect.contains(others[i]).") + kRectsLayout).c_str());
    m.def("segmentsIntersectCircle", &segmentsIntersectCircleBulk, py::arg("a"), py::arg("b"),
          py::arg("c"), py::arg("r"), py::kw_only(), py::arg("out") = py::none(),
          "out[i] = segmentIntersectsCircle(a[i], b[i], c, r), as an (N,) bool array. a and b: "
          "float64 arrays of shape (N, 2), read in place when C-contiguous. The GIL is released "
          "during the call.");
}

} // namespace norvex_python
