# SPDX-License-Identifier: MIT
"""Curves from Python: the library honours a Python subclass's getPoint wherever it honours a
C++ host's subclass, and a bounded curve keeps its Python curve alive."""

import gc
import math
import weakref

import numpy as np
import pytest

import norvex_math as nm
from norvex_math import BoundedCurve2D, Circle2D, ICurve2D, Line2D, Matrix3, Point2D, Vector2D


class ShiftedLine(Line2D):
    """A line whose every point lies one unit higher than the stored line's."""

    def __init__(self):
        super().__init__(Point2D(0, 0), Vector2D(1, 0))
        self.reads = []

    def getPoint(self, t):
        self.reads.append(t)
        p = super().getPoint(t)
        return Point2D(p.x, p.y + 1)


class BigCircle(Circle2D):
    """A unit circle at the origin that answers as the circle of radius 2."""

    def __init__(self):
        super().__init__(Point2D(0, 0), 1)

    def getPoint(self, t):
        p = super().getPoint(t)
        return Point2D(2 * p.x, 2 * p.y)


class Parabola(ICurve2D):
    """y = x^2, t = x; records what the library asks of it."""

    def __init__(self):
        super().__init__()
        self.calls = []

    def getPoint(self, t):
        self.calls.append(("getPoint", t))
        return Point2D(t, t * t)

    def move(self, v):
        self.calls.append(("move", v.x, v.y))

    def scale(self, sx, sy):
        self.calls.append(("scale", sx, sy))

    def rotate(self, angle):
        self.calls.append(("rotate", angle))

    def transform(self, m):
        self.calls.append(("transform", m.m02))


def test_distance_reads_a_python_line_or_circle_through_its_get_point():
    line = ShiftedLine()
    assert nm.distance(Point2D(5, 3), line) == 2
    assert set(line.reads) == {0, 1}
    assert nm.distance(Point2D(3, 0), BigCircle()) == 1


def test_bulk_distances_read_a_python_curve_once_with_the_gil_released():
    line = ShiftedLine()
    nm.distance(Point2D(0, 0), line)
    single_call_reads = line.reads
    line.reads = []
    points = np.array([[0.0, 3.0], [7.0, -1.0], [2.0, 1.0]])
    assert list(nm.distances(points, line)) == [2, 2, 0]
    assert line.reads == single_call_reads
    assert list(nm.distances(points[:1], BigCircle())) == [1]


def test_bounded_curve_forwards_every_call_to_a_python_curve():
    parabola = Parabola()
    bounded = BoundedCurve2D(parabola, 2, -1)
    p = bounded.getPoint(5)
    bounded.move(Vector2D(1, 2))
    bounded.scale(3, 4)
    bounded.rotate(0.5)
    bounded.transform(Matrix3.translate(Vector2D(7, 0)))
    assert (p.x, p.y) == (2, 4)
    assert parabola.calls == [
        ("getPoint", 2),
        ("move", 1, 2),
        ("scale", 3, 4),
        ("rotate", 0.5),
        ("transform", 7),
    ]


def test_bounded_curve_keeps_its_python_curve_and_its_overrides_alive():
    parabola = Parabola()
    watch = weakref.ref(parabola)
    bounded = BoundedCurve2D(parabola, -10, 10)
    del parabola
    gc.collect()
    assert watch() is not None
    p = bounded.getPoint(3)
    assert (p.x, p.y) == (3, 9)
    assert watch().calls == [("getPoint", 3)]
    del bounded
    gc.collect()
    assert watch() is None


def test_bounded_curves_share_one_curve():
    line = Line2D(Point2D(0, 0), Vector2D(1, 0))
    first = BoundedCurve2D(line, 0, 10)
    second = BoundedCurve2D(line, -1, 1)
    first.move(Vector2D(0, 5))
    assert second.getPoint(0).y == 5
    assert line.getPoint(0).y == 5


def test_a_python_subclass_that_forgets_a_method_raises_when_it_is_called():
    class NoPoints(ICurve2D):
        def move(self, v):
            pass

    with pytest.raises(RuntimeError, match="getPoint"):
        BoundedCurve2D(NoPoints(), 0, 1).getPoint(0)


@pytest.mark.parametrize(
    "name, make, message",
    [
        ("line of a zero direction", lambda: Line2D(Point2D(1, 1), Vector2D(0, 0)),
         "Cannot normalize a zero vector"),
        ("bounded curve of nothing", lambda: BoundedCurve2D(None, 0, 1),
         "Bounded curve requires a curve"),
        ("line scaled to a point",
         lambda: Line2D(Point2D(1, 1), Vector2D(1, 0)).scale(0, 1),
         "Cannot normalize a zero vector"),
    ],
)
def test_refusals_are_value_errors_with_the_library_message(name, make, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        make()


def test_curves_compare_with_the_tolerant_equality():
    a = Line2D(Point2D(0, 0), Vector2D(2, 0))
    assert a == Line2D(Point2D(0, 0.5e-9), Vector2D(1, 0))
    assert a != Line2D(Point2D(0, 0), Vector2D(-1, 0))
    assert Circle2D(Point2D(0, 0), -1) == Circle2D(Point2D(0, 0), 1)
    assert Circle2D(Point2D(0, 0), 1).getPoint(math.pi / 2).y == 1
