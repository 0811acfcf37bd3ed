// Codec of the light-weight polyline (LWPOLYLINE): its vertices with their bulges and widths, the
// constant width, elevation, thickness, normal and flags.
#include <memory>
#include <optional>
#include <vector>

#include "dbpl.h"
#include "dxf/codecs/RecordCodec.h"

namespace duvrak::dxf {

namespace {

// Only these bits of group 70 are held by the model; any other bits read are dropped and never
// written.
enum PolylineFlag { kClosed = 1, kPlinegen = 128 };

// The widths are optional so that a width the file leaves out can be told from a width of zero.
struct VertexGroups {
  double x = 0.0;
  double y = 0.0;
  double bulge = 0.0;
  std::optional<double> startWidth;
  std::optional<double> endWidth;
};

// Returns false for codes outside a vertex so that the caller treats them as polyline groups; a
// repeated 20 overwrites y.
bool takeVertexGroup(const DxfGroup& group, VertexGroups& vertex) {
  switch (group.code) {
    case 20: vertex.y = group.real(); return true;
    case 40: vertex.startWidth = group.real(); return true;
    case 41: vertex.endWidth = group.real(); return true;
    case 42: vertex.bulge = group.real(); return true;
    default: return false;
  }
}

void readLightweightPolyline(RecordReading& reading) {
  std::vector<VertexGroups> vertices;
  // The normal starts as world Z and is marked unseen, so a record without 210 keeps the
  // polyline's own normal.
  PointGroups normal{{0.0, 0.0, 1.0}, false};
  std::optional<double> constantWidth;
  double elevation = 0.0;
  double thickness = 0.0;
  int flags = 0;
  while (const DxfGroup* group = reading.next()) {
    if (normal.take(*group, 210)) continue;
    // Each 10 starts a vertex; the 20, widths and bulge after it are that vertex's.
    if (group->code == 10) {
      // A vertex without a following 20 keeps y = 0.
      vertices.emplace_back().x = group->real();
      continue;
    }
    // A 20, 40, 41 or 42 before the first 10 falls through to the switch, reaches default and is
    // kept.
    if (!vertices.empty() && takeVertexGroup(*group, vertices.back())) continue;
    switch (group->code) {
      case 90: break;  // the vertex count: the vertices themselves say it
      case 70: flags = static_cast<int>(group->integer()); break;
      case 43: constantWidth = group->real(); break;
      case 38: elevation = group->real(); break;
      case 39: thickness = group->real(); break;
      default: reading.keep();
    }
  }
  // Vertices are appended at numVerts(), so they keep the order of the file.
  auto polyline = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(vertices.size()));
  // A negative width is none: the segment takes the constant width.
  if (constantWidth && *constantWidth > 0.0) polyline->setConstantWidth(*constantWidth);
  for (const VertexGroups& vertex : vertices) {
    // Example: a 40 of 0.5 gives 0.5, while a missing 40 or a 40 of -2 gives -1.
    const double start = vertex.startWidth && *vertex.startWidth >= 0.0 ? *vertex.startWidth : -1.0;
    const double end = vertex.endWidth && *vertex.endWidth >= 0.0 ? *vertex.endWidth : -1.0;
    polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(vertex.x, vertex.y), vertex.bulge, start, end);
  }
  polyline->setClosed((flags & kClosed) != 0);
  polyline->setPlinegen((flags & kPlinegen) != 0);
  polyline->setElevation(elevation);
  polyline->setThickness(thickness);
  // A zero-length normal is ignored; (0, 0, 2) is scaled to (0, 0, 1).
  if (normal.seen && !normal.vector().isZeroLength()) polyline->setNormal(normal.vector().normal());
  reading.pending().object = std::move(polyline);
}

void writeLightweightPolyline(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& polyline = static_cast<const AcDbPolyline&>(object);
  out.text(100, "AcDbPolyline");
  out.integer(90, polyline.numVerts());
  out.integer(70, (polyline.isClosed() ? kClosed : 0) | (polyline.hasPlinegen() ? kPlinegen : 0));
  double constantWidth = 0.0;
  // When a constant width is reported, the per-vertex widths 40 and 41 are left out; a constant
  // width of zero writes no 43 either.
  const bool constant = polyline.getConstantWidth(constantWidth) == Acad::eOk;
  if (constant && constantWidth != 0.0) out.real(43, constantWidth);
  if (polyline.elevation() != 0.0) out.real(38, polyline.elevation());
  if (polyline.thickness() != 0.0) out.real(39, polyline.thickness());
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    AcGePoint2d point;
    double bulge = 0.0;
    polyline.getPointAt(i, point);
    polyline.getBulgeAt(i, bulge);
    out.point2d(10, point.x, point.y);
    if (!constant) {
      double startWidth = 0.0;
      double endWidth = 0.0;
      polyline.getWidthsAt(i, startWidth, endWidth);
      out.real(40, startWidth);
      out.real(41, endWidth);
    }
    // A zero bulge is left out, which is also the default on read.
    if (bulge != 0.0) out.real(42, bulge);
  }
  writeNormal(out, polyline.normal());
}

}  // namespace

void addLightweightPolylineCodec(std::vector<RecordCodec>& codecs) {
  // Registers the codec under LWPOLYLINE, with AcDbPolyline as its subclass.
  codecs.push_back(
      {"LWPOLYLINE", &AcDbPolyline::desc, {"AcDbPolyline"}, true, &readLightweightPolyline, &writeLightweightPolyline});
}

}  // namespace duvrak::dxf
