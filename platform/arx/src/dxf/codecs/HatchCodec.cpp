// Codec of the hatch (HATCH): plane, pattern (type, name, angle, scale or spacing, double, its
// definition lines), solid fill, style, associativity and loops - polyline loops with bulges, and
// edge loops of line segments and circular arcs - with the curves each loop came from.
//
// A hatch the database cannot hold as the file has it is declined, so that it is kept whole:
// elliptic or spline edges, a pattern the host's catalogue (or a custom file) does not define,
// user-defined lines that are not the pattern's, unsound loops. A predefined or custom pattern
// whose definition lines differ from the ones its file gives keeps the lines the hatch carries. Seed
// points, the pixel size and gradient groups are kept as read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbhatch.h"
#include "dxf/codecs/RecordCodec.h"
#include "gearc2d.h"
#include "gelnsg2d.h"

namespace duvrak::dxf {

namespace {

constexpr std::string_view kHatchSubclass = "AcDbHatch";
// How far a definition line of the file may be from the catalogue's, relative to its size: the
// digits other programs write.
constexpr double kPatternTolerance = 1e-7;

struct EdgeGroups {
  int type = 0;
  PointGroups first;   // a line's start, an arc's centre
  PointGroups second;  // a line's end
  double radius = 0.0;
  double startAngle = 0.0;  // degrees, as DXF has them
  double endAngle = 0.0;
  bool counterClockwise = true;
};

struct LoopGroups {
  Adesk::Int32 type = 0;
  AcGePoint2dArray vertices;  // polyline loops
  AcGeDoubleArray bulges;
  std::vector<EdgeGroups> edges;  // edge loops
  std::vector<std::uint64_t> sources;

  bool isPolyline() const { return (type & AcDbHatch::kPolyline) != 0; }
};

struct PatternLineGroups {
  double angle = 0.0;  // degrees
  double base[2] = {0.0, 0.0};
  double offset[2] = {0.0, 0.0};
  std::vector<double> dashes;
};

// The AcDbHatch groups in their order: the head, the loops (after 91), the pattern (from 75).
class HatchGroups {
 public:
  // Takes the group when it is one the hatch models; false when it is to be kept.
  bool take(const DxfGroup& group) {
    if (declined_) return true;
    switch (phase_) {
      case Phase::Head: return takeHead(group);
      case Phase::Loops: return takeLoop(group);
      case Phase::Pattern: return takePattern(group);
    }
    return false;
  }

  bool declined() const { return declined_; }

  double elevation = 0.0;
  PointGroups normal{{0.0, 0.0, 1.0}, false};
  std::string name;
  bool solid = false;
  bool associative = false;
  std::vector<LoopGroups> loops;
  int style = AcDbHatch::kNormal;
  int patternType = AcDbHatch::kPreDefined;
  double angle = 0.0;  // degrees
  std::optional<double> scaleOrSpacing;
  bool isDouble = false;
  std::vector<PatternLineGroups> lines;

 private:
  enum class Phase { Head, Loops, Pattern };

  bool takeHead(const DxfGroup& group) {
    if (normal.take(group, 210)) return true;
    switch (group.code) {
      case 10:
      case 20: return true;  // the elevation point: X and Y are always 0
      case 30: elevation = group.real(); return true;
      case 2: name = group.value; return true;
      case 70: solid = group.integer() != 0; return true;
      case 71: associative = group.integer() != 0; return true;
      case 91: phase_ = Phase::Loops; return true;
      case 92:  // loops without their count
        phase_ = Phase::Loops;
        return takeLoop(group);
      default: return false;
    }
  }

  bool takeLoop(const DxfGroup& group) {
    if (startsPattern(group.code)) {
      phase_ = Phase::Pattern;
      return takePattern(group);
    }
    if (group.code == 92) {
      loops.emplace_back().type = static_cast<Adesk::Int32>(group.integer());
      return true;
    }
    if (loops.empty()) return false;
    LoopGroups& loop = loops.back();
    switch (group.code) {
      case 97: return true;  // the count of the 330s that follow
      case 330: loop.sources.push_back(group.handle()); return true;
      case 93: return true;  // the vertices or edges themselves say how many
      default: break;
    }
    return loop.isPolyline() ? takeVertex(group, loop) : takeEdge(group, loop);
  }

