# SPDX-License-Identifier: MIT
"""The bulk forms over NumPy arrays: element by element the single call's bits, arrays read in
place or copied, out= arrays, and refusals that name the expected array."""

import sys
import threading
import time

import numpy as np
import pytest

import norvex_math as nm
from norvex_math import Circle2D, Line2D, Matrix3, Point2D, Rect2D, Vector2D

SPECIAL = [0.0, -0.0, 1e-310, 1e300, -1e300, np.inf, -np.inf, np.nan, 1e-9, 5e-324]


def _values(rng, n):
    values = rng.uniform(-50, 50, n)
    picks = rng.random(n) < 0.2
    values[picks] = rng.choice(SPECIAL, picks.sum())
    return values


def _bits(values):
    values = np.asarray(values, dtype=np.float64)
    nan = np.isnan(values)
    return np.where(nan, 0, values.view(np.uint64)), nan


def _assert_same_bits(actual, expected):
    a, a_nan = _bits(actual)
    e, e_nan = _bits(expected)
    assert (a_nan == e_nan).all() and (a == e).all()


@pytest.fixture
def rng():
    return np.random.default_rng(20)


def _points(rng, n=301):
    return _values(rng, 2 * n).reshape(n, 2)


def _rows(rng, n=301):
    return _values(rng, 4 * n).reshape(n, 4)


def _p(row):
    return Point2D(row[0], row[1])


def _r(row):
    return Rect2D(Point2D(row[0], row[1]), Point2D(row[2], row[3]))


M = Matrix3(0.5, -2, 3, 1.25, 0.75, -4)
LINE = Line2D(Point2D(1, 2), Vector2D(3, -1))
CIRCLE = Circle2D(Point2D(-1, 2), 7)
RECT = Rect2D(Point2D(-20, 30), Point2D(25, -10))

# name, bulk call, the single call for row i, kind of input rows
CASES = [
    ("transformPoints", lambda a: nm.transformPoints(M, a),
     lambda row: [(_p(row) * M).x, (_p(row) * M).y], 2),
    ("distances to a point", lambda a: nm.distances(a, Point2D(3, -4)),
     lambda row: nm.distance(_p(row), Point2D(3, -4)), 2),
    ("distances to a line", lambda a: nm.distances(a, LINE),
     lambda row: nm.distance(_p(row), LINE), 2),
    ("distances to a circle", lambda a: nm.distances(a, CIRCLE),
     lambda row: nm.distance(_p(row), CIRCLE), 2),
    ("containsPoints", lambda a: nm.containsPoints(RECT, a),
     lambda row: RECT.contains(_p(row)), 2),
    ("intersectsRects", lambda a: nm.intersectsRects(RECT, a),
     lambda row: RECT.intersects(_r(row)), 4),
    ("containsRects", lambda a: nm.containsRects(RECT, a),
     lambda row: RECT.contains(_r(row)), 4),
    ("segmentsIntersectCircle", lambda a: nm.segmentsIntersectCircle(a[:, :2], a[:, 2:], Point2D(1, 1), 20),
     lambda row: nm.segmentIntersectsCircle(_p(row[:2]), _p(row[2:]), Point2D(1, 1), 20), 4),
]


@pytest.mark.parametrize("name, bulk, single, columns", CASES, ids=[c[0] for c in CASES])
def test_bulk_gives_the_single_call_bits_for_each_element(rng, name, bulk, single, columns):
    rows = _values(rng, columns * 301).reshape(301, columns)
    # Rectangle rows in the rectangle's own order (left, top, right, bottom) are read in place,
    # the others built by the constructor: both kinds appear, in blocks and mixed.
    if columns == 4 and name != "segmentsIntersectCircle":
        ordered = rng.uniform(-50, 50, (8192, 4))
        ordered[:, [0, 2]] = np.sort(ordered[:, [0, 2]], axis=1)
        ordered[:, [3, 1]] = np.sort(ordered[:, [3, 1]], axis=1)
        rows = np.concatenate([ordered, rows])
    result = bulk(rows)
    expected = [single(row) for row in rows]
    if result.dtype == np.bool_:
        assert result.tolist() == expected
    else:
        _assert_same_bits(result.ravel(), np.ravel(expected))


