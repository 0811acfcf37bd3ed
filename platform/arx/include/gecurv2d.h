// AcGeCurve2d: a bounded planar curve (hatch edges are handed around as pointers to it).
#pragma once

#include "gebnd2d.h"
#include "geent2d.h"
#include "gepnt2d.h"

class AcGeCurve2d : public AcGeEntity2d {
 public:
  bool isKindOf(AcGe::EntityId entityType) const override {
    return entityType == AcGe::kCurve2d || AcGeEntity2d::isKindOf(entityType);
  }

  virtual bool hasStartPoint(AcGePoint2d& startPoint) const = 0;
  virtual bool hasEndPoint(AcGePoint2d& endPoint) const = 0;
  // The whole curve's length.
  virtual double length() const = 0;
  virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  // The point lies within tol.equalPoint() of the curve.
  virtual bool isOn(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual AcGePoint2d closestPointTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  double distanceTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;
  // The smallest axis-aligned box holding the curve.
  virtual AcGeBoundBlock2d boundBlock() const = 0;
  AcGeBoundBlock2d orthoBoundBlock() const { return boundBlock(); }

 protected:
  AcGeCurve2d() = default;
  AcGeCurve2d(const AcGeCurve2d&) = default;
  AcGeCurve2d& operator=(const AcGeCurve2d&) = default;
};
