# SPDX-License-Identifier: MIT
"""The module gives the C++ library's bits: bit_table.cpp writes seeded inputs with what the
library answers in C++, and every call here, made through Python, must answer the same bits
(any NaN matches any NaN: its sign and payload are not promised)."""

import math
import os
import struct
import subprocess
from collections import defaultdict

import numpy as np
import pytest

import norvex_math as nm


def _bits(value):
    return struct.unpack("<Q", struct.pack("<d", value))[0]


def _number(token):
    return struct.unpack("<d", struct.pack("<Q", int(token, 16)))[0]


class _Args:
    def __init__(self, values):
        self.values = values
        self.next = 0

    def __call__(self):
        self.next += 1
        return self.values[self.next - 1]

    def point(self):
        return nm.Point2D(self(), self())

    def vector(self):
        return nm.Vector2D(self(), self())

    def matrix(self):
        return nm.Matrix3(*(self() for _ in range(9)))

    def line(self):
        return nm.Line2D(self.point(), self.vector())

    def circle(self):
        return nm.Circle2D(self.point(), self())

    def rect(self):
        return nm.Rect2D(self.point(), self.point())

    def rows(self, n, columns):
        values = [self() for _ in range(n * columns)]
        return np.array(values, dtype=np.float64).reshape(n, columns)


def _point(p):
    return [p.x, p.y]


def _matrix(m):
    return [m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22]


def _curve(curve, t):
    return _point(curve.getPoint(0)) + _point(curve.getPoint(1)) + _point(curve.getPoint(t))


def _equalities(a, b):
    return [a == b, a != b]


def _text(form):
    return "s:" + form.encode().hex()


def _changed(value, change):
    change(value)
    return value


def _iadd(a, b):
    a += b
    return a


def _isub(a, b):
    a -= b
    return a


def _imul(a, s):
    a *= s
    return a


def _polyline(a, change):
    polyline = nm.BrokenLine2D([a.point() for _ in range(4)])
    change(polyline)
    return [c for p in polyline.getPoints() for c in _point(p)]


def _bounded(a, curve):
    minT = a()
    return nm.BoundedCurve2D(curve, minT, a())


def _bulk_points(a, n):
    return a.rows(n, 2)


BULK = 37


def _distances(target, a):
    return list(nm.distances(a.rows(BULK, 2), target))


