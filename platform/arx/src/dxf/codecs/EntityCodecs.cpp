// Codecs of the simple entities: LINE, ARC, CIRCLE, POINT, SOLID. LINE and POINT are given in world
// coordinates, the others in object coordinates.
#include <memory>

#include "dbents.h"
#include "dxf/codecs/ObjectCoordinates.h"
#include "dxf/codecs/RecordCodec.h"

namespace duvrak::dxf {

namespace {

// What planar entities share: the normal (210) and the thickness (39).
struct Extrusion {
  // The normal starts as +Z and unseen, so a record without 210 leaves the entity's own normal
  // untouched in applyTo, while converted points still use +Z.
  PointGroups normal{{0.0, 0.0, 1.0}, false};
  double thickness = 0.0;

  // Returns true when the group is part of the normal (via PointGroups::take at 210) or the
  // thickness (39); false tells the caller the group is not this struct's, so it can offer it
  // elsewhere or keep it.
  bool take(const DxfGroup& group) {
    if (normal.take(group, 210)) return true;
    if (group.code != 39) return false;
    thickness = group.real();
    return true;
  }
  // The world point of the point at `code`, read in the entity's object coordinates.
  AcGePoint3d worldPoint(RecordReading& reading, int code, const PointGroups& point) const {
    // This runs only after the whole record is read, because the 210 group may come after the
    // point it converts.
    return worldPointOf(reading, code, point.point(), normal.vector());
  }
  template <class Entity>
  void applyTo(Entity& entity) const {
    if (normal.seen) entity.setNormal(normal.vector());
    // The thickness is always set, so a record without 39 gives an entity of thickness 0.
    entity.setThickness(thickness);
  }
};

template <class Entity>
void writeThickness(DxfRecordEmitter& out, const Entity& entity) {
  // A zero thickness writes no 39 group, matching the default a reader gives when 39 is absent.
  if (entity.thickness() != 0.0) out.real(39, entity.thickness());
}

void readLine(RecordReading& reading) {
  PointGroups start;
  PointGroups end;
  Extrusion extrusion;
  while (const DxfGroup* group = reading.next()) {
    // Each group goes to the start point, then the end point, then the extrusion; the first to
    // take it wins, and a group none takes is kept. Line points are used as read, with no
    // conversion.
    if (!start.take(*group, 10) && !end.take(*group, 11) && !extrusion.take(*group)) reading.keep();
  }
  auto line = std::make_unique<AcDbLine>(start.point(), end.point());
  extrusion.applyTo(*line);
  // Ownership of the new entity moves to the pending record; setting it is what marks the record
  // as modelled.
  reading.pending().object = std::move(line);
}

void writeLine(const AcDbObject& object, DxfRecordEmitter& out) {
  // The cast relies on the codec table pairing this writer with AcDbLine::desc.
  const auto& line = static_cast<const AcDbLine&>(object);
  out.text(100, "AcDbLine");
  writeThickness(out, line);
  const AcGePoint3d start = line.startPoint();
  const AcGePoint3d end = line.endPoint();
  out.point(10, start.x, start.y, start.z);
  out.point(11, end.x, end.y, end.z);
  writeNormal(out, line.normal());
}

// The circle part of circles and arcs.
struct CircleGroups {
  PointGroups center;
  // A record with no 40 group keeps this radius of 1.0, so it still passes hasRadius and becomes a
  // unit circle.
  double radius = 1.0;
  Extrusion extrusion;

