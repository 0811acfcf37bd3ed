// AcGeCircArc2d: a circular arc (or a full circle) in the plane.
//
// The arc runs from startAng() to endAng(), angles measured from refVec() in the arc's own sense of
// rotation: counter-clockwise, or clockwise when isClockWise(). endAng() - startAng() is the sweep,
// in (0, 2pi]; a full circle runs from 0 to 2pi.
#pragma once

#include "gecurv2d.h"

class AcGeCircArc2d : public AcGeCurve2d {
 public:
  // The unit circle about the origin.
  AcGeCircArc2d() = default;
  // The full circle.
  AcGeCircArc2d(const AcGePoint2d& center, double radius);
  AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  // Through three points, in their order; collinear points leave the unit circle.
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint);
  // From start to end with a bulge (bulgeFlag true): the tangent of a quarter of the included angle,
  // positive counter-clockwise; or (bulgeFlag false) with a radius, the shorter arc, counter-clockwise
  // for a positive radius and clockwise for a negative one. A bulge of 0, equal end points or a radius
  // shorter than half the chord leave the unit circle.
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double value, bool bulgeFlag = true);

  AcGe::EntityId type() const override { return AcGe::kCircArc2d; }
  bool isKindOf(AcGe::EntityId entityType) const override;
  AcGeEntity2d* copy() const override;

  AcGeCircArc2d& set(const AcGePoint2d& center, double radius);
  AcGeCircArc2d& set(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                     const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  // These two leave the arc unchanged when the input makes no arc, and report why in error.
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint,
                     AcGe::ErrorCondition& error);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double value, bool bulgeFlag,
                     AcGe::ErrorCondition& error);
  AcGeCircArc2d& setCenter(const AcGePoint2d& center);
  AcGeCircArc2d& setRadius(double radius);
  AcGeCircArc2d& setAngles(double startAngle, double endAngle);
  AcGeCircArc2d& setRefVec(const AcGeVector2d& refVec);
  AcGeCircArc2d& setToComplement();

  AcGePoint2d center() const { return mCenter; }
  double radius() const { return mRadius; }
  double startAng() const { return mStartAngle; }
  double endAng() const { return mEndAngle; }
  AcGeVector2d refVec() const { return mRefVec; }
  bool isClockWise() const { return mClockWise; }
  AcGePoint2d startPoint() const;
  AcGePoint2d endPoint() const;
  // The point at this angle, measured as startAng() and endAng() are.
  AcGePoint2d pointAt(double angle) const;
  // The bulge of the arc from its start to its end: tan(sweep / 4), negative when clockwise.
  double bulge() const;

  bool hasStartPoint(AcGePoint2d& startPoint) const override;
  bool hasEndPoint(AcGePoint2d& endPoint) const override;
  double length() const override;
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
  bool isOn(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint2d closestPointTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  // The end points and each quadrant point (centre plus or minus the radius along X or Y) that the
  // arc passes, taken exactly.
  AcGeBoundBlock2d boundBlock() const override;

 private:
  // The world angle (counter-clockwise from X) of a point at this arc angle.
  double worldAngle(double arcAngle) const;
  // Whether the world angle lies on the arc, within angularTol.
  bool sweepsWorldAngle(double angle, double angularTol) const;

  AcGePoint2d mCenter;
  double mRadius = 1.0;
  double mStartAngle = 0.0;
  double mEndAngle = 6.283185307179586;
  AcGeVector2d mRefVec{1.0, 0.0};
  bool mClockWise = false;
};
