#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Each bulk form at N points from Python, beside the same bulk call timed in C++ on the same
arrays in the same process (norvex_math_timer), the NumPy expression a user would write for
the same work, and a Python loop of single calls. Prints a Markdown table: the fastest of
--repeats runs, in milliseconds for N elements.

  cmake -S . -B build/python-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \\
    -DNORVEX_MATH_BUILD_PYTHON=ON -DNORVEX_MATH_BUILD_TESTS=OFF -DNORVEX_MATH_BUILD_EXAMPLES=OFF
  cmake --build build/python-bench
  /usr/bin/python3 bench/python_bench.py build/python-bench
"""

import argparse
import sys
import time

import numpy as np


def fastest(repeats, call):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", help="a Release build with -DNORVEX_MATH_BUILD_PYTHON=ON")
    parser.add_argument("--n", type=int, default=1_000_000)
    parser.add_argument("--loop-n", type=int, default=20_000, help="elements of the Python loop")
    parser.add_argument("--repeats", type=int, default=20)
    args = parser.parse_args()
    sys.path[:0] = [f"{args.build}/python"]
    import norvex_math as nm
    import norvex_math_timer as cpp

    n, repeats = args.n, args.repeats
    rng = np.random.default_rng(1)
    points = rng.uniform(-100, 100, (n, 2))
    ends = rng.uniform(-100, 100, (n, 2))
    corners = rng.uniform(-100, 100, (n, 4))
    # (left, top, right, bottom), the rows a rectangle holds, read in place...
    rects = np.column_stack([np.minimum(corners[:, 0], corners[:, 2]), np.maximum(corners[:, 1], corners[:, 3]),
                             np.maximum(corners[:, 0], corners[:, 2]), np.minimum(corners[:, 1], corners[:, 3])])
    # ...and (xmin, ymin, xmax, ymax), rows the module builds rectangles of.
    boxes = rects[:, [0, 3, 2, 1]].copy()
    x, y = points[:, 0], points[:, 1]
    m = nm.Matrix3.rotate(0.3) * nm.Matrix3.translate(nm.Vector2D(2, -1))
    q = nm.Point2D(3, -4)
    line = nm.Line2D(nm.Point2D(1, 2), nm.Vector2D(3, -1))
    lp, ld = line.getPoint(0), line.getPoint(1) - line.getPoint(0)
    circle = nm.Circle2D(nm.Point2D(-1, 2), 40)
    rect = nm.Rect2D(nm.Point2D(-50, 60), nm.Point2D(40, -30))
    L, T, R, B = rect.left(), rect.top(), rect.right(), rect.bottom()
    c, r = nm.Point2D(5, 5), 30.0
    out_p, out_d, out_b = np.empty_like(points), np.empty(n), np.empty(n, dtype=bool)

    def numpy_transform():
        out = np.empty_like(points)
        out[:, 0] = m.m00 * x + m.m01 * y + m.m02
        out[:, 1] = m.m10 * x + m.m11 * y + m.m12
        return out

    def numpy_segments():
        a, b = points, ends
        d = b - a
        length2 = np.einsum("ij,ij->i", d, d)
        with np.errstate(invalid="ignore", divide="ignore"):
            t = np.clip(((c.x - a[:, 0]) * d[:, 0] + (c.y - a[:, 1]) * d[:, 1]) / length2, 0, 1)
        t = np.nan_to_num(t)
        return np.hypot(a[:, 0] + t * d[:, 0] - c.x, a[:, 1] + t * d[:, 1] - c.y) <= r

    o_l, o_t, o_r, o_b = (rects[:, i] for i in range(4))
    k = args.loop_n
    plist = [nm.Point2D(*p) for p in points[:k]]
    elist = [nm.Point2D(*p) for p in ends[:k]]
    rlist = [nm.Rect2D(nm.Point2D(a, b), nm.Point2D(cc, d)) for a, b, cc, d in rects[:k]]
    cases = [
        ("transformPoints", lambda: nm.transformPoints(m, points, out=out_p),
         lambda: cpp.transformPoints(m, points, out_p, repeats), numpy_transform,
         lambda: [p * m for p in plist]),
        ("distances, point", lambda: nm.distances(points, q, out=out_d),
         lambda: cpp.distancesToPoint(points, q, out_d, repeats),
         lambda: np.hypot(x - q.x, y - q.y), lambda: [nm.distance(p, q) for p in plist]),
        ("distances, line", lambda: nm.distances(points, line, out=out_d),
         lambda: cpp.distancesToLine(points, line, out_d, repeats),
         lambda: np.abs((x - lp.x) * ld.y - (y - lp.y) * ld.x),
         lambda: [nm.distance(p, line) for p in plist]),
        ("distances, circle", lambda: nm.distances(points, circle, out=out_d),
         lambda: cpp.distancesToCircle(points, circle, out_d, repeats),
         lambda: np.abs(np.hypot(x - (-1), y - 2) - 40), lambda: [nm.distance(p, circle) for p in plist]),
        ("containsPoints", lambda: nm.containsPoints(rect, points, out=out_b),
         lambda: cpp.containsPoints(rect, points, out_b, repeats),
         lambda: (x >= L) & (T >= y) & (R >= x) & (y >= B), lambda: [rect.contains(p) for p in plist]),
        ("intersectsRects", lambda: nm.intersectsRects(rect, rects, out=out_b),
         lambda: cpp.intersectsRects(rect, rects, out_b, repeats),
         lambda: ~((o_l >= R) | (L >= o_r) | (B >= o_t) | (o_b >= T)),
         lambda: [rect.intersects(o) for o in rlist]),
        ("intersectsRects, (xmin, ymin, xmax, ymax) rows", lambda: nm.intersectsRects(rect, boxes, out=out_b),
         lambda: cpp.intersectsRects(rect, rects, out_b, repeats), None, None),
        ("containsRects", lambda: nm.containsRects(rect, rects, out=out_b),
         lambda: cpp.containsRects(rect, rects, out_b, repeats),
         lambda: (o_l >= L) & (T >= o_t) & (R >= o_r) & (o_b >= B),
         lambda: [rect.contains(o) for o in rlist]),
        ("segmentsIntersectCircle", lambda: nm.segmentsIntersectCircle(points, ends, c, r, out=out_b),
         lambda: cpp.segmentsIntersectCircle(points, ends, c, r, out_b, repeats), numpy_segments,
         lambda: [nm.segmentIntersectsCircle(a, b, c, r) for a, b in zip(plist, elist)]),
    ]
    ms = 1e3
    print(f"N = {n:,}; fastest of {repeats} runs; the Python loop over {k:,} elements, scaled to N.\n")
    print("| Bulk form | Python (ms) | C++ (ms) | Python / C++ | NumPy expression (ms) | NumPy / Python | Python loop of single calls (ms) |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, python_call, cpp_call, numpy_call, loop in cases:
        t_py = fastest(repeats, python_call)
        t_cpp = cpp_call()
        t_np = fastest(max(3, repeats // 4), numpy_call) if numpy_call else None
        t_loop = fastest(2, loop) * n / k if loop else None
        cells = [f"{t_py * ms:.2f}", f"{t_cpp * ms:.2f}", f"{t_py / t_cpp:.2f}",
                 f"{t_np * ms:.2f}" if t_np else "", f"{t_np / t_py:.1f}" if t_np else "",
                 f"{t_loop * ms:,.0f}" if t_loop else ""]
        print(f"| `{name}` | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
