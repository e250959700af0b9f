#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the benchmark table: medians per item and ratios to the hand-written baselines.

Usage: python3 bench/report.py results.json
       python3 bench/report.py results.json --kernels-off off.json

The second form prints the library's own rows beside those of a build with
-DNORVEX_MATH_KERNELS=OFF (the plain forms alone) run at the same time.

Reads Google Benchmark JSON written with --benchmark_repetitions and
--benchmark_report_aggregates_only=true; benchmarks are named <workload>/<impl>/<N>.
"""
import json
import sys
from collections import defaultdict

# Which implementation each workload's ratios are taken against. A tuple means the better
# (faster) of several forms.
BASELINES = {
    "polyline.transform": "hand",
    "polyline.scale": "hand_4pass",
    "polyline.rotate": "hand_4pass",
    "polyline.center": "hand",
    "distance.point": "hand",
    "distance.line": "hand_hoisted",
    "distance.circle": "hand_hoisted",
    "segment_circle": ("hand_branchy", "hand_branchless"),
    "rect.intersects": ("hand_branchy", "hand_branchless"),
    "rect.contains": ("hand_branchy", "hand_branchless"),
    "composite_center": "hand",
    "stream.points": "hand",
    "stream.rects": "hand",
    "bulk.transform": "hand",
    "bulk.distance_point": "hand",
    "bulk.distance_line": "hand",
    "bulk.distance_circle": "hand",
    "bulk.contains_points": "hand",
    "bulk.intersects_rects": "hand",
    "bulk.contains_rects": "hand",
    "bulk.segment_circle": "hand",
}
CALLS_BASELINE = "bare"
# Per call too, but against the same calls on points the host has not just written.
BASELINES["call.distance"] = "settled"

# The elementary functions' argument sets (bench/elementary_inputs.h), each against the C
# library's function ("libm") in the same run, in the order of the summary table.
ELEMENTARY_SETS = {
    "elementary.sin.pi": "sin, [-pi, pi]",
    "elementary.cos.pi": "cos, [-pi, pi]",
    "elementary.sin.thousand": "sin, [-1e3, 1e3]",
    "elementary.sin.huge": "sin, huge arguments (1.3e8 to 1e300)",
    "elementary.sin.small": "sin, small arguments",
    "elementary.cos.small": "cos, small arguments",
    "elementary.sincos.pi": "sinCos against sincos, [-pi, pi]",
    "elementary.sincos.small": "sinCos against sincos, small arguments",
    "elementary.atan2.thousand": "atan2, [-1e3, 1e3]^2",
    "elementary.hypot.thousand": "hypot, [-1e3, 1e3]^2",
    "elementary.hypot.spread": "hypot, exponents spread widely",
    "elementary.rotate.pi": "Matrix3::rotate against rotate on sincos, [-pi, pi]",
    "elementary.rotate.small": "Matrix3::rotate against rotate on sincos, small angles",
    "elementary.sin.hard": "sin, the tests' hard cases",
    "elementary.cos.hard": "cos, the tests' hard cases",
    "elementary.sincos.hard": "sinCos against sincos, hard cases of either",
    "elementary.rotate.hard": "Matrix3::rotate against rotate on sincos, hard cases",
    "elementary.atan2.hard": "atan2, the tests' hard cases",
    "elementary.hypot.hard": "hypot, the tests' hard cases",
}
BASELINES.update({workload: "libm" for workload in ELEMENTARY_SETS})

BIG = 8_000_000


def target(workload, n):
    """The library's ratio target against the baseline, or None."""
    if workload in ("polyline.transform", "polyline.center", "composite_center"):
        return 1.10
    if workload in ("polyline.scale", "polyline.rotate"):
        return 0.8 if n >= BIG else 1.0
    if workload in ("segment_circle", "rect.intersects", "rect.contains"):
        return 1.10
    if workload in ("distance.line", "distance.circle"):
        return 5.0
    if workload.startswith("stream."):
        return 1.05
    if workload == "call.distance":
        return 1.20
    if workload.startswith("call."):
        return 1.0
    if workload in ("bulk.distance_point", "bulk.distance_circle"):
        return 1.10
    if workload.startswith("bulk."):
        return 1.20
    return None