  // The groups after the loops (a file may leave out the style and the type that lead them).
  static bool startsPattern(int code) {
    switch (code) {
      // clang-format off
      case 75: case 76: case 52: case 41: case 77: case 78: case 47: case 98: return true;
      // clang-format on
      default: return false;
    }
  }

  static bool takeVertex(const DxfGroup& group, LoopGroups& loop) {
    switch (group.code) {
      case 72:
      case 73: return true;  // whether it has bulges and is closed: it always is
      case 10:
        loop.vertices.append(AcGePoint2d(group.real(), 0.0));
        loop.bulges.append(0.0);
        return true;
      case 20:
        if (loop.vertices.isEmpty()) return false;
        loop.vertices.last().y = group.real();
        return true;
      case 42:
        if (loop.bulges.isEmpty()) return false;
        loop.bulges.last() = group.real();
        return true;
      default: return false;
    }
  }

  bool takeEdge(const DxfGroup& group, LoopGroups& loop) {
    if (group.code == 72) {
      loop.edges.emplace_back().type = static_cast<int>(group.integer());
      // Elliptic and spline edges have no place in the model: the hatch is kept whole.
      declined_ = loop.edges.back().type != AcDbHatch::kLine && loop.edges.back().type != AcDbHatch::kCirArc;
      return true;
    }
    if (loop.edges.empty()) return false;
    EdgeGroups& edge = loop.edges.back();
    if (edge.first.take(group, 10) || edge.second.take(group, 11)) return true;
    switch (group.code) {
      case 40: edge.radius = group.real(); return true;
      case 50: edge.startAngle = group.real(); return true;
      case 51: edge.endAngle = group.real(); return true;
      case 73: edge.counterClockwise = group.integer() != 0; return true;
      default: return false;
    }
  }

  bool takePattern(const DxfGroup& group) {
    switch (group.code) {
      case 75: style = static_cast<int>(group.integer()); return true;
      case 76: patternType = static_cast<int>(group.integer()); return true;
      case 52: angle = group.real(); return true;
      case 41: scaleOrSpacing = group.real(); return true;
      case 77: isDouble = group.integer() != 0; return true;
      case 78: return true;  // the count of the lines that follow
      case 53: lines.emplace_back().angle = group.real(); return true;
      case 98:
        // No seed points: the writer gives every hatch that after its pattern. Seed points are kept.
        if (group.integer() != 0 || seedCountTaken_) return false;
        seedCountTaken_ = true;
        return true;
      default: break;
    }
    if (lines.empty()) return false;
    PatternLineGroups& line = lines.back();
    switch (group.code) {
      case 43: line.base[0] = group.real(); return true;
      case 44: line.base[1] = group.real(); return true;
      case 45: line.offset[0] = group.real(); return true;
      case 46: line.offset[1] = group.real(); return true;
      case 79: return true;  // the count of the dashes that follow
      case 49: line.dashes.push_back(group.real()); return true;
      default: return false;  // seed points, pixel size, gradient: kept
    }
  }

