// AcDbLine: a straight segment, extruded along its normal by its thickness.
#include <initializer_list>

#include "PlanarGeometry.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLine, AcDbCurve, 0, 0, 0, LINE, DuvrakDb)

using namespace duvrak::db;

AcDbLine::AcDbLine() = default;

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : mStart(start), mEnd(end) {}

AcGePoint3d AcDbLine::startPoint() const {
  assertReadEnabled();
  return mStart;
}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  mStart = point;
  return Acad::eOk;
}

AcGePoint3d AcDbLine::endPoint() const {
  assertReadEnabled();
  return mEnd;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  mEnd = point;
  return Acad::eOk;
}

AcGeVector3d AcDbLine::normal() const {
  assertReadEnabled();
  return mNormal;
}

// Refuses normals that isUsableNormal rejects and stores the rest as unit vectors, so the
// extrusion in the extents is the normal times the thickness.
Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal) {
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

double AcDbLine::thickness() const {
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDbLine::setThickness(double thickness) {
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const {
  assertReadEnabled();
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const {
  assertReadEnabled();
  // The parameter is the distance from the start, so it runs from 0 to the length.
  param = mStart.distanceTo(mEnd);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const {
  point = startPoint();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const {
  point = endPoint();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  const double length = mStart.distanceTo(mEnd);
  if (param < 0.0 || param > length) return Acad::eInvalidInput;
  // A zero-length line allows only parameter 0 and returns its start, which avoids dividing by
  // zero. For a line from (0,0,0) to (4,0,0), parameter 1 gives (1,0,0).
  point = length == 0.0 ? mStart : mStart + (mEnd - mStart) * (param / length);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  if (param < 0.0 || param > mStart.distanceTo(mEnd)) return Acad::eInvalidInput;
  // Since the parameter is already a distance, it is returned unchanged.
  dist = param;
  return Acad::eOk;
}

// The corners are the two ends and, when the thickness is nonzero, the same ends moved along the
// normal by the thickness.
Acad::ErrorStatus AcDbLine::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  const AcGeVector3d extrusion = mNormal * mThickness;
  for (const AcGePoint3d& point : {mStart, mEnd}) {
    extents.addPoint(transform * point);
    if (mThickness != 0.0) extents.addPoint(transform * (point + extrusion));
  }
  return Acad::eOk;
}

// Unlike the circle and the polyline, this method makes no keepsShapes check: any matrix moves
// both ends. Normal and thickness are passed to transformExtrusion together so that they change as
// a pair.
Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  mStart.transformBy(transform);
  mEnd.transformBy(transform);
  transformExtrusion(transform, mNormal, mThickness);
  return Acad::eOk;
}
