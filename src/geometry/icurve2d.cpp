// SPDX-License-Identifier: MIT
#include "icurve2d.h"

#include "detail/floating_point_guard.h"

// Defaults the interface's special members out of line; under the Itanium ABI, the destructor's
// definition anchors the vtable here.
ICurve2D::ICurve2D() noexcept = default;
ICurve2D::ICurve2D(const ICurve2D&) noexcept = default;
ICurve2D& ICurve2D::operator=(const ICurve2D&) noexcept = default;
ICurve2D::~ICurve2D() = default;