  Phase phase_ = Phase::Head;
  bool seedCountTaken_ = false;
  bool declined_ = false;
};

bool nearlyEqual(double a, double b) {
  return std::fabs(a - b) <= kPatternTolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Whether two angles in degrees are the same direction.
bool sameAngle(double a, double b) {
  const double turns = (a - b) / 360.0;
  return nearlyEqual(0.0, (turns - std::round(turns)) * 360.0);
}

// Whether the hatch's definition lines are the ones the file lists (a file that lists none
// leaves them to the pattern).
bool sameDefinitionLines(const AcDbHatch& hatch, const std::vector<PatternLineGroups>& lines) {
  if (lines.empty()) return true;
  if (hatch.numPatternDefinitions() != static_cast<int>(lines.size())) return false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double angle = 0.0;
    double base[2];
    double offset[2];
    AcGeDoubleArray dashes;
    hatch.getPatternDefinitionAt(static_cast<int>(i), angle, base[0], base[1], offset[0], offset[1], dashes);
    const PatternLineGroups& line = lines[i];
    if (!sameAngle(degreesFromRadians(angle), line.angle) || dashes.length() != static_cast<int>(line.dashes.size())) {
      return false;
    }
    for (int axis = 0; axis < 2; ++axis) {
      if (!nearlyEqual(base[axis], line.base[axis]) || !nearlyEqual(offset[axis], line.offset[axis])) return false;
    }
    for (int d = 0; d < dashes.length(); ++d) {
      if (!nearlyEqual(dashes[d], line.dashes[static_cast<std::size_t>(d)])) return false;
    }
  }
  return true;
}

std::vector<HatchPatternLine> drawnLines(const std::vector<PatternLineGroups>& lines) {
  std::vector<HatchPatternLine> drawn;
  drawn.reserve(lines.size());
  for (const PatternLineGroups& line : lines) {
    drawn.push_back({line.angle, line.base[0], line.base[1], line.offset[0], line.offset[1], line.dashes});
  }
  return drawn;
}

// Appends the loop as the file draws it.
Acad::ErrorStatus appendDrawnLoop(AcDbHatch& hatch, const LoopGroups& loop) {
  if (loop.isPolyline()) return hatch.appendLoop(loop.type, loop.vertices, loop.bulges);
  std::vector<std::unique_ptr<AcGeCurve2d>> curves;
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  for (const EdgeGroups& edge : loop.edges) {
    const AcGePoint2d first(edge.first.xyz[0], edge.first.xyz[1]);
    if (edge.type == AcDbHatch::kLine) {
      curves.push_back(std::make_unique<AcGeLineSeg2d>(first, AcGePoint2d(edge.second.xyz[0], edge.second.xyz[1])));
    } else {
      // A clockwise arc's angles are measured clockwise, as the model measures them.
      curves.push_back(std::make_unique<AcGeCircArc2d>(first, edge.radius, radiansFromDegrees(edge.startAngle),
                                                       radiansFromDegrees(edge.endAngle), AcGeVector2d::kXAxis,
                                                       !edge.counterClockwise));
    }
    edges.append(curves.back().get());
    types.append(edge.type);
  }
  return hatch.appendLoop(loop.type, edges, types);
}

// The hatch the groups describe; null when the model cannot hold it as the file has it.
std::unique_ptr<AcDbHatch> makeHatch(const HatchGroups& groups) {
  if (groups.declined()) return nullptr;
  auto hatch = std::make_unique<AcDbHatch>();
  if (groups.normal.seen && !groups.normal.vector().isZeroLength()) hatch->setNormal(groups.normal.vector().normal());
  hatch->setElevation(groups.elevation);
  const auto type = static_cast<AcDbHatch::HatchPatternType>(groups.patternType);
  if (hatch->setPattern(type, wideText(groups.name).c_str()) != Acad::eOk || hatch->isSolidFill() != groups.solid) {
    return nullptr;
  }
  if (groups.style < AcDbHatch::kNormal || groups.style > AcDbHatch::kIgnore) return nullptr;
  hatch->setHatchStyle(static_cast<AcDbHatch::HatchStyle>(groups.style));
  hatch->setPatternAngle(radiansFromDegrees(groups.angle));
  hatch->setPatternDouble(groups.isDouble);
  if (groups.scaleOrSpacing && *groups.scaleOrSpacing > 0.0) {
    if (type == AcDbHatch::kUserDefined) {
      hatch->setPatternSpace(*groups.scaleOrSpacing);
    } else {
      hatch->setPatternScale(*groups.scaleOrSpacing);
    }
  }
  // Lines of its own (another catalogue's, another program's digits) stay the hatch's.
  if (!sameDefinitionLines(*hatch, groups.lines) &&
      hatch->setPatternDefinitions(drawnLines(groups.lines)) != Acad::eOk) {
    return nullptr;
  }
  hatch->setAssociative(groups.associative);
  for (const LoopGroups& loop : groups.loops) {
    if (appendDrawnLoop(*hatch, loop) != Acad::eOk) return nullptr;
  }
  return hatch;
}

// The ids of the loop's curves that are in the drawing, in the loop's order.
AcDbObjectIdArray sourceIds(const LoopGroups& loop, const HandleMap& map) {
  AcDbObjectIdArray ids;
  for (const std::uint64_t handle : loop.sources) {
    if (const AcDbObjectId id = map.find(handle); !id.isNull()) ids.append(id);
  }
  return ids;
}

// Each curve a hatch came from has the hatch among its reactors, so that a change to the curve
// reaches the hatch (a file that lists the reactor already gives it; one that does not gets it).
void addHatchReactor(AcDbObjectId hatchId, const AcDbObjectIdArray& curves) {
  for (const AcDbObjectId& curveId : curves) {
    AcDbObject* curve = nullptr;
    if (acdbOpenObject(curve, curveId, AcDb::kForWrite, true) != Acad::eOk) continue;
    curve->addPersistentReactor(hatchId);
    curve->close();
  }
}

// Once every object is in, an associative hatch learns the curves its loops came from: a loop of
// one closed curve is made again from it; a loop drawn from several curves (or from one the loop
// cannot be made from) keeps the geometry the file gives and the ids of its curves.
// Whether every source the loops name is in.
bool allFound(const std::vector<LoopGroups>& loops, const HandleMap& map) {
  return std::all_of(loops.begin(), loops.end(), [&](const LoopGroups& loop) {
    return std::all_of(loop.sources.begin(), loop.sources.end(),
                       [&](std::uint64_t source) { return !map.find(source).isNull(); });
  });
}

void linkSources(AcDbObject& object, const std::vector<LoopGroups>& loops, const HandleMap& map) {
  auto& hatch = static_cast<AcDbHatch&>(object);
  while (hatch.numLoops() > 0) hatch.removeLoopAt(hatch.numLoops() - 1);
  for (const LoopGroups& loop : loops) {
    const AcDbObjectIdArray ids = sourceIds(loop, map);
    const bool fromCurve =
        loop.sources.size() == 1 && ids.length() == 1 && hatch.appendLoop(loop.type, ids) == Acad::eOk;
    if (!fromCurve) {
      if (appendDrawnLoop(hatch, loop) != Acad::eOk) continue;
      hatch.setAssocObjIdsAt(hatch.numLoops() - 1, ids);
    }
    addHatchReactor(hatch.objectId(), ids);
  }
}

void readHatch(RecordReading& reading) {
  HatchGroups groups;
  while (const DxfGroup* group = reading.next()) {
    if (reading.subclass() != kHatchSubclass || !groups.take(*group)) reading.keep();
  }
  std::unique_ptr<AcDbHatch> hatch = makeHatch(groups);
  if (!hatch) return;  // kept whole
  const bool hasSources = std::any_of(groups.loops.begin(), groups.loops.end(),
                                      [](const LoopGroups& loop) { return !loop.sources.empty(); });
  if (groups.associative && hasSources) {
    reading.pending().links.push_back(
        [loops = std::move(groups.loops)](AcDbObject& object, PendingObject&, const HandleMap& handles) {
          if (!handles.complete() && !allFound(loops, handles)) return false;
          linkSources(object, loops, handles);
          return true;
        });
  }
  reading.pending().object = std::move(hatch);
}

void writeArcEdge(const AcGeCircArc2d& arc, DxfRecordEmitter& out) {
  const AcGePoint2d center = arc.center();
  out.point2d(10, center.x, center.y);
  out.real(40, arc.radius());
  // Angles from the X axis, measured in the arc's own sense.
  const double reference = std::atan2(arc.refVec().y, arc.refVec().x);
  const double start = arc.isClockWise() ? arc.startAng() - reference : arc.startAng() + reference;
  double startDegrees = std::fmod(degreesFromRadians(start), 360.0);
  if (startDegrees < 0.0) startDegrees += 360.0;
  out.real(50, startDegrees);
  out.real(51, startDegrees + degreesFromRadians(arc.endAng() - arc.startAng()));
  out.integer(73, arc.isClockWise() ? 0 : 1);
}

void writeLoop(const AcDbHatch& hatch, int index, DxfRecordEmitter& out) {
  Adesk::Int32 type = 0;
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  if (hatch.getLoopAt(index, type, vertices, bulges) == Acad::eOk) {
    out.integer(92, type);
    const bool hasBulges = std::any_of(bulges.begin(), bulges.end(), [](double bulge) { return bulge != 0.0; });
    out.integer(72, hasBulges ? 1 : 0);
    out.integer(73, 1);
    out.integer(93, vertices.length());
    for (int i = 0; i < vertices.length(); ++i) {
      out.point2d(10, vertices[i].x, vertices[i].y);
      if (hasBulges) out.real(42, bulges[i]);
    }
  } else {
    AcGeVoidPointerArray edges;
    AcGeIntArray types;
    hatch.getLoopAt(index, type, edges, types);
    out.integer(92, type);
    out.integer(93, edges.length());
    for (int i = 0; i < edges.length(); ++i) {
      out.integer(72, types[i]);
      if (types[i] == AcDbHatch::kLine) {
        const auto* line = static_cast<const AcGeLineSeg2d*>(edges[i]);
        out.point2d(10, line->startPoint().x, line->startPoint().y);
        out.point2d(11, line->endPoint().x, line->endPoint().y);
      } else {
        writeArcEdge(*static_cast<const AcGeCircArc2d*>(edges[i]), out);
      }
    }
  }
  AcDbObjectIdArray sources;
  hatch.getAssocObjIdsAt(index, sources);
  out.integer(97, sources.length());
  for (int i = 0; i < sources.length(); ++i) out.handle(330, handleOf(sources[i]));
}

void writePattern(const AcDbHatch& hatch, DxfRecordEmitter& out) {
  out.integer(75, hatch.hatchStyle());
  out.integer(76, hatch.patternType());
  if (hatch.isSolidFill()) return;
  out.real(52, degreesFromRadians(hatch.patternAngle()));
  out.real(41, hatch.patternType() == AcDbHatch::kUserDefined ? hatch.patternSpace() : hatch.patternScale());
  out.integer(77, hatch.patternDouble() ? 1 : 0);
  out.integer(78, hatch.numPatternDefinitions());
  for (int i = 0; i < hatch.numPatternDefinitions(); ++i) {
    double angle = 0.0;
    double baseX = 0.0;
    double baseY = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    AcGeDoubleArray dashes;
    hatch.getPatternDefinitionAt(i, angle, baseX, baseY, offsetX, offsetY, dashes);
    out.real(53, degreesFromRadians(angle));
    out.real(43, baseX);
    out.real(44, baseY);
    out.real(45, offsetX);
    out.real(46, offsetY);
    out.integer(79, dashes.length());
    for (int d = 0; d < dashes.length(); ++d) out.real(49, dashes[d]);
  }
}

void writeHatch(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& hatch = static_cast<const AcDbHatch&>(object);
  out.text(100, kHatchSubclass);
  out.point(10, 0.0, 0.0, hatch.elevation());
  const AcGeVector3d normal = hatch.normal();
  out.point(210, normal.x, normal.y, normal.z);
  out.text(2, utf8Text(hatch.patternName()));
  out.integer(70, hatch.isSolidFill() ? 1 : 0);
  out.integer(71, hatch.associative() ? 1 : 0);
  out.integer(91, hatch.numLoops());
  for (int i = 0; i < hatch.numLoops(); ++i) writeLoop(hatch, i, out);
  writePattern(hatch, out);
  // The model holds no seed points: those read come back with the groups kept, with their count.
  if (!out.keepsGroup(98)) out.integer(98, 0);
}

}  // namespace

void addHatchCodec(std::vector<RecordCodec>& codecs) {
  codecs.push_back({"HATCH", &AcDbHatch::desc, {kHatchSubclass}, true, &readHatch, &writeHatch});
}

}  // namespace duvrak::dxf
