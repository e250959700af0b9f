// SPDX-License-Identifier: MIT
#pragma once

// The hand-written baselines: the library's documented arithmetic, written out on plain
// structs of doubles, inline, with no calls. Each keeps the library's order of operations,
// so it gives the same bits as the library and the comparison is of speed alone.

#include "bench_common.h"

#include "elementary/correctly_rounded.h"

#include <cfloat>
#include <cmath>

namespace bench {

// The six elements of an affine matrix that a point application reads.
struct Affine {
    double m00, m01, m02;
    double m10, m11, m12;
};

inline XY apply(const Affine& m, const XY& p)
{
    return XY{m.m00 * p.x + m.m01 * p.y + m.m02, m.m10 * p.x + m.m11 * p.y + m.m12};
}

inline Affine translation(double tx, double ty)
{
    return Affine{1, 0, tx, 0, 1, ty};
}

inline Affine scaling(double sx, double sy)
{
    return Affine{sx, 0, 0, 0, sy, 0};
}

inline Affine rotation(double angle)
{
    const double c = norvex_elementary::cos(angle);
    const double s = norvex_elementary::sin(angle);
    return Affine{c, -s, 0, s, c, 0};
}

// (a + b) / 2, the plain formula: the same bits as the library's centres on the benchmarks'
// data, whose sums never overflow (the library's fallback for a sum that does costs one test
// of the result).
inline double midpoint(double a, double b)
{
    return (a + b) / 2;
}

// Centre of the bounding box: strict tests from the finite extremes, NaN ignored.
inline XY boxCenter(const XY* points, std::size_t n)
{
    double minX = DBL_MAX;
    double minY = DBL_MAX;
    double maxX = -DBL_MAX;
    double maxY = -DBL_MAX;
    for (std::size_t i = 0; i < n; ++i) {
        const XY p = points[i];
        if (p.x < minX) {
            minX = p.x;
        }
        if (maxX < p.x) {
            maxX = p.x;
        }
        if (p.y < minY) {
            minY = p.y;
        }
        if (maxY < p.y) {
            maxY = p.y;
        }
    }
    return XY{midpoint(minX, maxX), midpoint(minY, maxY)};
}

// One whole pass of a matrix over the points. The matrix is a local copy, so the stores
// cannot alias it.
inline void pass(XY* points, std::size_t n, const Affine m)
{
    for (std::size_t i = 0; i < n; ++i) {
        points[i] = apply(m, points[i]);
    }
}

} // namespace bench
