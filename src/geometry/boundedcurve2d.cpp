// SPDX-License-Identifier: MIT
#include "boundedcurve2d.h"

#include "detail/floating_point_guard.h"

#include <stdexcept>
#include <utility>

namespace {

// Strict test: equal bounds are never exchanged, and a NaN bound compares false and stays.
void orderBounds(double& minT, double& maxT)
{
    if (minT > maxT) {
        std::swap(minT, maxT);
    }
}

} // namespace

BoundedCurve2D::BoundedCurve2D(std::shared_ptr<ICurve2D> curve, double minT, double maxT)
    : curve_(std::move(curve)), minT_(minT), maxT_(maxT)
{
    // Refused here rather than crashing at the first getPoint, far from the mistake.
    if (!curve_) {
        throw std::invalid_argument("Bounded curve requires a curve");
    }
    orderBounds(minT_, maxT_);
}

BoundedCurve2D::BoundedCurve2D(const BoundedCurve2D&) = default;
BoundedCurve2D::BoundedCurve2D(BoundedCurve2D&&) noexcept = default;
BoundedCurve2D& BoundedCurve2D::operator=(const BoundedCurve2D&) = default;
BoundedCurve2D& BoundedCurve2D::operator=(BoundedCurve2D&&) noexcept = default;
BoundedCurve2D::~BoundedCurve2D() = default;

Point2D BoundedCurve2D::getPoint(double t) const
{
    // Strict tests: a NaN t fails both and reaches the curve unchanged; a NaN bound clamps
    // nothing on its side.
    double clamped = t;
    if (maxT_ < t) {
        clamped = maxT_;
    } else if (t < minT_) {
        clamped = minT_;
    }
    return curve_->getPoint(clamped);
}

void BoundedCurve2D::move(const Vector2D& v)
{
    curve_->move(v);
}

void BoundedCurve2D::scale(double sx, double sy)
{
    curve_->scale(sx, sy);
}

void BoundedCurve2D::rotate(double angle)
{
    curve_->rotate(angle);
}

void BoundedCurve2D::transform(const Matrix3& m)
{
    curve_->transform(m);
}

double BoundedCurve2D::getMinT() const
{
    return minT_;
}

double BoundedCurve2D::getMaxT() const
{
    return maxT_;
}

void BoundedCurve2D::setMinT(double x)
{
    minT_ = x;
    orderBounds(minT_, maxT_);
}

void BoundedCurve2D::setMaxT(double x)
{
    maxT_ = x;
    orderBounds(minT_, maxT_);
}
