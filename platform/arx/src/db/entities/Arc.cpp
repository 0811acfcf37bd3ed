// AcDbArc: a circular arc counter-clockwise about its normal, angles in its entity coordinates.
#include <cmath>

#include "PlanarGeometry.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbArc, AcDbCurve, 0, 0, 0, ARC, DuvrakDb)

using namespace duvrak::db;

namespace {

// The sweep from start to end, in (0, 2pi]: equal angles make a whole turn.
double sweepOf(double startAngle, double endAngle) {
  // Equal start and end angles give 0 here, which is then turned into a full turn of 2pi.
  const double sweep = normalizedAngle(endAngle - startAngle);
  // acos(-1) is pi.
  return sweep == 0.0 ? 2.0 * std::acos(-1.0) : sweep;
}

}  // namespace

AcDbArc::AcDbArc() = default;

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle) {}

// The constructor takes the radius's absolute value without rejecting zero, unlike setRadius, and
// stores both angles normalized and the normal made unit.
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : mCenter(center),
      mRadius(std::fabs(radius)),
      mStartAngle(normalizedAngle(startAngle)),
      mEndAngle(normalizedAngle(endAngle)),
      mNormal(unitNormal(normal)) {}

AcGePoint3d AcDbArc::center() const {
  assertReadEnabled();
  return mCenter;
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center) {
  assertWriteEnabled();
  mCenter = center;
  return Acad::eOk;
}

double AcDbArc::radius() const {
  assertReadEnabled();
  return mRadius;
}

Acad::ErrorStatus AcDbArc::setRadius(double radius) {
  // The negated comparison also rejects NaN. It is checked before the write assertion, so bad
  // input returns without requiring a write open.
  if (!(radius > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mRadius = radius;
  return Acad::eOk;
}

double AcDbArc::startAngle() const {
  assertReadEnabled();
  return mStartAngle;
}

Acad::ErrorStatus AcDbArc::setStartAngle(double angle) {
  assertWriteEnabled();
  mStartAngle = normalizedAngle(angle);
  return Acad::eOk;
}

double AcDbArc::endAngle() const {
  assertReadEnabled();
  return mEndAngle;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle) {
  assertWriteEnabled();
  mEndAngle = normalizedAngle(angle);
  return Acad::eOk;
}

AcGeVector3d AcDbArc::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal) {
  // As in setRadius, the input is validated before the write assertion.
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

double AcDbArc::thickness() const {
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDbArc::setThickness(double thickness) {
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const {
  assertReadEnabled();
  param = mStartAngle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const {
  assertReadEnabled();
  // The end parameter is start plus sweep, so it can exceed 2pi: start 3pi/2 and end pi/2 give a
  // sweep of pi and an end parameter of 5pi/2.
  param = mStartAngle + sweepOf(mStartAngle, mEndAngle);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& point) const { return getPointAtParam(startAngle(), point); }

Acad::ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& point) const {
  double end = 0.0;
  // getEndParam always returns eOk, so its status is not checked.
  getEndParam(end);
  return getPointAtParam(end, point);
}

Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  // The parameter is an angle in the plane of the normal, which directionInPlane turns into a unit
  // direction that is then scaled by the radius.
  point = mCenter + directionInPlane(param, mNormal) * mRadius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  const double along = param - mStartAngle;
  // Distance is measured from the start only, with no wrap: a parameter before the start is
  // rejected. The 1e-12 slack keeps the end parameter itself accepted despite rounding.
  if (along < 0.0 || along > sweepOf(mStartAngle, mEndAngle) + 1e-12) return Acad::eInvalidInput;
  dist = along * mRadius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  // Extents are built in the normal's plane coordinates and mapped to world through the given
  // transform.
  const AcGeMatrix3d toWorld = transform * planeMatrix(mNormal);
  const AcGePoint3d center = worldToPlane(mNormal, mCenter);
  const double end = mStartAngle + sweepOf(mStartAngle, mEndAngle);
  addArcExtents(extents, toWorld, center, mRadius, mStartAngle, end);
  // Thickness extrudes along the normal, so a second arc is added at that height in plane
  // coordinates.
  if (mThickness != 0.0) {
    addArcExtents(extents, toWorld, center + AcGeVector3d(0, 0, mThickness), mRadius, mStartAngle, end);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& transform) {
  // Only transforms that keep shapes are accepted; any other returns eNotApplicable with the arc
  // unchanged.
  if (!keepsShapes(transform)) return Acad::eNotApplicable;
  AcGePoint3d start, end;
  // The endpoints are read while the old fields still hold, because the new angles are measured
  // from the transformed endpoints.
  getStartPoint(start);
  getEndPoint(end);
  assertWriteEnabled();
  const AcGeVector3d normal = transformedNormal(transform, mNormal);
  const AcGePoint3d center = transform * mCenter;
  mStartAngle = angleInPlane(transform * start - center, normal);
  mEndAngle = angleInPlane(transform * end - center, normal);
  mRadius *= transform.scale();
  // Uses the old mNormal, so mNormal must still be unchanged here. The factor is the transformed
  // old normal's component along the new normal, which scales the thickness with the transform.
  mThickness *= (transform * mNormal).dotProduct(normal);
  // Center and normal are assigned last because the angle and thickness steps above still need the
  // old values.
  mCenter = center;
  mNormal = normal;
  return Acad::eOk;
}
