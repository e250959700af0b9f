# SPDX-License-Identifier: MIT
"""Norvex_Math from Python: the library's classes and functions under their C++ names.

Every result comes from the shared library libNorvex_Math.so.1, so a Python host gets the
same bits as a C++ host. Refusals raise ValueError with the library's messages.
"""

from ._core import (
    EPSILON,
    BoundedCurve2D,
    BrokenLine2D,
    Circle2D,
    ICurve2D,
    Line2D,
    Matrix3,
    Point2D,
    Rect2D,
    Vector2D,
    calculateAngle,
    calculateCompositeCenter,
    containsPoints,
    containsRects,
    degreesToRadians,
    distance,
    distances,
    doubleEQ,
    intersectsRects,
    pointInBox,
    segmentIntersectsCircle,
    segmentsIntersectCircle,
    transformPoints,
)

__all__ = [
    "EPSILON",
    "BoundedCurve2D",
    "BrokenLine2D",
    "Circle2D",
    "ICurve2D",
    "Line2D",
    "Matrix3",
    "Point2D",
    "Rect2D",
    "Vector2D",
    "calculateAngle",
    "calculateCompositeCenter",
    "containsPoints",
    "containsRects",
    "degreesToRadians",
    "distance",
    "distances",
    "doubleEQ",
    "intersectsRects",
    "pointInBox",
    "segmentIntersectsCircle",
    "segmentsIntersectCircle",
    "transformPoints",
]
