// Codecs of the entities that own others: INSERT (and its grid form) with its attributes,
// POLYLINE (2D and 3D) with its VERTEX entities, and the SEQEND that closes both.
// Polygon meshes and polyface meshes are not modelled: their codec declines them.
#include <memory>

#include "dbents.h"
#include "dbsymtb.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfError.h"
#include "dxf/codecs/ObjectCoordinates.h"
#include "dxf/codecs/RecordCodec.h"

namespace duvrak::dxf {

namespace {

// Bits of a POLYLINE record's group 70.
enum PolylineFlag { kClosed = 1, kCurveFit = 2, kSplineFit = 4, kPolyline3d = 8, kMesh = 16, kPolyface = 64 };
// Bits of a VERTEX record's group 70.
enum VertexFlag {
  kCurveFitVertex = 1,
  kTangentUsed = 2,
  kSplineFitVertex = 8,
  kSplineControlVertex = 16,
  kVertex3d = 32,
  kMeshVertex = 64,
  kPolyfaceVertex = 128
};
// Group 75 values of a spline-fit polyline. Reading treats any other value as cubic.
constexpr int kQuadraticSpline = 5;
constexpr int kCubicSpline = 6;

// Collects the INSERT groups, keeping any it does not name. It then builds a grid reference when
// there is more than one column or row. The block is looked up only later by name, once handles
// are known.
void readInsert(RecordReading& reading) {
  PointGroups position;
  // seen stays false unless group 210 appears, and only then is setNormal called.
  PointGroups normal{{0.0, 0.0, 1.0}, false};
  double scale[3] = {1.0, 1.0, 1.0};
  double rotation = 0.0;
  int columns = 1;
  int rows = 1;
  double columnSpacing = 0.0;
  double rowSpacing = 0.0;
  std::string blockName;
  while (const DxfGroup* group = reading.next()) {
    if (position.take(*group, 10) || normal.take(*group, 210)) continue;
    switch (group->code) {
      case 2: blockName = group->value; break;
      // clang-format off
      case 41: case 42: case 43: scale[group->code - 41] = group->real(); break;
      // clang-format on
      case 50: rotation = radiansFromDegrees(group->real()); break;
      // The attributes-follow flag is not stored; writeInsert derives it from the owned objects.
      case 66: break;  // attributes follow: known from the records that do
      case 70: columns = static_cast<int>(group->integer()); break;
      case 71: rows = static_cast<int>(group->integer()); break;
      case 44: columnSpacing = group->real(); break;
      case 45: rowSpacing = group->real(); break;
      default: reading.keep();
    }
  }
  std::unique_ptr<AcDbBlockReference> reference;
  // Columns 3 with rows 1 gives a grid, while columns 1 with rows 1 gives a plain reference.
  if (columns > 1 || rows > 1) {
    auto grid = std::make_unique<AcDbMInsertBlock>();
    // Clamped because only one of the two needs to exceed 1: columns 3 with rows 0 sets rows to 1.
    grid->setColumns(static_cast<Adesk::UInt16>(std::max(columns, 1)));
    grid->setRows(static_cast<Adesk::UInt16>(std::max(rows, 1)));
    grid->setColumnSpacing(columnSpacing);
    grid->setRowSpacing(rowSpacing);
    reference = std::move(grid);
  } else {
    reference = std::make_unique<AcDbBlockReference>();
  }
  reference->setPosition(worldPointOf(reading, 10, position.point(), normal.vector()));
  // A zero on any axis leaves the reference's own scale factors in place.
  if (scale[0] != 0.0 && scale[1] != 0.0 && scale[2] != 0.0) {
    reference->setScaleFactors(AcGeScale3d(scale[0], scale[1], scale[2]));
  }
  reference->setRotation(rotation);
  if (normal.seen) reference->setNormal(normal.vector());
  // Returns false while the block is missing and the handle map is incomplete, so the link is
  // tried again. Once the map is complete and the block is still missing, the name is kept as a
  // group 2 run anchored after the AcDbBlockReference marker, which also lets writeInsert pass its
  // keepsGroup(2) test.
  reading.pending().links.push_back([blockName](AcDbObject& object, PendingObject& self, const HandleMap& handles) {
    AcDbDatabase* database = object.database();
    const AcDbObjectId block = handles.findRecord(database, database->blockTableId(), blockName);
    if (block.isNull()) {
      if (!handles.complete()) return false;
      self.kept.runs.push_back({{"AcDbBlockReference", 100, 0}, {DxfGroup{2, blockName, 0}}});
    } else {
      static_cast<AcDbBlockReference&>(object).setBlockTableRecord(block);
    }
    return true;
  });
  reading.pending().object = std::move(reference);
}

// Writes the subclass marker first, so a kept run anchored after that marker lands right behind
// it.
void writeInsert(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& reference = static_cast<const AcDbBlockReference&>(object);
  const auto* grid = AcDbMInsertBlock::cast(&reference);
  out.text(100, grid ? "AcDbMInsertBlock" : "AcDbBlockReference");
  AcDbObjectIdArray owned;
  reference.getOwnedObjectIds(owned);
  // Group 66 is written only when the reference owns objects, such as attributes.
  if (owned.length() > 0) out.integer(66, 1);
  AcDbBlockTableRecord* block = nullptr;
  const AcDbObjectId blockId = reference.blockTableRecord();
  // The block's name is written only when its record belongs to the same database and opens for
  // read.
  if (blockId.database() == reference.database() && acdbOpenObject(block, blockId, AcDb::kForRead) == Acad::eOk) {
    out.text(2, toUtf8(block->nameText()));
    block->close();
  } else if (!out.keepsGroup(2)) {
    // A reference without its block's name would not read back as one.
    throw DxfFormatError(0, "the block reference " + formatDxfHandle(handleOf(reference.objectId())) +
                                " has no block of this drawing; it cannot be written");
  }
  writeObjectPoint(out, 10, reference.position(), reference.normal());
  const AcGeScale3d scale = reference.scaleFactors();
  // Only values that differ from the defaults readInsert starts from are written, so a default
  // reads back the same when its group is absent.
  if (scale.sx != 1.0) out.real(41, scale.sx);
  if (scale.sy != 1.0) out.real(42, scale.sy);
  if (scale.sz != 1.0) out.real(43, scale.sz);
  if (reference.rotation() != 0.0) out.real(50, degreesFromRadians(reference.rotation()));
  // A grid always writes all four of its groups, even when they hold defaults.
  if (grid) {
    out.integer(70, grid->columns());
    out.integer(71, grid->rows());
    out.real(44, grid->columnSpacing());
    out.real(45, grid->rowSpacing());
  }
  writeNormal(out, reference.normal());
}

// Group 10's z is the polyline's elevation, and x and y are unused.
void readPolyline(RecordReading& reading) {
  PointGroups elevation;
  PointGroups normal{{0.0, 0.0, 1.0}, false};
  double thickness = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
  int flags = 0;
  int curveType = 0;
  while (const DxfGroup* group = reading.next()) {
    if (elevation.take(*group, 10) || normal.take(*group, 210)) continue;
    switch (group->code) {
      case 66: break;
      case 70: flags = static_cast<int>(group->integer()); break;
      case 75: curveType = static_cast<int>(group->integer()); break;
      case 39: thickness = group->real(); break;
      case 40: startWidth = group->real(); break;
      case 41: endWidth = group->real(); break;
      default: reading.keep();
    }
  }
  if (flags & (kMesh | kPolyface)) return;  // kept as it is read
  const bool splined = (flags & kSplineFit) != 0;
  // A 3D polyline takes only its type and closed flag; the elevation, normal, thickness and widths
  // read above are not applied.
  if (flags & kPolyline3d) {
    auto polyline = std::make_unique<AcDb3dPolyline>();
    // Flags 8|4 with group 75 = 6 give a cubic spline; without bit 4 the polyline is simple
    // whatever group 75 says.
    polyline->setPolyType(!splined                        ? AcDb::k3dSimplePoly
                          : curveType == kQuadraticSpline ? AcDb::k3dQuadSplinePoly
                                                          : AcDb::k3dCubicSplinePoly);
    polyline->setClosed((flags & kClosed) != 0);
    reading.pending().object = std::move(polyline);
    return;
  }
  auto polyline = std::make_unique<AcDb2dPolyline>();
  // Spline fit takes precedence over curve fit: flags 2|4 give a spline type.
  polyline->setPolyType(splined ? (curveType == kQuadraticSpline ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly)
                        : (flags & kCurveFit) ? AcDb::k2dFitCurvePoly
                                              : AcDb::k2dSimplePoly);
  polyline->setClosed((flags & kClosed) != 0);
  polyline->setElevation(elevation.xyz[2]);
  if (normal.seen) polyline->setNormal(normal.vector());
  polyline->setThickness(thickness);
  polyline->setDefaultStartWidth(startWidth);
  polyline->setDefaultEndWidth(endWidth);
  reading.pending().object = std::move(polyline);
}

void write2dPolyline(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& polyline = static_cast<const AcDb2dPolyline&>(object);
  out.text(100, "AcDb2dPolyline");
  // Group 66 is always 1 because vertices and a SEQEND always follow a polyline.
  out.integer(66, 1);
  out.point(10, 0.0, 0.0, polyline.elevation());
  if (polyline.thickness() != 0.0) out.real(39, polyline.thickness());
  const AcDb::Poly2dType type = polyline.polyType();
  const bool splined = type == AcDb::k2dQuadSplinePoly || type == AcDb::k2dCubicSplinePoly;
  // A closed cubic spline writes 1|4 = 5 here and 6 in group 75, which readPolyline maps back to
  // the same type.
  out.integer(70, (polyline.isClosed() ? kClosed : 0) | (type == AcDb::k2dFitCurvePoly ? kCurveFit : 0) |
                      (splined ? kSplineFit : 0));
  if (polyline.defaultStartWidth() != 0.0) out.real(40, polyline.defaultStartWidth());
  if (polyline.defaultEndWidth() != 0.0) out.real(41, polyline.defaultEndWidth());
  if (splined) out.integer(75, type == AcDb::k2dQuadSplinePoly ? kQuadraticSpline : kCubicSpline);
  writeNormal(out, polyline.normal());
}

void write3dPolyline(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& polyline = static_cast<const AcDb3dPolyline&>(object);
  out.text(100, "AcDb3dPolyline");
  out.integer(66, 1);
  // The 3D record carries a zero point, since readPolyline ignores group 10 for 3D polylines.
  out.point(10, 0.0, 0.0, 0.0);
  const AcDb::Poly3dType type = polyline.polyType();
  const bool splined = type != AcDb::k3dSimplePoly;
  // The 3D bit is always set, so readPolyline chooses the 3D branch again.
  out.integer(70, kPolyline3d | (polyline.isClosed() ? kClosed : 0) | (splined ? kSplineFit : 0));
  if (splined) out.integer(75, type == AcDb::k3dQuadSplinePoly ? kQuadraticSpline : kCubicSpline);
}

// Reads a VERTEX record; mesh and polyface vertices are left without an object.
void readVertex(RecordReading& reading) {
  PointGroups position;
  double startWidth = 0.0;
  double endWidth = 0.0;
  double bulge = 0.0;
  std::optional<double> tangent;
  int flags = 0;
  while (const DxfGroup* group = reading.next()) {
    if (position.take(*group, 10)) continue;
    switch (group->code) {
      case 40: startWidth = group->real(); break;
      case 41: endWidth = group->real(); break;
      case 42: bulge = group->real(); break;
      case 50: tangent = radiansFromDegrees(group->real()); break;
      case 70: flags = static_cast<int>(group->integer()); break;
      default: reading.keep();
    }
  }
  if (flags & (kMeshVertex | kPolyfaceVertex)) return;
  // A 3D vertex takes only its position and type; widths, bulge and tangent are not applied.
  if (flags & kVertex3d) {
    auto vertex = std::make_unique<AcDb3dPolylineVertex>(position.point());
    // The control bit wins over the fit bit: flags 32|16|8 give a control vertex.
    vertex->setVertexType((flags & kSplineControlVertex) ? AcDb::k3dControlVertex
                          : (flags & kSplineFitVertex)   ? AcDb::k3dFitVertex
                                                         : AcDb::k3dSimpleVertex);
    reading.pending().object = std::move(vertex);
    return;
  }
  auto vertex = std::make_unique<AcDb2dVertex>(position.point(), bulge, startWidth, endWidth);
  vertex->setVertexType((flags & kSplineControlVertex) ? AcDb::k2dSplineCtlVertex
                        : (flags & kSplineFitVertex)   ? AcDb::k2dSplineFitVertex
                        : (flags & kCurveFitVertex)    ? AcDb::k2dCurveFitVertex
                                                       : AcDb::k2dVertex);
  // The tangent is used only when group 50 is present and bit 2 is set.
  if (tangent && (flags & kTangentUsed)) {
    vertex->setTangent(*tangent);
    vertex->useTangent();
  }
  reading.pending().object = std::move(vertex);
}

void write2dVertex(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& vertex = static_cast<const AcDb2dVertex&>(object);
  out.text(100, "AcDbVertex");
  out.text(100, "AcDb2dVertex");
  const AcGePoint3d position = vertex.position();
  out.point(10, position.x, position.y, position.z);
  if (vertex.startWidth() != 0.0) out.real(40, vertex.startWidth());
  if (vertex.endWidth() != 0.0) out.real(41, vertex.endWidth());
  if (vertex.bulge() != 0.0) out.real(42, vertex.bulge());
  int flags = 0;
  // The cases map back onto the bits readVertex tests, so the vertex type survives a write and
  // read.
  switch (vertex.vertexType()) {
    case AcDb::k2dSplineCtlVertex: flags = kSplineControlVertex; break;
    case AcDb::k2dSplineFitVertex: flags = kSplineFitVertex; break;
    case AcDb::k2dCurveFitVertex: flags = kCurveFitVertex; break;
    case AcDb::k2dVertex: break;
  }
  // The flag and group 50 are written together, which satisfies both conditions readVertex needs
  // to restore the tangent.
  if (vertex.isTangentUsed()) flags |= kTangentUsed;
  out.integer(70, flags);
  if (vertex.isTangentUsed()) out.real(50, degreesFromRadians(vertex.tangent()));
}

void write3dVertex(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& vertex = static_cast<const AcDb3dPolylineVertex&>(object);
  out.text(100, "AcDbVertex");
  out.text(100, "AcDb3dPolylineVertex");
  const AcGePoint3d position = vertex.position();
  out.point(10, position.x, position.y, position.z);
  const int type = vertex.vertexType() == AcDb::k3dControlVertex ? kSplineControlVertex
                   : vertex.vertexType() == AcDb::k3dFitVertex   ? kSplineFitVertex
                                                                 : 0;
  // A control vertex writes 32|16 = 48, which readVertex maps back to k3dControlVertex.
  out.integer(70, kVertex3d | type);
}

// Every group is kept, because the SEQEND object takes no values from the record.
void readSequenceEnd(RecordReading& reading) {
  while (reading.next()) reading.keep();
  reading.pending().object = std::make_unique<AcDbSequenceEnd>();
}

// Writes nothing of its own; whatever the record carried comes from its kept groups.
void writeSequenceEnd(const AcDbObject&, DxfRecordEmitter&) {}

}  // namespace

// Each DXF name with two object classes is registered once per class; the two entries share one
// reader but each has its own writer. A codec's subclass list holds the subclass names it treats
// as known.
void addComplexEntityCodecs(std::vector<RecordCodec>& codecs) {
  const std::vector<std::string_view> polylineSubclasses{"AcDb2dPolyline", "AcDb3dPolyline"};
  const std::vector<std::string_view> vertexSubclasses{"AcDbVertex", "AcDb2dVertex", "AcDb3dPolylineVertex"};
  codecs.push_back({"INSERT",
                    &AcDbBlockReference::desc,
                    {"AcDbBlockReference", "AcDbMInsertBlock"},
                    true,
                    &readInsert,
                    &writeInsert});
  codecs.push_back(
      {"INSERT", &AcDbMInsertBlock::desc, {"AcDbBlockReference", "AcDbMInsertBlock"}, true, &readInsert, &writeInsert});
  codecs.push_back({"POLYLINE", &AcDb2dPolyline::desc, polylineSubclasses, true, &readPolyline, &write2dPolyline});
  codecs.push_back({"POLYLINE", &AcDb3dPolyline::desc, polylineSubclasses, true, &readPolyline, &write3dPolyline});
  codecs.push_back({"VERTEX", &AcDb2dVertex::desc, vertexSubclasses, true, &readVertex, &write2dVertex});
  codecs.push_back({"VERTEX", &AcDb3dPolylineVertex::desc, vertexSubclasses, true, &readVertex, &write3dVertex});
  // The SEQEND entry lists no subclasses.
  codecs.push_back({"SEQEND", &AcDbSequenceEnd::desc, {}, true, &readSequenceEnd, &writeSequenceEnd});
}

}  // namespace duvrak::dxf
