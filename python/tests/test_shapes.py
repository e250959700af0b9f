# SPDX-License-Identifier: MIT
"""Rectangles, polylines and the free functions from Python."""

import math

import pytest

import norvex_math as nm
from norvex_math import Point2D, Rect2D, Vector2D


def test_rect_orders_its_corners_and_has_the_library_text_form():
    r = Rect2D(Point2D(10, 0), Point2D(0, 5))
    assert (r.left(), r.top(), r.right(), r.bottom()) == (0, 5, 10, 0)
    assert str(r) == "topLeft = { 0 ; 5 }; bottomRight = { 10 ; 0 }\n"
    assert repr(r) == "topLeft = { 0 ; 5 }; bottomRight = { 10 ; 0 }"


def test_rect_contains_takes_a_point_or_a_rect():
    r = Rect2D(Point2D(0, 0), Point2D(4, 4))
    cases = [
        ("point on the border", Point2D(4, 2), True),
        ("point outside", Point2D(4.5, 2), False),
        ("rect sharing an edge", Rect2D(Point2D(0, 0), Point2D(4, 1)), True),
        ("rect reaching out", Rect2D(Point2D(1, 1), Point2D(5, 2)), False),
    ]
    for name, other, inside in cases:
        assert r.contains(other) is inside, name
    assert nm.pointInBox(Point2D(4, 2), r)
    assert not r.intersects(Rect2D(Point2D(4, 0), Point2D(6, 4)))


def test_polyline_keeps_its_own_copy_of_the_vertices():
    vertices = [Point2D(0, 0), Point2D(2, 0), Point2D(2, 4)]
    polyline = nm.BrokenLine2D(vertices)
    vertices[0].x = 9
    polyline.move(Vector2D(1, 1))
    assert [(p.x, p.y) for p in polyline.getPoints()] == [(1, 1), (3, 1), (3, 5)]
    assert (polyline.center().x, polyline.center().y) == (2, 3)
    assert (nm.BrokenLine2D([]).center().x, nm.BrokenLine2D([]).center().y) == (0, 0)


def test_composite_center_and_its_refusal():
    rooms = [Rect2D(Point2D(0, 2), Point2D(2, 0)), Rect2D(Point2D(2, 1), Point2D(6, 0))]
    c = nm.calculateCompositeCenter(rooms)
    assert (c.x, c.y) == (2.5, 0.75)
    for rects in [[], [Rect2D(Point2D(0, 0), Point2D(5, 0))]]:
        with pytest.raises(ValueError, match="^Empty Vector$"):
            nm.calculateCompositeCenter(rects)


def test_free_functions_follow_the_library_conventions():
    assert nm.EPSILON == 1e-9
    cases = [
        ("doubleEQ strict at EPSILON", nm.doubleEQ(0, 1e-9), False),
        ("doubleEQ inside", nm.doubleEQ(0, 0.9e-9), True),
        ("doubleEQ with eps", nm.doubleEQ(0, 0.5, eps=1), True),
        ("doubleEQ NaN", nm.doubleEQ(math.nan, math.nan), False),
        (
            "segment touching the circle counts",
            nm.segmentIntersectsCircle(Point2D(-1, 1), Point2D(1, 1), Point2D(0, 0), 1),
            True,
        ),
    ]
    for name, result, expected in cases:
        assert result is expected, name
    assert nm.degreesToRadians(180) == 180 * 0.017453292519943295
    # Not reduced: from (-1, 1) to (-1, -1) is -3pi/2, twice the turn from +x to (-1, -1).
    down_left = nm.calculateAngle(Vector2D(1, 0), Vector2D(-1, -1))
    assert nm.calculateAngle(Vector2D(-1, 1), Vector2D(-1, -1)) == 2 * down_left
    assert nm.distance(Point2D(0, 0), Point2D(3, 4)) == 5