  bool take(const DxfGroup& group) {
    if (center.take(group, 10) || extrusion.take(group)) return true;
    if (group.code != 40) return false;
    radius = group.real();
    return true;
  }
  // A circle or arc of no radius, or of a negative one, has no place in the model; the record is
  // then kept whole, as it was read.
  bool hasRadius() const { return radius > 0.0; }
};

template <class Entity>
void writeCircleGroups(DxfRecordEmitter& out, const Entity& entity) {
  out.text(100, "AcDbCircle");
  writeThickness(out, entity);
  writeObjectPoint(out, 10, entity.center(), entity.normal());
  out.real(40, entity.radius());
  writeNormal(out, entity.normal());
}

void readCircle(RecordReading& reading) {
  CircleGroups circle;
  while (const DxfGroup* group = reading.next()) {
    if (!circle.take(*group)) reading.keep();
  }
  // The radius is checked only after the loop, since the 40 group may appear anywhere in the
  // record.
  if (!circle.hasRadius()) return;
  auto entity = std::make_unique<AcDbCircle>();
  entity->setCenter(circle.extrusion.worldPoint(reading, 10, circle.center));
  entity->setRadius(circle.radius);
  circle.extrusion.applyTo(*entity);
  reading.pending().object = std::move(entity);
}

void writeCircle(const AcDbObject& object, DxfRecordEmitter& out) {
  // The circle groups are written with the center back in object coordinates, which mirrors
  // worldPoint on reading.
  writeCircleGroups(out, static_cast<const AcDbCircle&>(object));
}

void readArc(RecordReading& reading) {
  CircleGroups circle;
  double startAngle = 0.0;
  double endAngle = 0.0;
  while (const DxfGroup* group = reading.next()) {
    if (circle.take(*group)) continue;
    if (group->code == 50) {
      // DXF gives angles in degrees and the model takes radians: for example, 90 becomes about
      // 1.5708.
      startAngle = radiansFromDegrees(group->real());
    } else if (group->code == 51) {
      endAngle = radiansFromDegrees(group->real());
    } else {
      reading.keep();
    }
  }
  if (!circle.hasRadius()) return;
  auto arc = std::make_unique<AcDbArc>();
  arc->setCenter(circle.extrusion.worldPoint(reading, 10, circle.center));
  arc->setRadius(circle.radius);
  arc->setStartAngle(startAngle);
  arc->setEndAngle(endAngle);
  circle.extrusion.applyTo(*arc);
  reading.pending().object = std::move(arc);
}

void writeArc(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& arc = static_cast<const AcDbArc&>(object);
  // The AcDbCircle part is written before the AcDbArc marker and its 50/51 groups, in the same
  // order as the subclass list registered for ARC.
  writeCircleGroups(out, arc);
  out.text(100, "AcDbArc");
  out.real(50, degreesFromRadians(arc.startAngle()));
  out.real(51, degreesFromRadians(arc.endAngle()));
}

void readPoint(RecordReading& reading) {
  PointGroups position;
  Extrusion extrusion;
  double rotation = 0.0;
  while (const DxfGroup* group = reading.next()) {
    if (position.take(*group, 10) || extrusion.take(*group)) continue;
    if (group->code == 50) {
      rotation = radiansFromDegrees(group->real());
    } else {
      reading.keep();
    }
  }
  auto point = std::make_unique<AcDbPoint>(position.point());
  extrusion.applyTo(*point);
  // The rotation is read in degrees but stored in radians, and writePoint gives a 50 group only
  // when it is nonzero.
  point->setEcsRotation(rotation);
  reading.pending().object = std::move(point);
}

void writePoint(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& point = static_cast<const AcDbPoint&>(object);
  out.text(100, "AcDbPoint");
  const AcGePoint3d position = point.position();
  out.point(10, position.x, position.y, position.z);
  writeThickness(out, point);
  writeNormal(out, point.normal());
  if (point.ecsRotation() != 0.0) out.real(50, degreesFromRadians(point.ecsRotation()));
}

void readSolid(RecordReading& reading) {
  PointGroups corners[4];
  Extrusion extrusion;
  while (const DxfGroup* group = reading.next()) {
    bool taken = extrusion.take(*group);
    // Corner i takes codes 10 + i, so 10, 11, 12 and 13 map to corners 0 to 3. The loop stops at
    // the first corner that takes the group.
    for (int i = 0; i < 4 && !taken; ++i) taken = corners[i].take(*group, 10 + i);
    if (!taken) reading.keep();
  }
  // A solid given three corners repeats the third, as the host does.
  const PointGroups& fourth = corners[3].seen ? corners[3] : corners[2];
  // Each corner is converted under its own code, 10 to 13, with the fourth taken from the third
  // when 13 was absent.
  auto solid = std::make_unique<AcDbSolid>(extrusion.worldPoint(reading, 10, corners[0]),
                                           extrusion.worldPoint(reading, 11, corners[1]),
                                           extrusion.worldPoint(reading, 12, corners[2]),
                                           extrusion.worldPoint(reading, 13, fourth));
  extrusion.applyTo(*solid);
  reading.pending().object = std::move(solid);
}

void writeSolid(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& solid = static_cast<const AcDbSolid&>(object);
  out.text(100, "AcDbTrace");
  // Indices 0 to 3 give codes 10 to 13, the same pairing readSolid uses.
  for (Adesk::UInt16 i = 0; i < 4; ++i) {
    AcGePoint3d corner;
    solid.getPointAt(i, corner);
    writeObjectPoint(out, 10 + i, corner, solid.normal());
  }
  writeThickness(out, solid);
  writeNormal(out, solid.normal());
}

}  // namespace

// Each entry pairs a DXF name with its class descriptor, its subclass markers, its reader and its
// writer. The writers' static_casts depend on this pairing being correct.
void addEntityCodecs(std::vector<RecordCodec>& codecs) {
  codecs.push_back({"LINE", &AcDbLine::desc, {"AcDbLine"}, true, &readLine, &writeLine});
  codecs.push_back({"CIRCLE", &AcDbCircle::desc, {"AcDbCircle"}, true, &readCircle, &writeCircle});
  codecs.push_back({"ARC", &AcDbArc::desc, {"AcDbCircle", "AcDbArc"}, true, &readArc, &writeArc});
  codecs.push_back({"POINT", &AcDbPoint::desc, {"AcDbPoint"}, true, &readPoint, &writePoint});
  codecs.push_back({"SOLID", &AcDbSolid::desc, {"AcDbTrace"}, true, &readSolid, &writeSolid});
}

}  // namespace duvrak::dxf
