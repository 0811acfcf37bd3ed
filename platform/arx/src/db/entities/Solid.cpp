// AcDbSolid: a filled triangle or quadrilateral, extruded along its normal by its thickness.
#include "PlanarGeometry.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSolid, AcDbEntity, 0, 0, 0, SOLID, DuvrakDb)

using namespace duvrak::db;

namespace {
constexpr Adesk::UInt16 kCorners = 4;
}

AcDbSolid::AcDbSolid() = default;

AcDbSolid::AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
    : mCorners{p0, p1, p2, p3} {}

// A triangle is stored as a quadrilateral whose last two corners coincide, so every method works
// on four corners.
AcDbSolid::AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2) : AcDbSolid(p0, p1, p2, p2) {}

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const {
  // Valid indices run from 0 to 3, and the range test comes before assertReadEnabled.
  if (index >= kCorners) return Acad::eInvalidIndex;
  assertReadEnabled();
  point = mCorners[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 index, const AcGePoint3d& point) {
  if (index >= kCorners) return Acad::eInvalidIndex;
  assertWriteEnabled();
  mCorners[index] = point;
  return Acad::eOk;
}

AcGeVector3d AcDbSolid::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbSolid::setNormal(const AcGeVector3d& normal) {
  // A rejected normal leaves the old one in place. An accepted one is stored through unitNormal,
  // the vector that addTransformedExtents scales by the thickness.
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

double AcDbSolid::thickness() const {
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDbSolid::setThickness(double thickness) {
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  for (const AcGePoint3d& corner : mCorners) {
    extents.addPoint(transform * corner);
    // With a thickness, each corner also adds its extruded twin, so up to eight points go in. A
    // negative thickness extrudes against the normal.
    if (mThickness != 0.0) extents.addPoint(transform * (corner + mNormal * mThickness));
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::transformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  for (AcGePoint3d& corner : mCorners) corner.transformBy(transform);
  // Corners take the transform directly, while the normal and thickness go together to
  // transformExtrusion, which may rewrite both.
  transformExtrusion(transform, mNormal, mThickness);
  return Acad::eOk;
}
