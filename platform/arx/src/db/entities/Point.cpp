// AcDbPoint: a single point, extruded along its normal by its thickness.
#include "PlanarGeometry.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, 0, 0, 0, POINT, DuvrakDb)

using namespace duvrak::db;

AcDbPoint::AcDbPoint() = default;

AcDbPoint::AcDbPoint(const AcGePoint3d& position) : mPosition(position) {}

AcGePoint3d AcDbPoint::position() const {
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}

AcGeVector3d AcDbPoint::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& normal) {
  // A zero normal is refused. Any other normal is stored as a unit vector, which the thickness
  // offset in addTransformedExtents relies on.
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

double AcDbPoint::thickness() const {
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDbPoint::setThickness(double thickness) {
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

double AcDbPoint::ecsRotation() const {
  assertReadEnabled();
  return mEcsRotation;
}

Acad::ErrorStatus AcDbPoint::setEcsRotation(double angle) {
  assertWriteEnabled();
  // The rotation is kept in [0, 2pi).
  mEcsRotation = normalizedAngle(angle);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  extents.addPoint(transform * mPosition);
  // With a thickness, the far end of the extrusion is added as well.
  if (mThickness != 0.0) extents.addPoint(transform * (mPosition + mNormal * mThickness));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  // The x axis is taken from the old normal before transformExtrusion changes it. It is then
  // measured against the new normal. A 90° turn about an unchanged normal raises the rotation by
  // pi/2.
  const AcGeVector3d xAxis = directionInPlane(mEcsRotation, mNormal);
  mPosition.transformBy(transform);
  transformExtrusion(transform, mNormal, mThickness);
  mEcsRotation = angleInPlane(transform * xAxis, mNormal);
  return Acad::eOk;
}