# Where a peer does not compute the same thing, or not with the same rounding.
NOTES = {
    ("distance.point", "eigen"): "sqrt of squared norm, not hypot: other rounding, overflows",
    ("distance.point", "glm"): "sqrt of dot product, not hypot: other rounding, overflows",
    ("distance.point", "boost"): "sqrt of sum of squares, not hypot: other rounding",
    ("distance.line", "eigen"): "Hyperplane abs(n.p + c): other rounding",
    ("distance.line", "bare"): "hoisted arithmetic, one bare exported call per point",
    ("distance.line", "plain"): "inline, the line read through virtual getPoint per point",
    ("distance.circle", "plain"): "inline, the circle read through virtual getPoint per point",
    ("segment_circle", "boost"): "distance to segment <= r: same answer in meaning, other rounding",
    ("segment_circle", "bare"): "branchy form, one bare exported call per segment",
    ("rect.intersects", "eigen"): "counts touching boxes as intersecting",
    ("rect.intersects", "boost"): "counts touching boxes as intersecting",
    ("rect.intersects", "bare"): "branch-free form, one bare exported call per pair",
    ("rect.contains", "eigen"): "same meaning (inclusive)",
    ("rect.contains", "boost"): "covered_by: same meaning (inclusive)",
    ("rect.contains", "bare"): "branch-free form, one bare exported call per pair",
    ("polyline.scale", "eigen"): "one composed matrix: other rounding",
    ("polyline.scale", "glm"): "one composed matrix: other rounding",
    ("polyline.scale", "boost"): "one composed matrix: other rounding",
    ("polyline.rotate", "eigen"): "one composed matrix: other rounding",
    ("polyline.rotate", "glm"): "one composed matrix: other rounding",
    ("polyline.rotate", "boost"): "one composed matrix: other rounding",
    ("polyline.scale", "hand_fused"): "reference: three matrices point by point",
    ("polyline.rotate", "hand_fused"): "reference: three matrices point by point",
    ("polyline.center", "eigen"): "AlignedBox: NaN handling differs",
    ("polyline.center", "boost"): "envelope: NaN handling differs",
    ("polyline.transform", "boost"): "writes a second linestring",
    ("call.normalized", "eigen"): "no refusal, no hypot fallback",
    ("call.normalized", "glm"): "times inversesqrt: other rounding, no refusal",
    ("call.rotate", "eigen"): "2x2 rotation only",
    ("call.rotate", "bare_libm"): "bare, on the C library's sincos: not correctly rounded",
    ("call.distance", "library"): "p written by two scalar stores just before each call",
    ("call.distance", "settled"): "the same points, written before the run",
    ("call.rotate", "glm"): "rotates a given matrix (here the identity): 9 more products",
    ("call.matrix_times_matrix", "eigen"): "inline",
    ("call.matrix_times_matrix", "glm"): "inline",
    ("bulk.transform", "memory"): "read and write back, no arithmetic",
    ("bulk.transform", "boost"): "writes a second linestring",
    ("bulk.distance_point", "eigen"): "sqrt of squared norm, not hypot: other rounding, overflows",
    ("bulk.distance_point", "glm"): "sqrt of dot product, not hypot: other rounding, overflows",
    ("bulk.distance_point", "boost"): "sqrt of sum of squares, not hypot: other rounding",
    ("bulk.distance_line", "memory"): "read points, write doubles, no arithmetic",
    ("bulk.distance_line", "eigen"): "Hyperplane abs(n.p + c): other rounding",
    ("bulk.contains_points", "memory"): "read points, write bytes, no arithmetic",
    ("bulk.intersects_rects", "memory"): "read rectangles, write bytes, no arithmetic",
    ("bulk.intersects_rects", "eigen"): "counts touching boxes as intersecting",
    ("bulk.intersects_rects", "boost"): "counts touching boxes as intersecting",
    ("bulk.contains_rects", "memory"): "read rectangles, write bytes, no arithmetic",
    ("bulk.segment_circle", "memory"): "read both ends, write bytes, no arithmetic",
    ("bulk.segment_circle", "boost"): "distance to segment <= r: same answer in meaning, other rounding",
}
# Peers whose result means the same as the library's, so that "at least as fast" applies.
SAME_MEANING = {
    ("polyline.transform", "eigen"),
    ("polyline.transform", "glm"),
    ("polyline.transform", "boost"),
    ("rect.contains", "eigen"),
    ("rect.contains", "boost"),
    ("segment_circle", "boost"),
    ("call.point_plus_vector", "eigen"),
    ("call.point_plus_vector", "glm"),
    ("call.point_times_matrix", "eigen"),
    ("call.point_times_matrix", "glm"),
    ("call.matrix_times_matrix", "eigen"),
    ("call.matrix_times_matrix", "glm"),
    ("bulk.transform", "eigen"),
    ("bulk.transform", "glm"),
    ("bulk.transform", "boost"),
    ("bulk.contains_points", "eigen"),
    ("bulk.contains_points", "boost"),
    ("bulk.contains_rects", "eigen"),
    ("bulk.contains_rects", "boost"),
    ("bulk.segment_circle", "boost"),
}
PEERS = ("eigen", "glm", "boost")
# Bulk forms whose arithmetic costs less than moving their bytes once they leave the cache.
# The segment test is not among them: its arithmetic alone, in cache, takes longer than the
# memory pass out of it.
MEMORY_BOUND = {
    "bulk.transform",
    "bulk.distance_line",
    "bulk.contains_points",
    "bulk.intersects_rects",
    "bulk.contains_rects",
}

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    with open(path) as f:
        data = json.load(f)
    results = {}
    extra = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "aggregate" or b.get("aggregate_name") != "median":
            continue
        parts = b["run_name"].split("/")
        workload, impl, n = parts[0], parts[1], int(parts[2])
        ns = b["real_time"] * UNIT_NS[b["time_unit"]] / n
        results[(workload, n, impl)] = ns
        if "bytes_per_second" in b:
            extra[(workload, n, impl)] = "%.1f GB/s" % (b["bytes_per_second"] / 1e9)
        elif "true_share" in b:
            extra[(workload, n, impl)] = "true %.2f" % b["true_share"]
    context = dict(data.get("context", {}))
    if data["benchmarks"]:
        context["repetitions"] = data["benchmarks"][0].get("repetitions", "?")
    return context, results, extra


