// AcDbCircle: a full circle in the plane of its normal.
#include <cmath>
#include <numbers>

#include "PlanarGeometry.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, 0, 0, 0, CIRCLE, DuvrakDb)

using namespace duvrak::db;

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

AcDbCircle::AcDbCircle() = default;

// The constructor takes the absolute radius, so -2 becomes 2 and zero passes, while setRadius
// refuses anything not above zero.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : mCenter(center), mRadius(std::fabs(radius)), mNormal(unitNormal(normal)) {}

AcGePoint3d AcDbCircle::center() const {
  assertReadEnabled();
  return mCenter;
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center) {
  assertWriteEnabled();
  mCenter = center;
  return Acad::eOk;
}

double AcDbCircle::radius() const {
  assertReadEnabled();
  return mRadius;
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius) {
  // The negated test also refuses NaN, which a plain radius <= 0 test would let through.
  if (!(radius > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mRadius = radius;
  return Acad::eOk;
}

AcGeVector3d AcDbCircle::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal) {
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

double AcDbCircle::thickness() const {
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDbCircle::setThickness(double thickness) {
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

// The parameter is the angle in radians, from 0 to 2 pi.
Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const {
  assertReadEnabled();
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const {
  assertReadEnabled();
  param = kTwoPi;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& point) const { return getPointAtParam(0.0, point); }

// Parameters 0 and 2 pi give the same point on a closed circle, so the end point is taken at 0.
Acad::ErrorStatus AcDbCircle::getEndPoint(AcGePoint3d& point) const { return getPointAtParam(0.0, point); }

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  point = mCenter + directionInPlane(param, mNormal) * mRadius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  // The distance is the angle times the radius; for example, radius 3 at parameter pi gives 3 pi.
  if (param < 0.0 || param > kTwoPi) return Acad::eInvalidInput;
  dist = param * mRadius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const {
  assertReadEnabled();
  area = std::numbers::pi * mRadius * mRadius;
  return Acad::eOk;
}

// Works in the circle's own plane, where the circle lies at the centre's plane z. When the circle
// is extruded, a second ring is added at that z plus the thickness.
Acad::ErrorStatus AcDbCircle::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  const AcGeMatrix3d toWorld = transform * planeMatrix(mNormal);
  const AcGePoint3d center = worldToPlane(mNormal, mCenter);
  addArcExtents(extents, toWorld, center, mRadius, 0.0, kTwoPi);
  if (mThickness != 0.0) {
    addArcExtents(extents, toWorld, center + AcGeVector3d(0, 0, mThickness), mRadius, 0.0, kTwoPi);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& transform) {
  // A matrix that keepsShapes refuses returns eNotApplicable before anything changes.
  if (!keepsShapes(transform)) return Acad::eNotApplicable;
  assertWriteEnabled();
  const AcGeVector3d normal = transformedNormal(transform, mNormal);
  mCenter.transformBy(transform);
  // The radius grows by the matrix scale. The thickness is multiplied by how far the transformed
  // old normal reaches along the new one.
  mRadius *= transform.scale();
  mThickness *= (transform * mNormal).dotProduct(normal);
  mNormal = normal;
  return Acad::eOk;
}
