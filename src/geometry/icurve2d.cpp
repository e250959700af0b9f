#include "icurve2d.h"

#include "numeric_detail.h"

ICurve2D::ICurve2D() noexcept = default;
ICurve2D::ICurve2D(const ICurve2D&) noexcept = default;
ICurve2D& ICurve2D::operator=(const ICurve2D&) noexcept = default;
ICurve2D::~ICurve2D() = default;
