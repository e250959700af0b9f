// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// @brief BoundedCurve2D, a piece of another curve between two parameter values.

#include "icurve2d.h"
#include "norvex_math_export.h"

#include <memory>

/// A shared curve restricted to the closed parameter interval [getMinT(), getMaxT()];
/// getMinT() > getMaxT() is never true (bounds given the wrong way round are exchanged; a NaN bound
/// is kept and limits nothing). getPoint clamps t into the interval. The curve is shared, not
/// copied: copies of a bounded curve and the host that handed the pointer in all see one curve, and
/// move/scale/rotate/transform change it for all of them.
///
/// @warning getPoint, move, scale, rotate and transform must not be called on a moved-from
/// bounded curve; it may only be destroyed or assigned to.
class NORVEX_MATH_EXPORT BoundedCurve2D : public ICurve2D {
public:
    /// Shares curve and stores the bounds in order. Throws
    /// std::invalid_argument("Bounded curve requires a curve") when curve is empty, at once
    /// rather than at the first use (see "Numerical safeguards" in HACKING.md).
    BoundedCurve2D(std::shared_ptr<ICurve2D> curve, double minT, double maxT);
    /// A copy shares the same curve and has the same bounds.
    BoundedCurve2D(const BoundedCurve2D& other);
    /// The source keeps its bounds but holds no curve afterwards.
    BoundedCurve2D(BoundedCurve2D&& other) noexcept;
    /// Shares the other curve and takes its bounds; the curve held before is released.
    BoundedCurve2D& operator=(const BoundedCurve2D& other);
    /// Takes the other curve and bounds; the source keeps its bounds but holds no curve.
    BoundedCurve2D& operator=(BoundedCurve2D&& other) noexcept;
    /// Releases this object's share of the curve.
    ~BoundedCurve2D() override;

    /// The curve's point at t clamped into [getMinT(), getMaxT()]; a NaN t reaches the curve
    /// unchanged.
    [[nodiscard]] Point2D getPoint(double t) const override;
    /// Forwarded to the shared curve, so every holder of it sees the change; the bounds stay.
    ///@{
    void move(const Vector2D& v) override;
    void scale(double sx, double sy) override;
    void rotate(double angle) override;
    void transform(const Matrix3& m) override;
    ///@}

    /// The bounds: getMinT() <= getMaxT() unless one of them is NaN.
    ///@{
    [[nodiscard]] double getMinT() const;
    [[nodiscard]] double getMaxT() const;
    ///@}
    /// Sets the bound, then exchanges the two if they are out of order: afterwards getMinT()
    /// and getMaxT() need not return the value just set.
    ///@{
    void setMinT(double x);
    void setMaxT(double x);
    ///@}

private:
    std::shared_ptr<ICurve2D> curve_;
    double minT_;
    double maxT_;
};