# Rows that a read in place would answer otherwise than the rectangle the constructor builds.
MISORDERED_ROWS = [
    ("x corners swapped", [40.0, 5.0, -30.0, -5.0]),
    ("y corners swapped", [0.0, -30.0, 5.0, 40.0]),
    ("NaN x2", [0.0, 5.0, np.nan, -5.0]),
    ("NaN y1", [0.0, np.nan, 5.0, -5.0]),
    ("zeros of both signs", [0.0, -0.0, -0.0, 0.0]),
]


@pytest.mark.parametrize("bulk, single", [
    (nm.intersectsRects, lambda row: RECT.intersects(_r(row))),
    (nm.containsRects, lambda row: RECT.contains(_r(row))),
], ids=["intersectsRects", "containsRects"])
def test_one_misordered_row_anywhere_among_ordered_rows_is_built(rng, bulk, single):
    # Rows are checked and read in place block by block, and fetched ahead of the check: a
    # single row in another order at the ends of blocks, and in the odd last row, must still
    # be built.
    ordered = rng.uniform(-50, 50, (1301, 4))
    ordered[:, [0, 2]] = np.sort(ordered[:, [0, 2]], axis=1)
    ordered[:, [3, 1]] = np.sort(ordered[:, [3, 1]], axis=1)
    expected = [single(row) for row in ordered]
    for name, bad in MISORDERED_ROWS:
        for at in [0, 1, 127, 128, 255, 256, 257, 511, 512, 767, 1024, 1299, 1300]:
            rows = ordered.copy()
            rows[at] = bad
            result = bulk(RECT, rows).tolist()
            assert result[:at] + result[at + 1:] == expected[:at] + expected[at + 1:], (name, at)
            assert result[at] == single(rows[at]), (name, at)


def test_results_have_the_documented_dtype_and_shape(rng):
    points, rows = _points(rng, 5), _rows(rng, 5)
    cases = [
        (nm.transformPoints(M, points), np.float64, (5, 2)),
        (nm.distances(points, Point2D()), np.float64, (5,)),
        (nm.containsPoints(RECT, points), np.bool_, (5,)),
        (nm.intersectsRects(RECT, rows), np.bool_, (5,)),
        (nm.segmentsIntersectCircle(points, points, Point2D(), 1), np.bool_, (5,)),
        (nm.distances(np.empty((0, 2)), LINE), np.float64, (0,)),
    ]
    for result, dtype, shape in cases:
        assert result.dtype == dtype and result.shape == shape


def test_non_contiguous_arrays_are_copied_and_give_the_same_bits(rng):
    wide = _values(rng, 4 * 301).reshape(301, 4)
    columns = wide[:, 1:3]
    every_other = _points(rng, 602)[::2]
    fortran = np.asfortranarray(_points(rng))
    for points in [columns, every_other, fortran]:
        assert not points.flags.c_contiguous
        _assert_same_bits(nm.distances(points, LINE), nm.distances(points.copy(), LINE))
        _assert_same_bits(nm.transformPoints(M, points), nm.transformPoints(M, points.copy()))


def test_transform_points_works_in_place_on_the_caller_array():
    points = np.array([[1.0, 2.0], [3.0, 4.0]])
    assert nm.transformPoints(M, points, out=points) is points
    expected = Point2D(1, 2) * M
    assert (points[0, 0], points[0, 1]) == (expected.x, expected.y)


def test_out_arrays_receive_the_results(rng):
    points, rows = _points(rng), _rows(rng)
    out_d = np.empty(len(points))
    out_b = np.empty(len(rows), dtype=np.bool_)
    out_p = np.empty_like(points)
    assert nm.distances(points, CIRCLE, out=out_d) is not None
    nm.containsRects(RECT, rows, out=out_b)
    nm.transformPoints(M, points, out=out_p)
    _assert_same_bits(out_d, nm.distances(points, CIRCLE))
    assert out_b.tolist() == nm.containsRects(RECT, rows).tolist()
    _assert_same_bits(out_p, nm.transformPoints(M, points))


