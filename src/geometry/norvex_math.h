// SPDX-License-Identifier: MIT
/// @file
/// @brief The whole public interface in one include: every class and free function.
#pragma once

#include "boundedcurve2d.h"
#include "brokenline2d.h"
#include "circle2d.h"
#include "geometry_functions.h"
#include "icurve2d.h"
#include "line2d.h"
#include "matrix3.h"
#include "point2d.h"
#include "rect2d.h"
#include "vector2d.h"
