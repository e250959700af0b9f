# SPDX-License-Identifier: MIT
"""Points, vectors and matrices from Python: the operators the C++ interface has, the ones it
refuses, the library's text forms and refusals."""

import math

import pytest

from norvex_math import EPSILON, Matrix3, Point2D, Vector2D


def test_point_and_vector_operators_give_the_cpp_types():
    p, q, v = Point2D(1, 2), Point2D(4, 6), Vector2D(0.5, -1)
    cases = [
        ("point - point", q - p, Vector2D, (3, 4)),
        ("point + vector", p + v, Point2D, (1.5, 1)),
        ("point * matrix", p * Matrix3.translate(v), Point2D, (1.5, 1)),
        ("vector + vector", v + v, Vector2D, (1, -2)),
        ("vector - vector", v - v, Vector2D, (0, 0)),
        ("vector * number", v * 4, Vector2D, (2, -4)),
        ("vector * matrix ignores the translation", v * Matrix3.translate(v), Vector2D, (0.5, -1)),
    ]
    for name, result, kind, (x, y) in cases:
        assert type(result) is kind, name
        assert (result.x, result.y) == (x, y), name


def test_compound_assignments_change_the_object_itself():
    p, v, m = Point2D(1, 2), Vector2D(3, 4), Matrix3(2, 0)
    alias_p, alias_v, alias_m = p, v, m
    p += Vector2D(1, 1)
    v -= Vector2D(1, 1)
    v *= 2
    m *= 3
    assert (alias_p.x, alias_p.y) == (2, 3)
    assert (alias_v.x, alias_v.y) == (4, 6)
    assert (alias_m.m00, alias_m.m11, alias_m.m22) == (6, 3, 3)


@pytest.mark.parametrize(
    "name, expression",
    [
        ("point * number", lambda: Point2D(1, 2) * 2.0),
        ("number * point", lambda: 2.0 * Point2D(1, 2)),
        ("point + point", lambda: Point2D(1, 2) + Point2D(1, 2)),
        ("number * vector", lambda: 2.0 * Vector2D(1, 2)),
        ("number * matrix", lambda: 2.0 * Matrix3()),
        ("point * number as a matrix", lambda: Point2D(1, 2) * 2),
        ("vector + point", lambda: Vector2D(1, 2) + Point2D(1, 2)),
    ],
)
def test_what_cpp_refuses_to_compile_raises_type_error(name, expression):
    with pytest.raises(TypeError):
        expression()


def test_equality_is_the_library_tolerance_compared_strictly():
    cases = [
        ("closer than EPSILON", 0.5e-9, True),
        ("exactly EPSILON apart", EPSILON, False),
        ("NaN", math.nan, False),
    ]
    for name, dy, equal in cases:
        p, q = Point2D(0, 0), Point2D(0, dy)
        assert (p == q, p != q) == (equal, not equal), name
        u, v = Vector2D(0, 0), Vector2D(0, dy)
        assert (u == v, u != v) == (equal, not equal), name
    assert Point2D(1, 2) != Vector2D(1, 2)


def test_text_forms_are_the_library_stream_output():
    cases = [
        (Point2D(1.5, -2), "{ 1.5 ; -2 }"),
        (Point2D(0.1, 2000000), "{ 0.1 ; 2e+06 }"),
        (Point2D(0.25, 1e-10), "{ 0.25 ; 1e-10 }"),
        (Point2D(-0.0, math.inf), "{ -0 ; inf }"),
    ]
    for point, text in cases:
        assert str(point) == text
        assert repr(point) == text
    assert repr(Vector2D(1, -0.5)) == "Vector2D(1.0, -0.5)"
    assert repr(Matrix3()) == "Matrix3(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0)"


def test_zero_vector_refusal_reaches_python_as_value_error_with_the_message():
    for v in [Vector2D(0, 0), Vector2D(0.5e-9, 0)]:
        with pytest.raises(ValueError, match="^Cannot normalize a zero vector$"):
            v.normalized()
    assert Vector2D(1e-9, 0).normalized().x == 1.0


def test_matrix_constructors_and_fields():
    cases = [
        ("identity", Matrix3(), [1, 0, 0, 0, 1, 0, 0, 0, 1]),
        ("one number written out sets m00", Matrix3(2.0), [2, 0, 0, 0, 1, 0, 0, 0, 1]),
        ("two numbers", Matrix3(2, 3), [2, 3, 0, 0, 1, 0, 0, 0, 1]),
        ("by name", Matrix3(1, 0, m12=5), [1, 0, 0, 0, 1, 5, 0, 0, 1]),
        ("nine", Matrix3(*range(1, 10)), list(range(1, 10))),
        ("scale", Matrix3.scale(2, -3), [2, 0, 0, 0, -3, 0, 0, 0, 1]),
        ("translate", Matrix3.translate(Vector2D(4, 5)), [1, 0, 4, 0, 1, 5, 0, 0, 1]),
    ]
    names = ["m00", "m01", "m02", "m10", "m11", "m12", "m20", "m21", "m22"]
    for name, m, elements in cases:
        assert [getattr(m, n) for n in names] == elements, name
    m = Matrix3()
    m.m02 = 7
    assert (Point2D(0, 0) * m).x == 7


def test_a_number_never_stands_for_a_matrix():
    from norvex_math import Line2D

    line = Line2D(Point2D(0, 0), Vector2D(1, 0))
    with pytest.raises(TypeError):
        line.transform(2.0)
    with pytest.raises(TypeError):
        Vector2D(1, 1) * "2"


def test_the_stubs_name_exactly_the_public_names():
    import ast
    import pathlib

    import norvex_math

    stub = ast.parse(pathlib.Path(norvex_math.__file__).with_suffix(".pyi").read_text())
    stubbed = {n.name for n in stub.body if isinstance(n, (ast.ClassDef, ast.FunctionDef))}
    stubbed |= {n.target.id for n in stub.body if isinstance(n, ast.AnnAssign)}
    assert stubbed == set(norvex_math.__all__)
    assert set(norvex_math.__all__) == {n for n in dir(norvex_math._core) if not n.startswith("_")}