def test_the_result_is_the_out_array_itself():
    out = np.empty(3)
    assert nm.distances(np.zeros((3, 2)), Point2D(3, 4), out=out) is out
    assert out.tolist() == [5, 5, 5]


@pytest.mark.parametrize(
    "name, call, message",
    [
        ("float32 points", lambda: nm.distances(np.zeros((3, 2), np.float32), Point2D()),
         r"points must be a float64 array of shape \(N, 2\)"),
        ("integer points", lambda: nm.containsPoints(RECT, np.zeros((3, 2), int)),
         r"points must be a float64 array of shape \(N, 2\)"),
        ("big-endian points", lambda: nm.distances(np.zeros((3, 2), ">f8"), Point2D()),
         r"points must be a float64 array of shape \(N, 2\)"),
        ("three columns", lambda: nm.transformPoints(M, np.zeros((3, 3))),
         r"points must be a float64 array of shape \(N, 2\)"),
        ("one dimension", lambda: nm.distances(np.zeros(6), Point2D()),
         r"points must be a float64 array of shape \(N, 2\)"),
        ("a list", lambda: nm.distances([[0.0, 0.0]], Point2D()),
         r"points must be a float64 array of shape \(N, 2\)"),
        ("rects of two columns", lambda: nm.intersectsRects(RECT, np.zeros((3, 2))),
         r"others must be a float64 array of shape \(N, 4\)"),
        ("segments of other lengths",
         lambda: nm.segmentsIntersectCircle(np.zeros((3, 2)), np.zeros((2, 2)), Point2D(), 1),
         r"b must be a float64 array of the shape of a, \(3, 2\)"),
        ("out too short", lambda: nm.distances(np.zeros((3, 2)), LINE, out=np.empty(2)),
         r"out must be a writeable C-contiguous float64 array of shape \(3,\)"),
        ("out of bools for distances",
         lambda: nm.distances(np.zeros((3, 2)), LINE, out=np.empty(3, np.bool_)),
         r"out must be a writeable C-contiguous float64 array of shape \(3,\)"),
        ("out of doubles for flags",
         lambda: nm.containsPoints(RECT, np.zeros((3, 2)), out=np.empty(3)),
         r"out must be a writeable C-contiguous bool array of shape \(3,\)"),
        ("out not contiguous",
         lambda: nm.transformPoints(M, np.zeros((3, 2)), out=np.empty((3, 4))[:, :2]),
         r"out must be a writeable C-contiguous float64 array of shape \(3, 2\)"),
        ("out read-only", lambda: nm.distances(np.zeros((3, 2)), LINE, out=np.frombuffer(bytes(24))),
         r"out must be a writeable C-contiguous float64 array of shape \(3,\)"),
    ],
)
def test_wrong_arrays_are_refused_naming_the_expected_one(name, call, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        call()


def test_out_overlapping_an_input_is_refused_except_exactly_in_place():
    buffer = np.zeros(10)
    points = buffer[:8].reshape(4, 2)
    with pytest.raises(ValueError, match="^out must not overlap points$"):
        nm.transformPoints(M, points, out=buffer[2:10].reshape(4, 2))
    with pytest.raises(ValueError, match="^out must not overlap points$"):
        nm.distances(points, LINE, out=buffer[:4])
    nm.transformPoints(M, points, out=points)


def test_the_gil_is_released_during_a_bulk_call():
    # With no forced switches, another thread runs Python code only while this one lets the
    # GIL go: during the bulk call.
    points = np.ones((4_000_000, 2))
    ticks = []
    done = threading.Event()

    def count():
        while not done.is_set():
            ticks.append(None)
            time.sleep(0)

    interval = sys.getswitchinterval()
    counter = threading.Thread(target=count)
    sys.setswitchinterval(1000)
    try:
        counter.start()
        before = len(ticks)
        nm.distances(points, CIRCLE)
        during = len(ticks) - before
    finally:
        done.set()
        counter.join()
        sys.setswitchinterval(interval)
    assert during > 0
