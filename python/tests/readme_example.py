# SPDX-License-Identifier: MIT
import numpy as np

import norvex_math as nm

p = nm.Point2D(1, 2)
print("turned:  ", p * nm.Matrix3.rotate(nm.degreesToRadians(90)))

diagonal = nm.Line2D(nm.Point2D(0, 0), nm.Vector2D(1, 1))
print("distance:", nm.distance(nm.Point2D(1, 0), diagonal))

points = np.array([[1.0, 0.0], [3.0, 4.0], [-2.0, 2.0]])
print("bulk:    ", nm.distances(points, diagonal))
print("inside:  ", nm.containsPoints(nm.Rect2D(nm.Point2D(0, 0), nm.Point2D(3, 3)), points))

try:
    nm.Vector2D(0, 0).normalized()
except ValueError as error:
    print("refused: ", error)
