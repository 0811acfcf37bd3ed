/*
 * Converts ads points between world coordinates, the UCS of a database and the plane system of a
 * given normal. Each conversion treats its input as a point, or as a displacement when vec is set.
 * The UCS matrix comes from the header's origin and axes and is inverted for the world-to-UCS
 * direction. Plane conversions need a normal that is not zero length; it is normalised before use.
 */
#include "dbapserv.h"
#include "dbmain.h"
#include "dbxutil.h"

namespace {

AcGePoint3d toPoint(const ads_point p) { return {p[X], p[Y], p[Z]}; }

void store(const AcGePoint3d& value, ads_point result) {
  result[X] = value.x;
  result[Y] = value.y;
  result[Z] = value.z;
}

// Applies the matrix to a point, or to a displacement with `vec`.
void transform(const AcGeMatrix3d& matrix, const ads_point point, ads_point result, bool vec) {
  // A displacement ignores the translation. With a UCS origin of (10,0,0) and world-aligned axes,
  // the vector (1,0,0) stays (1,0,0), while the point (1,0,0) becomes (11,0,0).
  if (vec) {
    const AcGeVector3d moved = matrix * AcGeVector3d(point[X], point[Y], point[Z]);
    store(AcGePoint3d(moved.x, moved.y, moved.z), result);
  } else {
    store(matrix * toPoint(point), result);
  }
}

bool normalOf(const ads_point normal, AcGeVector3d& unitNormal) {
  unitNormal = AcGeVector3d(normal[X], normal[Y], normal[Z]);
  // A zero normal defines no plane, so the conversion returns false instead of normalising it.
  if (unitNormal.isZeroLength()) {
    return false;
  }
  unitNormal.normalize();
  return true;
}

}  // namespace

bool acdbUcsMatrix(AcGeMatrix3d& ucsToWorld, AcDbDatabase* database) {
  AcDbDatabase* db = database != nullptr ? database : acdbHostApplicationServices()->workingDatabase();
  // Identity is set first, so the caller still gets a usable matrix when false is returned.
  ucsToWorld.setToIdentity();
  if (db == nullptr) {
    return false;
  }
  const AcGeVector3d xAxis = db->ucsxdir();
  const AcGeVector3d yAxis = db->ucsydir();
  // Z is x cross y; setUcs stores both axes at unit length and perpendicular, so the frame it sets
  // is orthonormal.
  ucsToWorld.setCoordSystem(db->ucsorg(), xAxis, yAxis, xAxis.crossProduct(yAxis));
  return true;
}

bool acdbUcs2Wcs(const ads_point point, ads_point result, bool vec) {
  AcGeMatrix3d ucsToWorld;
  if (!acdbUcsMatrix(ucsToWorld)) {
    return false;
  }
  transform(ucsToWorld, point, result, vec);
  return true;
}

bool acdbWcs2Ucs(const ads_point point, ads_point result, bool vec) {
  AcGeMatrix3d ucsToWorld;
  if (!acdbUcsMatrix(ucsToWorld)) {
    return false;
  }
  transform(ucsToWorld.inverse(), point, result, vec);
  return true;
}

bool acdbWcs2Ecs(const ads_point point, ads_point result, const ads_point normal, bool vec) {
  AcGeVector3d unitNormal;
  if (!normalOf(normal, unitNormal)) {
    return false;
  }
  transform(AcGeMatrix3d::worldToPlane(unitNormal), point, result, vec);
  return true;
}

bool acdbEcs2Wcs(const ads_point point, ads_point result, const ads_point normal, bool vec) {
  AcGeVector3d unitNormal;
  if (!normalOf(normal, unitNormal)) {
    return false;
  }
  transform(AcGeMatrix3d::planeToWorld(unitNormal), point, result, vec);
  return true;
}
