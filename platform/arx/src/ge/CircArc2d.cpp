/*
 * Models a circular arc by its centre, a non-negative radius, a unit reference vector, and start
 * and end angles measured from that vector, counter-clockwise or, when mClockWise is set,
 * clockwise. Every setter that fixes angles ends in setAngles, which keeps the sweep (end minus
 * start) in (0, 2pi]; a full-turn sweep marks a closed circle. The three-point and bulge setters
 * work out the centre, radius and angles with the X axis as reference, then call the general set.
 * Points, length, bulge, bounds and on-arc tests turn arc angles into world angles through
 * worldAngle and test world directions with sweepsWorldAngle.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gearc2d.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The angle brought into [0, 2pi).
double normalizeAngle(double angle) {
  double a = std::fmod(angle, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  // fmod of a tiny negative angle plus 2pi can round up to exactly 2pi, so that value is folded
  // back to 0.
  return a >= kTwoPi ? 0.0 : a;
}

double cross(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius) { set(center, radius); }

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                             const AcGeVector2d& refVec, bool isClockWise) {
  set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint) {
  // Any failure is discarded, and the set call returns before it touches the arc's fields.
  AcGe::ErrorCondition ignored;
  set(startPoint, point, endPoint, ignored);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double value, bool bulgeFlag) {
  AcGe::ErrorCondition ignored;
  set(startPoint, endPoint, value, bulgeFlag, ignored);
}

bool AcGeCircArc2d::isKindOf(AcGe::EntityId entityType) const {
  return entityType == AcGe::kCircArc2d || AcGeCurve2d::isKindOf(entityType);
}

AcGeEntity2d* AcGeCircArc2d::copy() const { return new AcGeCircArc2d(*this); }

// Angles 0 to 2pi give a full circle.
AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius) { return set(center, radius, 0.0, kTwoPi); }

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                                  const AcGeVector2d& refVec, bool isClockWise) {
  mCenter = center;
  mRadius = std::fabs(radius);
  mClockWise = isClockWise;
  setRefVec(refVec);
  return setAngles(startAngle, endAngle);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint,
                                  AcGe::ErrorCondition& error) {
  const double tol = AcGeContext::gTol.equalPoint();
  // The checks run in argument order, so only the first coincident pair is reported, and on any
  // error the arc is left unchanged.
  if (startPoint.isEqualTo(point)) {
    error = AcGe::kEqualArg1Arg2;
    return *this;
  }
  if (startPoint.isEqualTo(endPoint)) {
    error = AcGe::kEqualArg1Arg3;
    return *this;
  }
  if (point.isEqualTo(endPoint)) {
    error = AcGe::kEqualArg2Arg3;
    return *this;
  }
  const AcGeVector2d toPoint = point - startPoint, toEnd = endPoint - startPoint;
  const double doubleArea = cross(toPoint, toEnd);
  // The cross product divided by the chord length is the distance of the middle point from the
  // start-end line; within tolerance the three points are collinear and no circle passes through
  // them.
  if (std::fabs(doubleArea) / toEnd.length() <= tol) {
    error = AcGe::kLinearlyDependentArg1Arg2Arg3;
    return *this;
  }

  // Circumcentre relative to the start point.
  const double d = 2.0 * doubleArea;
  const double a2 = toPoint.lengthSqrd(), b2 = toEnd.lengthSqrd();
  // Example: start (1,0), point (0,1), end (-1,0) give toPoint (-1,1), toEnd (-2,0), cross 2, d 4,
  // a2 2 and b2 4, so the offset is (-1,0), the centre (0,0) and the radius 1.
  const AcGeVector2d offset((toEnd.y * a2 - toPoint.y * b2) / d, (toPoint.x * b2 - toEnd.x * a2) / d);
  // A negative cross product means start, point and end turn clockwise, so the arc runs clockwise.
  const bool clockWise = doubleArea < 0.0;
  const AcGePoint2d center = startPoint + offset;
  // Arc angles from the X axis in the arc's own sense.
  auto arcAngle = [&](const AcGePoint2d& p) {
    const double world = (p - center).angle();
    // With the X axis as reference, a clockwise arc's world angle is its negated arc angle, so
    // negating and normalising undoes worldAngle.
    return clockWise ? normalizeAngle(-world) : world;
  };
  const double start = arcAngle(startPoint);
  double end = arcAngle(endPoint);
  // Adding a turn keeps the sweep positive; in the example above the angles are 0 and pi.
  if (end <= start) end += kTwoPi;
  error = AcGe::kOk;
  return set(center, offset.length(), start, end, AcGeVector2d::kXAxis, clockWise);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double value,
                                  bool bulgeFlag, AcGe::ErrorCondition& error) {
  const AcGeVector2d chord = endPoint - startPoint;
  const double chordLength = chord.length();
  // Both the bulge and the radius forms need a nonzero chord.
  if (chordLength <= AcGeContext::gTol.equalPoint()) {
    error = AcGe::kEqualArg1Arg2;
    return *this;
  }
  double bulge = value;
  // When bulgeFlag is false the value is a radius, and its sign picks the direction; a radius
  // below half the chord, beyond tolerance, cannot span it.
  if (!bulgeFlag) {
    const double radius = std::fabs(value);
    if (radius < chordLength / 2.0 - AcGeContext::gTol.equalPoint()) {
      error = AcGe::kArg1TooBig;
      return *this;
    }
    // The min keeps asin's argument at most 1 when the radius lies within tolerance below half the
    // chord.
    const double halfSweep = 2.0 * std::asin(std::min(1.0, chordLength / (2.0 * radius)));
    bulge = std::copysign(std::tan(halfSweep / 2.0), value);
  }
  // A zero bulge is a straight chord and would divide by zero below; non-finite values are refused
  // as well.
  if (bulge == 0.0 || !std::isfinite(bulge)) {
    error = AcGe::kDegenerateGeometry;
    return *this;
  }

  // The centre lies off the chord's midpoint along its left normal by chord * (1 - b^2) / (4b).
  const AcGePoint2d center = startPoint + chord * 0.5 + chord.perpVector() * ((1.0 - bulge * bulge) / (4.0 * bulge));
  const double radius = chordLength * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
  const bool clockWise = bulge < 0.0;
  const double world = (startPoint - center).angle();
  const double start = clockWise ? normalizeAngle(-world) : world;
  error = AcGe::kOk;
  // The sweep is 4 atan|bulge|, the inverse of bulge() below.
  return set(center, radius, start, start + 4.0 * std::atan(std::fabs(bulge)), AcGeVector2d::kXAxis, clockWise);
}

AcGeCircArc2d& AcGeCircArc2d::setCenter(const AcGePoint2d& center) {
  mCenter = center;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRadius(double radius) {
  mRadius = std::fabs(radius);
  return *this;
}

// A sweep that is not positive goes round once more; more than a full turn is a full circle.
AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAngle, double endAngle) {
  // Example: start 1 and end 0.5 give sweep -0.5, which fmod keeps and the added 2pi turns into
  // 2pi - 0.5; equal angles give a full circle.
  double sweep = endAngle - startAngle;
  if (sweep > kTwoPi)
    sweep = kTwoPi;
  else if (sweep <= 0.0) {
    sweep = std::fmod(sweep, kTwoPi) + kTwoPi;
  }
  mStartAngle = startAngle;
  mEndAngle = startAngle + sweep;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRefVec(const AcGeVector2d& refVec) {
  // A zero vector has no direction, so the X axis is used instead.
  mRefVec = refVec.isZeroLength() ? AcGeVector2d::kXAxis : refVec.normal();
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setToComplement() {
  if (isClosed()) return *this;
  // Example: an arc from 0 to pi/2 becomes pi/2 to 2pi, a sweep of 3pi/2; a closed circle has no
  // complement and is kept as it is.
  return setAngles(mEndAngle, mStartAngle + kTwoPi);
}

double AcGeCircArc2d::worldAngle(double arcAngle) const {
  // Arc angles run clockwise from the reference vector when mClockWise is set, which is why they
  // are subtracted.
  return mRefVec.angle() + (mClockWise ? -arcAngle : arcAngle);
}

AcGePoint2d AcGeCircArc2d::pointAt(double angle) const {
  const double a = worldAngle(angle);
  return {mCenter.x + mRadius * std::cos(a), mCenter.y + mRadius * std::sin(a)};
}

AcGePoint2d AcGeCircArc2d::startPoint() const { return pointAt(mStartAngle); }
AcGePoint2d AcGeCircArc2d::endPoint() const { return pointAt(mEndAngle); }

double AcGeCircArc2d::bulge() const {
  // The bulge is the tangent of a quarter of the sweep, negated for a clockwise arc; a half circle
  // gives 1.
  const double b = std::tan((mEndAngle - mStartAngle) / 4.0);
  return mClockWise ? -b : b;
}

bool AcGeCircArc2d::hasStartPoint(AcGePoint2d& startPoint) const {
  startPoint = this->startPoint();
  return true;
}

bool AcGeCircArc2d::hasEndPoint(AcGePoint2d& endPoint) const {
  endPoint = this->endPoint();
  return true;
}

// setAngles keeps the sweep in (0, 2pi], so the length is positive for a nonzero radius.
double AcGeCircArc2d::length() const { return mRadius * (mEndAngle - mStartAngle); }

// The tolerance is unused; closure is read from the sweep alone.
bool AcGeCircArc2d::isClosed(const AcGeTol&) const { return mEndAngle - mStartAngle >= kTwoPi; }

// Seen counter-clockwise the arc starts at its end point when it runs clockwise.
bool AcGeCircArc2d::sweepsWorldAngle(double angle, double angularTol) const {
  const double sweep = mEndAngle - mStartAngle;
  if (sweep >= kTwoPi) return true;
  const double ccwStart = worldAngle(mClockWise ? mEndAngle : mStartAngle);
  // along is the angle counter-clockwise from the arc's first world direction, in [0, 2pi).
  const double along = normalizeAngle(angle - ccwStart);
  // The second test accepts angles just short of that first direction. Example: start 0, sweep
  // pi/2, tolerance 0.01 and angle -0.001 give along = 2pi - 0.001, which passes.
  return along <= sweep + angularTol || along >= kTwoPi - angularTol;
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& point, const AcGeTol& tol) const {
  const AcGeVector2d fromCenter = point - mCenter;
  if (std::fabs(fromCenter.length() - mRadius) > tol.equalPoint()) return false;
  // A zero-radius arc is a point that the distance test has already matched, and the angular
  // tolerance below would divide by zero.
  if (mRadius <= tol.equalPoint()) return true;
  // Dividing by the radius turns the distance tolerance into an angle, since arc length is radius
  // times angle.
  return sweepsWorldAngle(fromCenter.angle(), tol.equalPoint() / mRadius);
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& point, const AcGeTol& tol) const {
  const AcGeVector2d fromCenter = point - mCenter;
  // From the centre, every point of the circle is equally far, so the start point is returned.
  if (fromCenter.isZeroLength(tol)) return startPoint();
  // Inside the sweep, the nearest point is the radial projection; outside it, the nearer end point
  // is.
  if (sweepsWorldAngle(fromCenter.angle(), 0.0)) return mCenter + fromCenter.normal() * mRadius;
  const AcGePoint2d start = startPoint(), end = endPoint();
  return point.distanceTo(start) <= point.distanceTo(end) ? start : end;
}

AcGeBoundBlock2d AcGeCircArc2d::boundBlock() const {
  // The box starts from the end points and grows by each axis extreme the arc passes through;
  // quadrants[q] lies at world angle q * pi/2, the angle the loop tests.
  AcGeBoundBlock2d box(startPoint(), endPoint());
  const AcGePoint2d quadrants[] = {{mCenter.x + mRadius, mCenter.y},
                                   {mCenter.x, mCenter.y + mRadius},
                                   {mCenter.x - mRadius, mCenter.y},
                                   {mCenter.x, mCenter.y - mRadius}};
  for (int q = 0; q < 4; ++q)
    if (sweepsWorldAngle(q * std::numbers::pi / 2.0, 0.0)) box.extend(quadrants[q]);
  return box;
}
