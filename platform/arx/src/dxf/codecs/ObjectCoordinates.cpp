/*
 * Converts points that a record gives in an entity's object coordinates into world points on read,
 * and back into object coordinates on write. A normal of exactly (0, 0, 1) passes the point
 * through unchanged both ways. For any other normal, reading converts with the unit normal and
 * notes the read point when converting it back does not return the same coordinates. Writing
 * reuses those read coordinates while the entity's world point and normal still match the note
 * exactly, so an unchanged entity keeps its coordinates.
 */
#include "dxf/codecs/ObjectCoordinates.h"

#include "db/entities/PlanarGeometry.h"

namespace duvrak::dxf {

namespace {

// An exact comparison: a normal such as (0, 0, 0.9999999) takes the converting path.
bool isWorldZ(const AcGeVector3d& normal) { return normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0; }

bool sameCoordinates(const double (&noted)[3], double x, double y, double z) {
  return noted[0] == x && noted[1] == y && noted[2] == z;
}

}  // namespace

AcGePoint3d worldPointOf(RecordReading& reading, int code, const AcGePoint3d& objectPoint, const AcGeVector3d& normal) {
  if (isWorldZ(normal)) return objectPoint;
  const AcGeVector3d unit = db::unitNormal(normal);
  const AcGePoint3d world = db::planeToWorld(unit, objectPoint);
  const AcGePoint3d back = db::worldToPlane(unit, world);
  // Only points the round trip would alter are noted; exact ones are recomputed on write anyway.
  if (back.x != objectPoint.x || back.y != objectPoint.y || back.z != objectPoint.z) {
    reading.noteObjectPoint(
        {code, {objectPoint.x, objectPoint.y, objectPoint.z}, {world.x, world.y, world.z}, {unit.x, unit.y, unit.z}});
  }
  return world;
}

void writeObjectPoint(DxfRecordEmitter& out, int code, const AcGePoint3d& world, const AcGeVector3d& normal) {
  if (isWorldZ(normal)) {
    out.point(code, world.x, world.y, world.z);
    return;
  }
  const DxfObjectPoint* read = out.objectPointAsRead(code);
  // Both the world point and the normal must equal the noted ones in all three coordinates; after
  // any edit the point is recomputed below.
  if (read && sameCoordinates(read->world, world.x, world.y, world.z) &&
      sameCoordinates(read->normal, normal.x, normal.y, normal.z)) {
    out.point(code, read->asRead[0], read->asRead[1], read->asRead[2]);
    return;
  }
  const AcGePoint3d objectPoint = db::worldToPlane(normal, world);
  out.point(code, objectPoint.x, objectPoint.y, objectPoint.z);
}

}  // namespace duvrak::dxf