CALLS = {
    "point.sub": lambda a: _point(a.point() - a.point()),
    "point.add": lambda a: _point(a.point() + a.vector()),
    "point.iadd": lambda a: _point(_iadd(a.point(), a.vector())),
    "point.eq": lambda a: _equalities(a.point(), a.point()),
    "point.mul": lambda a: _point(a.point() * a.matrix()),
    "point.text": lambda a: [_text(str(a.point()))],
    "vector.length": lambda a: [a.vector().length()],
    "vector.normalized": lambda a: _point(a.vector().normalized()),
    "vector.cross": lambda a: [a.vector().pseudoCrossProduct(a.vector())],
    "vector.dot": lambda a: [a.vector().dotProduct(a.vector())],
    "vector.add": lambda a: _point(a.vector() + a.vector()),
    "vector.sub": lambda a: _point(a.vector() - a.vector()),
    "vector.iadd": lambda a: _point(_iadd(a.vector(), a.vector())),
    "vector.isub": lambda a: _point(_isub(a.vector(), a.vector())),
    "vector.muls": lambda a: _point(a.vector() * a()),
    "vector.imuls": lambda a: _point(_imul(a.vector(), a())),
    "vector.eq": lambda a: _equalities(a.vector(), a.vector()),
    "vector.mul": lambda a: _point(a.vector() * a.matrix()),
    "matrix.new1": lambda a: _matrix(nm.Matrix3(a())),
    "matrix.new2": lambda a: _matrix(nm.Matrix3(a(), a())),
    "matrix.new9": lambda a: _matrix(a.matrix()),
    "matrix.translate": lambda a: _matrix(nm.Matrix3.translate(a.vector())),
    "matrix.scale": lambda a: _matrix(nm.Matrix3.scale(a(), a())),
    "matrix.rotate": lambda a: _matrix(nm.Matrix3.rotate(a())),
    "matrix.mul": lambda a: _matrix(a.matrix() * a.matrix()),
    "matrix.muls": lambda a: _matrix(a.matrix() * a()),
    "matrix.imuls": lambda a: _matrix(_imul(a.matrix(), a())),
    "line.new": lambda a: _curve(a.line(), a()),
    "line.move": lambda a: _curve(_changed(a.line(), lambda c: c.move(a.vector())), a()),
    "line.scale": lambda a: _curve(_changed(a.line(), lambda c: c.scale(a(), a())), a()),
    "line.rotate": lambda a: _curve(_changed(a.line(), lambda c: c.rotate(a())), a()),
    "line.transform": lambda a: _curve(_changed(a.line(), lambda c: c.transform(a.matrix())), a()),
    "line.eq": lambda a: _equalities(a.line(), a.line()),
    "circle.new": lambda a: _curve(a.circle(), a()),
    "circle.move": lambda a: _curve(_changed(a.circle(), lambda c: c.move(a.vector())), a()),
    "circle.scale": lambda a: _curve(_changed(a.circle(), lambda c: c.scale(a(), a())), a()),
    "circle.rotate": lambda a: _curve(_changed(a.circle(), lambda c: c.rotate(a())), a()),
    "circle.transform": lambda a: _curve(
        _changed(a.circle(), lambda c: c.transform(a.matrix())), a()
    ),
    "circle.eq": lambda a: _equalities(a.circle(), a.circle()),
    "bounded.new": lambda a: (lambda b: [b.getMinT(), b.getMaxT()] + _curve(b, a()))(
        _bounded(a, a.circle())
    ),
    "bounded.setMinT": lambda a: (lambda b: [b.getMinT(), b.getMaxT()])(
        _changed(_bounded(a, a.circle()), lambda b: b.setMinT(a()))
    ),
    "bounded.setMaxT": lambda a: (lambda b: [b.getMinT(), b.getMaxT()])(
        _changed(_bounded(a, a.circle()), lambda b: b.setMaxT(a()))
    ),
    "bounded.transform": lambda a: _curve(
        _changed(_bounded(a, a.circle()), lambda b: b.transform(a.matrix())), a()
    ),
    "bounded.moveScaleRotate": lambda a: _curve(
        _changed(
            _bounded(a, a.line()),
            lambda b: (b.move(a.vector()), (lambda s: b.scale(s, s))(a()), b.rotate(a())),
        ),
        a(),
    ),
    "rect.new": lambda a: (
        lambda r: _point(r.topLeft())
        + _point(r.topRight())
        + _point(r.bottomLeft())
        + _point(r.bottomRight())
        + _point(r.center())
        + [r.top(), r.left(), r.right(), r.bottom()]
    )(a.rect()),
    "rect.intersects": lambda a: [a.rect().intersects(a.rect())],
    "rect.containsRect": lambda a: [a.rect().contains(a.rect())],
    "rect.containsPoint": lambda a: [a.rect().contains(a.point())],
    "rect.eq": lambda a: _equalities(a.rect(), a.rect()),
    "rect.text": lambda a: [_text(str(a.rect()))],
    "polyline.center": lambda a: _point(nm.BrokenLine2D([a.point() for _ in range(4)]).center()),
    "polyline.move": lambda a: _polyline(a, lambda p: p.move(a.vector())),
    "polyline.scale": lambda a: _polyline(a, lambda p: p.scale(a(), a())),
    "polyline.rotate": lambda a: _polyline(a, lambda p: p.rotate(a())),
    "polyline.transform": lambda a: _polyline(a, lambda p: p.transform(a.matrix())),
    "doubleEQ": lambda a: (lambda x, y, eps: [nm.doubleEQ(x, y, eps), nm.doubleEQ(x, y)])(
        a(), a(), a()
    ),
    "degreesToRadians": lambda a: [nm.degreesToRadians(a())],
    "pointInBox": lambda a: [nm.pointInBox(a.point(), a.rect())],
    "calculateAngle": lambda a: [nm.calculateAngle(a.vector(), a.vector())],
    "distance.point": lambda a: [nm.distance(a.point(), a.point())],
    "distance.line": lambda a: [nm.distance(a.point(), a.line())],
    "distance.circle": lambda a: [nm.distance(a.point(), a.circle())],
    "segmentIntersectsCircle": lambda a: [
        nm.segmentIntersectsCircle(a.point(), a.point(), a.point(), a())
    ],
    "calculateCompositeCenter": lambda a: _point(
        nm.calculateCompositeCenter([a.rect() for _ in range(3)])
    ),
    "calculateCompositeCenter.empty": lambda a: _point(nm.calculateCompositeCenter([])),
    "bulk.transformPoints": lambda a: list(
        nm.transformPoints(a.matrix(), a.rows(BULK, 2)).ravel()
    ),
    "bulk.distances.point": lambda a: _distances(a.point(), a),
    "bulk.distances.line": lambda a: _distances(a.line(), a),
    "bulk.distances.circle": lambda a: _distances(a.circle(), a),
    "bulk.containsPoints": lambda a: list(nm.containsPoints(a.rect(), a.rows(BULK, 2))),
    "bulk.intersectsRects": lambda a: list(nm.intersectsRects(a.rect(), a.rows(BULK, 4))),
    "bulk.containsRects": lambda a: list(nm.containsRects(a.rect(), a.rows(BULK, 4))),
    "bulk.segmentsIntersectCircle": lambda a: (
        lambda c, r: list(nm.segmentsIntersectCircle(a.rows(BULK, 2), a.rows(BULK, 2), c, r))
    )(a.point(), a()),
}


def _token(value):
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, np.bool_)):
        return "T" if value else "F"
    return "%016x" % _bits(float(value))


def _same(expected, actual):
    if expected == actual:
        return True
    both_numbers = len(expected) == 16 == len(actual) and ":" not in expected + actual
    return both_numbers and math.isnan(_number(expected)) and math.isnan(_number(actual))


@pytest.fixture(scope="module")
def table():
    writer = os.environ["NORVEX_MATH_BIT_TABLE"]
    lines = subprocess.run([writer], check=True, capture_output=True, text=True).stdout
    records = defaultdict(list)
    for line in lines.splitlines():
        name, inputs, outputs = line.split("|")
        records[name].append(([_number(t) for t in inputs.split()], outputs.split()))
    return records


def test_the_table_covers_every_call_made_here(table):
    assert set(table) == set(CALLS)


@pytest.mark.parametrize("name", sorted(CALLS))
def test_every_output_has_the_bits_of_the_cpp_call(table, name):
    mismatches = []
    for inputs, expected in table[name]:
        args = _Args(inputs)
        try:
            actual = [_token(v) for v in CALLS[name](args)]
        except ValueError as error:
            actual = ["E:" + str(error).replace(" ", "_")]
        assert args.next == len(inputs) or actual[0].startswith("E:")
        if len(actual) != len(expected) or not all(map(_same, expected, actual)):
            mismatches.append((inputs, expected, actual))
    assert not mismatches, f"{len(mismatches)} of {len(table[name])} differ; first: {mismatches[0]}"