def baseline_of(workload, n, results):
    base = BASELINES.get(workload)
    if base is None and workload.startswith("call."):
        base = CALLS_BASELINE
    if base is None:
        return None, None
    names = base if isinstance(base, tuple) else (base,)
    found = [(results[(workload, n, b)], b) for b in names if (workload, n, b) in results]
    if not found:
        return None, None
    return min(found)


def fmt_ns(ns):
    if ns >= 100:
        return "%.0f" % ns
    if ns >= 10:
        return "%.1f" % ns
    return "%.2f" % ns


def print_kernels_off(on_path, off_path):
    """The library's time per item with the kernels and without them."""
    _, on, _ = load(on_path)
    _, off, _ = load(off_path)
    order = {w: i for i, w in enumerate(BASELINES)}
    rows = sorted(((w, n) for (w, n, impl) in on if impl == "library" and (w, n, impl) in off),
                  key=lambda r: (order.get(r[0], len(order)), r[0], r[1]))
    print("| workload | N | kernels on | kernels off | on/off |")
    print("|---|---:|---:|---:|---:|")
    for w, n in rows:
        a, b = on[(w, n, "library")], off[(w, n, "library")]
        print("| %s | %s | %.3g | %.3g | %.2f |" % (w, f"{n:,}", a, b, a / b))


def main():
    if len(sys.argv) == 4 and sys.argv[2] == "--kernels-off":
        print_kernels_off(sys.argv[1], sys.argv[3])
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    context, results, extra = load(sys.argv[1])
    groups = defaultdict(dict)
    for (workload, n, impl), ns in results.items():
        groups[(workload, n)][impl] = ns

    print("Medians of %s repetitions per item (ns; per call for call.*), real time; "
          "ratio = time / baseline." % context.get("repetitions", "?"))
    print()
    print("| workload | N | impl | ns/item | ratio | note |")
    print("|---|---:|---|---:|---:|---|")
    order = list(BASELINES) + sorted({w for (w, _) in groups if w not in BASELINES})
    verdicts = []
    for workload in order:
        for n in sorted({n for (w, n) in groups if w == workload}):
            impls = groups[(workload, n)]
            base_ns, base_name = baseline_of(workload, n, results)
            rank = {"library": 0}
            for impl in sorted(impls, key=lambda i: (rank.get(i, 1), i)):
                ns = impls[impl]
                ratio = "%.2f" % (ns / base_ns) if base_ns else ""
                note = NOTES.get((workload, impl), "")
                if impl == base_name:
                    note = ("baseline; " + note).rstrip("; ")
                if (workload, n, impl) in extra:
                    note = (note + "; " + extra[(workload, n, impl)]).lstrip("; ")
                print("| %s | %s | %s | %s | %s | %s |"
                      % (workload, f"{n:,}", impl, fmt_ns(ns), ratio, note))
            lib = impls.get("library")
            goal = target(workload, n)
            if lib is not None and base_ns and goal is not None:
                verdicts.append((workload, n, lib / base_ns, goal, base_name))
            # A memory-bound bulk form at 1M and 8M: against a bare pass over its bytes.
            if (lib is not None and workload in MEMORY_BOUND and n >= 1_000_000
                    and "memory" in impls):
                verdicts.append((workload, n, lib / impls["memory"], 1.20, "memory"))
            # Matrix3::rotate against the same function on the C library's sincos.
            if lib is not None and workload == "call.rotate" and "bare_libm" in impls:
                verdicts.append((workload, n, lib / impls["bare_libm"], 1.10, "bare_libm"))
            for peer in PEERS:
                if lib is not None and peer in impls and (workload, peer) in SAME_MEANING:
                    verdicts.append((workload, n, lib / impls[peer], 1.0, peer))

    print()
    print("Targets (library time / reference time, compared as printed, to two decimals):")
    print()
    print("| workload | N | against | ratio | target | met |")
    print("|---|---:|---|---:|---:|---|")
    for workload, n, ratio, goal, against in verdicts:
        print("| %s | %s | %s | %.2f | <= %.2f | %s |"
              % (workload, f"{n:,}", against, ratio, goal,
                 "yes" if round(ratio, 2) <= goal else "NO"))
    print_elementary(results)


def print_elementary(results):
    """The elementary functions against the C library's, one line per argument set."""
    rows = [(label, results.get((w, n, "libm")), results.get((w, n, "library")))
            for w, label in ELEMENTARY_SETS.items()
            for (rw, n, impl) in results if rw == w and impl == "library"]
    if not rows:
        return
    print()
    print("| set | glibc | library | library / glibc |")
    print("|---|---:|---:|---:|")
    for label, libm, lib in rows:
        if libm and lib:
            print("| %s | %s | %s | %.2f |" % (label, fmt_ns(libm), fmt_ns(lib), lib / libm))


if __name__ == "__main__":
    main()
