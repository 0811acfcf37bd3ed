// AcDbHatch: loops, pattern data and associativity of a hatch.
#include "dbhatch.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>

#include "PatternCatalogue.h"
#include "db/entities/PlanarGeometry.h"
#include "dbents.h"
#include "dbpl.h"
#include "duvrak/CaseFold.h"
#include "gearc2d.h"
#include "gelnsg2d.h"

// Registers AcDbHatch's runtime class data as a kind of AcDbEntity with the DXF name HATCH.
ACRX_DXF_DEFINE_MEMBERS(AcDbHatch, AcDbEntity, 0, 0, 0, HATCH, DuvrakDb)

using namespace duvrak::db;

namespace {

// Compared without case, so "solid" and "Solid" name the same fill.
constexpr std::wstring_view kSolidPattern = L"SOLID";
// Multiplies degrees into radians: 90 * kDegrees is pi/2.
constexpr double kDegrees = std::numbers::pi / 180.0;
// Edges of a loop must meet within this part of the loop's size.
constexpr double kJoinTolerance = 1e-8;

// Plane coordinates of one entity plane in another, as the loops of a hatch need them.
class PlaneMapping {
 public:
  // planeMatrix(fromNormal) is applied first, then transform, then worldToPlane of the unit target
  // normal. Every 2D point is lifted to z = fromElevation before mapping.
  PlaneMapping(const AcGeMatrix3d& transform, const AcGeVector3d& fromNormal, double fromElevation,
               const AcGeVector3d& toNormal)
      : mMatrix(AcGeMatrix3d::worldToPlane(unitNormal(toNormal)) * transform * planeMatrix(fromNormal)),
        mElevation(fromElevation) {}

  // The z of the result is the point's height in the target plane, which transformBy keeps as the
  // new elevation.
  AcGePoint3d map3d(const AcGePoint2d& point) const { return mMatrix * AcGePoint3d(point.x, point.y, mElevation); }
  AcGePoint2d map(const AcGePoint2d& point) const { return map3d(point).convert2d(); }
  // The in-plane length scale and whether the mapping reverses the turning sense.
  double scale() const { return AcGeVector3d(mMatrix(0, 0), mMatrix(1, 0), 0).length(); }
  // Determinant of the in-plane 2x2 block; it is negative for a mirroring map, under which a
  // counter-clockwise loop comes out clockwise.
  bool reverses() const { return mMatrix(0, 0) * mMatrix(1, 1) - mMatrix(0, 1) * mMatrix(1, 0) < 0.0; }

 private:
  // Composed once in the constructor: source-plane coordinates to target-plane coordinates.
  AcGeMatrix3d mMatrix;
  // Height of the source plane, used as z for every 2D point that is mapped.
  double mElevation;
};

// The center and start point are mapped and the radius scaled by the in-plane scale; the sweep is
// kept, and its turning sense flips under a mirror. A sweep within 1e-12 of a full turn becomes a
// whole circle. Example: a quarter arc from 0 to pi/2 under x -> -x has its start (r,0) mapped to
// (-r,0), where atan2 gives pi. The arc turns clockwise, so start is -pi and end is -pi/2.
AcGeCircArc2d mappedArc(const AcGeCircArc2d& arc, const PlaneMapping& mapping) {
  const AcGePoint2d center = mapping.map(arc.center());
  const double radius = arc.radius() * mapping.scale();
  const double sweep = arc.endAng() - arc.startAng();
  if (sweep >= 2.0 * std::numbers::pi - 1e-12) return AcGeCircArc2d(center, radius);
  const bool clockWise = arc.isClockWise() != mapping.reverses();
  const AcGeVector2d toStart = mapping.map(arc.startPoint()) - center;
  const double start = std::atan2(toStart.y, toStart.x) * (clockWise ? -1.0 : 1.0);
  return AcGeCircArc2d(center, radius, start, start + sweep, AcGeVector2d::kXAxis, clockWise);
}

// Anything that is not a circular arc is read as a line segment, the only other edge kind this
// file stores.
std::unique_ptr<AcGeCurve2d> mappedEdge(const AcGeCurve2d& edge, const PlaneMapping& mapping) {
  if (edge.isKindOf(AcGe::kCircArc2d)) {
    return std::make_unique<AcGeCircArc2d>(mappedArc(static_cast<const AcGeCircArc2d&>(edge), mapping));
  }
  const auto& line = static_cast<const AcGeLineSeg2d&>(edge);
  return std::make_unique<AcGeLineSeg2d>(mapping.map(line.startPoint()), mapping.map(line.endPoint()));
}

bool isSolidName(std::wstring_view name) { return duvrak::equalNoCase(name, kSolidPattern); }

// The solid fill: one pattern for every hatch that has it.
const std::shared_ptr<const duvrak::HatchPattern>& solidPattern() {
  // Built once on first use and shared by every solid hatch; it has no lines and is not drawn.
  static const auto solid = std::make_shared<const duvrak::HatchPattern>(
      duvrak::HatchPattern{std::wstring(kSolidPattern), std::wstring(), {}, false});
  return solid;
}

// The name of a pattern that may not be set yet.
std::wstring_view nameOf(const std::shared_ptr<const duvrak::HatchPattern>& pattern) {
  // An unset pattern reads as an empty name, which evaluateHatch rejects.
  return pattern ? std::wstring_view(pattern->name) : std::wstring_view();
}

// A polyline's drawn outline for a loop: its vertices and bulges in its own plane.
struct Outline {
  // In the polyline's own plane coordinates, with the bulge for each vertex at the same index in
  // bulges.
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  // Normal of the plane the vertices lie in, not yet made unit length.
  AcGeVector3d normal;
  // Height of that plane along its normal, shared by every vertex.
  double elevation = 0.0;
};

}  // namespace

// Edges are owned through unique_ptr, so each curve is cloned with copy(); the vertices and source
// ids are copied as values.
AcDbHatch::Loop::Loop(const Loop& other) : type(other.type), vertices(other.vertices), sources(other.sources) {
  edges.reserve(other.edges.size());
  for (const std::unique_ptr<AcGeCurve2d>& edge : other.edges) {
    edges.emplace_back(static_cast<AcGeCurve2d*>(edge->copy()));
  }
}

// The clone is built before anything is replaced, so a failure while cloning leaves this loop
// unchanged.
AcDbHatch::Loop& AcDbHatch::Loop::operator=(const Loop& other) {
  if (this != &other) {
    Loop copy(other);
    *this = std::move(copy);
  }
  return *this;
}

AcDbHatch::AcDbHatch() = default;

double AcDbHatch::elevation() const {
  assertReadEnabled();
  return mElevation;
}

Acad::ErrorStatus AcDbHatch::setElevation(double elevation) {
  assertWriteEnabled();
  mElevation = elevation;
  return Acad::eOk;
}

AcGeVector3d AcDbHatch::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal) {
  // Checked before write access is asserted; the stored normal is always unit length.
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

AcDbHatch::HatchPatternType AcDbHatch::patternType() const {
  assertReadEnabled();
  return mPatternType;
}

const ACHAR* AcDbHatch::patternName() const {
  assertReadEnabled();
  // No pattern set yet reads as an empty name.
  return mPattern ? mPattern->name.c_str() : L"";
}

Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType type, const ACHAR* name) {
  if (name == nullptr || *name == L'\0') return Acad::eInvalidInput;
  std::shared_ptr<const duvrak::HatchPattern> pattern;
  switch (type) {
    // A user-defined pattern carries only its name; getPatternDefinitionAt builds its lines from
    // angle, space and double.
    case kUserDefined:
      pattern = std::make_shared<const duvrak::HatchPattern>(duvrak::HatchPattern{name, {}, {}, false});
      break;
    case kPreDefined:
      // SOLID in any case skips the catalogue and takes the shared solid pattern.
      if (isSolidName(name)) {
        pattern = solidPattern();
        break;
      }
      // Other predefined names are looked up in the catalogue file chosen by the database's units.
      // A failed lookup returns before write access and leaves the current pattern as it was.
      if (const Acad::ErrorStatus found =
              findHatchPattern(patternCatalogueFile(patternUnits(database())), name, pattern);
          found != Acad::eOk) {
        return found;
      }
      break;
    case kCustomDefined:
      // A custom pattern is looked up in a file named after the pattern, with .pat added.
      if (const Acad::ErrorStatus found = findHatchPattern(std::wstring(name) + L".pat", name, pattern);
          found != Acad::eOk) {
        return found;
      }
      break;
    default: return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mPatternType = type;
  mPattern = std::move(pattern);
  return Acad::eOk;
}

// Takes lines that already have angle, scale and base rotation applied, and marks them drawn so
// that getPatternDefinitionAt returns them as they are. Refused with no pattern, for user-defined
// or solid patterns, and at zero scale, which undrawPattern would divide by.
Acad::ErrorStatus AcDbHatch::setPatternDefinitions(const std::vector<duvrak::HatchPatternLine>& drawnLines) {
  if (!mPattern || mPatternType == kUserDefined || isSolidFill() || mPatternScale == 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Kept as given, so that they are written back with the same digits.
  mPattern = std::make_shared<const duvrak::HatchPattern>(
      duvrak::HatchPattern{mPattern->name, mPattern->description, drawnLines, true});
  return Acad::eOk;
}

// Must run before the angle, scale or plane changes, because it removes the current angle and
// divides by the current scale. Example: a drawn family at 45 degrees with a 30 degree pattern
// angle and scale 2 becomes a 15 degree family, and a dash of 1.0 becomes 0.5.
void AcDbHatch::undrawPattern() {
  if (!mPattern || !mPattern->drawn) return;
  // Back to the pattern's own form: base points unturned by the pattern angle, offsets by their
  // family's angle, all at scale 1.
  const double unscale = 1.0 / mPatternScale;
  duvrak::HatchPattern own{mPattern->name, mPattern->description, {}, false};
  own.lines.reserve(mPattern->lines.size());
  for (const duvrak::HatchPatternLine& drawn : mPattern->lines) {
    const AcGeVector2d base = AcGeVector2d(drawn.originX, drawn.originY).rotateBy(-mPatternAngle) * unscale;
    const AcGeVector2d offset =
        AcGeVector2d(drawn.deltaX, drawn.deltaY).rotateBy(-drawn.angleDegrees * kDegrees) * unscale;
    duvrak::HatchPatternLine& line = own.lines.emplace_back();
    line.angleDegrees = drawn.angleDegrees - mPatternAngle / kDegrees;
    line.originX = base.x;
    line.originY = base.y;
    line.deltaX = offset.x;
    line.deltaY = offset.y;
    line.dashes.reserve(drawn.dashes.size());
    for (const double dash : drawn.dashes) line.dashes.push_back(dash * unscale);
  }
  // The result is no longer drawn, so the accessors apply the angle and scale to it again.
  mPattern = std::make_shared<const duvrak::HatchPattern>(std::move(own));
}

bool AcDbHatch::isSolidFill() const {
  assertReadEnabled();
  // Only a predefined pattern counts; a user-defined pattern named SOLID is not a solid fill.
  return mPatternType == kPreDefined && isSolidName(nameOf(mPattern));
}

double AcDbHatch::patternAngle() const {
  assertReadEnabled();
  return mPatternAngle;
}

Acad::ErrorStatus AcDbHatch::setPatternAngle(double angle) {
  assertWriteEnabled();
  // The drawn lines are reduced with the old angle before the new one is stored.
  undrawPattern();
  mPatternAngle = normalizedAngle(angle);
  return Acad::eOk;
}

double AcDbHatch::patternScale() const {
  assertReadEnabled();
  return mPatternScale;
}

Acad::ErrorStatus AcDbHatch::setPatternScale(double scale) {
  // The negated test also rejects NaN, which fails every comparison.
  if (!(scale > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  undrawPattern();
  mPatternScale = scale;
  return Acad::eOk;
}

double AcDbHatch::patternSpace() const {
  assertReadEnabled();
  return mPatternSpace;
}

Acad::ErrorStatus AcDbHatch::setPatternSpace(double space) {
  // Same test as for the scale; spacing sets the gap between lines only for user-defined patterns.
  if (!(space > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mPatternSpace = space;
  return Acad::eOk;
}

bool AcDbHatch::patternDouble() const {
  assertReadEnabled();
  return mPatternDouble;
}

Acad::ErrorStatus AcDbHatch::setPatternDouble(bool isDouble) {
  assertWriteEnabled();
  mPatternDouble = isDouble;
  return Acad::eOk;
}

AcDbHatch::HatchStyle AcDbHatch::hatchStyle() const {
  assertReadEnabled();
  return mStyle;
}

Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle style) {
  // The range check relies on the enum running from kNormal to kIgnore.
  if (style < kNormal || style > kIgnore) return Acad::eInvalidInput;
  assertWriteEnabled();
  mStyle = style;
  return Acad::eOk;
}

// A user-defined hatch reports one family, or two when doubled, the second at 90 degrees. Solid
// fills and unset patterns report none.
int AcDbHatch::numPatternDefinitions() const {
  assertReadEnabled();
  if (mPatternType == kUserDefined) return mPatternDouble ? 2 : 1;
  return isSolidFill() || !mPattern ? 0 : static_cast<int>(mPattern->lines.size());
}

Acad::ErrorStatus AcDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                                    double& offsetX, double& offsetY, AcGeDoubleArray& dashes) const {
  // numPatternDefinitions bounds the index, so for anything but a user-defined pattern mPattern is
  // set and has this line.
  if (index < 0 || index >= numPatternDefinitions()) return Acad::eInvalidIndex;
  dashes.setLogicalLength(0);
  duvrak::HatchPatternLine userLine;
  const duvrak::HatchPatternLine* chosen = &userLine;
  double scale = mPatternScale;
  // The user-defined line is made on the spot: angle index * 90 degrees, offset (0, space), no
  // dashes, at scale 1, so the space alone sets the gap.
  if (mPatternType == kUserDefined) {
    userLine.angleDegrees = index * 90.0;
    userLine.deltaY = mPatternSpace;
    scale = 1.0;
  } else {
    chosen = &mPattern->lines[static_cast<std::size_t>(index)];
  }
  const duvrak::HatchPatternLine& line = *chosen;
  // Drawn lines are returned as stored; only their angle is converted to radians and normalized.
  if (mPatternType != kUserDefined && mPattern->drawn) {
    angle = normalizedAngle(line.angleDegrees * kDegrees);
    baseX = line.originX;
    baseY = line.originY;
    offsetX = line.deltaX;
    offsetY = line.deltaY;
    for (const double dash : line.dashes) dashes.append(dash);
    return Acad::eOk;
  }
  // The family angle adds the pattern angle, the base point turns by the pattern angle, and the
  // offset turns by the full family angle; all lengths then take the scale. Example: offset (0,
  // 0.125) at 0 degrees, with pattern angle pi/2 and scale 2, gives angle pi/2 and offset (-0.25,
  // 0).
  angle = normalizedAngle(line.angleDegrees * kDegrees + mPatternAngle);
  const AcGeVector2d base = AcGeVector2d(line.originX, line.originY).rotateBy(mPatternAngle) * scale;
  const AcGeVector2d offset = AcGeVector2d(line.deltaX, line.deltaY).rotateBy(angle) * scale;
  baseX = base.x;
  baseY = base.y;
  offsetX = offset.x;
  offsetY = offset.y;
  for (const double dash : line.dashes) dashes.append(dash * scale);
  return Acad::eOk;
}

bool AcDbHatch::associative() const {
  assertReadEnabled();
  return mAssociative;
}

Acad::ErrorStatus AcDbHatch::setAssociative(bool isAssociative) {
  assertWriteEnabled();
  mAssociative = isAssociative;
  return Acad::eOk;
}

// Source ids stay stored while the hatch is not associative, but are reported only while it is.
Acad::ErrorStatus AcDbHatch::getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& ids) const {
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
  ids.setLogicalLength(0);
  if (!mAssociative) return Acad::eOk;
  for (const AcDbObjectId& id : mLoops[static_cast<std::size_t>(loopIndex)].sources) ids.append(id);
  return Acad::eOk;
}

// Ids are stored as given, duplicates included, whether or not the hatch is associative.
Acad::ErrorStatus AcDbHatch::setAssocObjIdsAt(int loopIndex, const AcDbObjectIdArray& dbObjIds) {
  if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  std::vector<AcDbObjectId>& sources = mLoops[static_cast<std::size_t>(loopIndex)].sources;
  sources.assign(dbObjIds.begin(), dbObjIds.end());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getAssocObjIds(AcDbObjectIdArray& ids) const {
  assertReadEnabled();
  ids.setLogicalLength(0);
  if (!mAssociative) return Acad::eOk;
  for (const Loop& loop : mLoops) {
    for (const AcDbObjectId& id : loop.sources) ids.append(id);
  }
  return Acad::eOk;
}

int AcDbHatch::numLoops() const {
  assertReadEnabled();
  return static_cast<int>(mLoops.size());
}

Adesk::Int32 AcDbHatch::loopTypeAt(int loopIndex) const {
  // A bad index gives -1 rather than a status.
  if (loopIndex < 0 || loopIndex >= numLoops()) return -1;
  return mLoops[static_cast<std::size_t>(loopIndex)].type;
}

// Only for edge loops. The pointers are to the curves the hatch owns, not to copies, and
// transformBy or removing the loop replaces them.
Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGeVoidPointerArray& edgePtrs,
                                       AcGeIntArray& edgeTypes) const {
  if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
  const Loop& loop = mLoops[static_cast<std::size_t>(loopIndex)];
  if (loop.isPolyline()) return Acad::eInvalidInput;
  loopType = loop.type;
  edgePtrs.setLogicalLength(0);
  edgeTypes.setLogicalLength(0);
  for (const std::unique_ptr<AcGeCurve2d>& edge : loop.edges) {
    edgePtrs.append(edge.get());
    edgeTypes.append(edge->isKindOf(AcGe::kCircArc2d) ? kCirArc : kLine);
  }
  return Acad::eOk;
}

// Only for polyline loops. The closing segment runs from the last vertex back to the first, which
// is not repeated.
Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const {
  if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
  const Loop& loop = mLoops[static_cast<std::size_t>(loopIndex)];
  if (!loop.isPolyline()) return Acad::eInvalidInput;
  loopType = loop.type;
  const auto count = static_cast<int>(loop.vertices.size());
  vertices.setLogicalLength(count);
  bulges.setLogicalLength(count);
  for (int i = 0; i < count; ++i) {
    vertices[i] = loop.vertices[static_cast<std::size_t>(i)].point;
    bulges[i] = loop.vertices[static_cast<std::size_t>(i)].bulge;
  }
  return Acad::eOk;
}

// Bulges may be empty, meaning all straight, or one per vertex. A repeated closing vertex is
// dropped when there are more than two vertices, so a square given as five points is stored as
// four. Fewer than two remaining vertices are refused. The kPolyline bit is always set.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges) {
  if (bulges.length() != 0 && bulges.length() != vertices.length()) return Acad::eInvalidInput;
  int count = vertices.length();
  if (count > 2 && vertices.first().isEqualTo(vertices.last())) --count;  // the closing vertex
  if (count < 2) return Acad::eInvalidInput;
  Loop loop;
  loop.type = loopType | kPolyline;
  loop.vertices.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) loop.vertices.push_back({vertices[i], bulges.isEmpty() ? 0.0 : bulges[i]});
  assertWriteEnabled();
  mLoops.push_back(std::move(loop));
  return Acad::eOk;
}

// Each edge must be a line segment tagged kLine or a circular arc tagged kCirArc. Each is copied,
// so the caller keeps its own curves. The kPolyline bit is always cleared.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGeVoidPointerArray& edgePtrs,
                                        const AcGeIntArray& edgeTypes) {
  if (edgePtrs.length() == 0 || edgePtrs.length() != edgeTypes.length()) return Acad::eInvalidInput;
  Loop loop;
  loop.type = loopType & ~kPolyline;
  AcGeBoundBlock2d box;
  for (int i = 0; i < edgePtrs.length(); ++i) {
    const auto* edge = static_cast<const AcGeCurve2d*>(edgePtrs[i]);
    const bool known = edge != nullptr && ((edgeTypes[i] == kLine && edge->isKindOf(AcGe::kLineSeg2d)) ||
                                           (edgeTypes[i] == kCirArc && edge->isKindOf(AcGe::kCircArc2d)));
    if (!known) return Acad::eInvalidInput;
    loop.edges.emplace_back(static_cast<AcGeCurve2d*>(edge->copy()));
    box = i == 0 ? edge->boundBlock() : box.extend(edge->boundBlock());
  }
  // Each edge starts where the one before it ends, the first where the last ends.
  const double tolerance = kJoinTolerance * std::max(1.0, box.minPoint().distanceTo(box.maxPoint()));
  for (std::size_t i = 0; i < loop.edges.size(); ++i) {
    AcGePoint2d end, nextStart;
    // The modulo pairs the last edge with the first, closing the loop.
    const AcGeCurve2d& next = *loop.edges[(i + 1) % loop.edges.size()];
    if (!loop.edges[i]->hasEndPoint(end) || !next.hasStartPoint(nextStart)) {
      // A lone closed edge, such as a full circle, has no end points to match and is accepted by
      // itself.
      if (loop.edges.size() == 1 && loop.edges[i]->isClosed()) continue;
      return Acad::eInvalidInput;
    }
    if (end.distanceTo(nextStart) > tolerance) return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mLoops.push_back(std::move(loop));
  return Acad::eOk;
}

// Turns one curve into a loop in the hatch plane. A circle gives one full-circle edge; a closed
// lightweight, 2D or 3D polyline gives vertices with bulges. With takePlane the hatch adopts the
// curve's plane; otherwise the curve's normal must be parallel to the hatch's. The curve's id is
// recorded as the loop's source.
Acad::ErrorStatus AcDbHatch::loopFromCurve(const AcDbEntity& curve, Adesk::Int32 loopType, bool takePlane, Loop& loop) {
  if (!curve.isKindOf(AcDbCurve::desc())) return Acad::eNotThatKindOfClass;
  Outline outline;
  bool isCircle = false;
  double radius = 0.0;
  AcGePoint3d center;
  if (const AcDbCircle* circle = AcDbCircle::cast(&curve)) {
    isCircle = true;
    radius = circle->radius();
    center = circle->center();
    outline.normal = circle->normal();
    // The center is in world coordinates; its height along the normal is the circle's elevation.
    outline.elevation = worldToPlane(outline.normal, center).z;
  } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(&curve)) {
    if (!polyline->isClosed()) return Acad::eInvalidInput;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
      AcGePoint2d point;
      double bulge = 0.0;
      polyline->getPointAt(i, point);
      polyline->getBulgeAt(i, bulge);
      outline.vertices.append(point);
      outline.bulges.append(bulge);
    }
    outline.normal = polyline->normal();
    outline.elevation = polyline->elevation();
  } else if (const AcDb2dPolyline* polyline2d = AcDb2dPolyline::cast(&curve)) {
    if (!polyline2d->isClosed()) return Acad::eInvalidInput;
    // Vertices the iterator already holds open are used as they are. Others are opened for
    // reading, closed after use, and skipped if they cannot be opened. Spline control vertices are
    // left out.
    AcDbObjectIterator* iterator = polyline2d->vertexIterator();
    for (iterator->start(); !iterator->done(); iterator->step()) {
      AcDb2dVertex* vertex = nullptr;
      const bool kept = iterator->entity() != nullptr;
      if (kept) {
        vertex = AcDb2dVertex::cast(iterator->entity());
      } else if (acdbOpenObject(vertex, iterator->objectId(), AcDb::kForRead) != Acad::eOk) {
        continue;
      }
      if (vertex != nullptr && vertex->vertexType() != AcDb::k2dSplineCtlVertex) {
        outline.vertices.append(vertex->position().convert2d());
        outline.bulges.append(vertex->bulge());
      }
      if (!kept && vertex != nullptr) vertex->close();
    }
    delete iterator;
    outline.normal = polyline2d->normal();
    outline.elevation = polyline2d->elevation();
  } else if (const AcDb3dPolyline* polyline3d = AcDb3dPolyline::cast(&curve)) {
    if (!polyline3d->isClosed()) return Acad::eInvalidInput;
    AcDbObjectIterator* iterator = polyline3d->vertexIterator();
    std::vector<AcGePoint3d> points;
    for (iterator->start(); !iterator->done(); iterator->step()) {
      AcDb3dPolylineVertex* vertex = nullptr;
      const bool kept = iterator->entity() != nullptr;
      if (kept) {
        vertex = AcDb3dPolylineVertex::cast(iterator->entity());
      } else if (acdbOpenObject(vertex, iterator->objectId(), AcDb::kForRead) != Acad::eOk) {
        continue;
      }
      if (vertex != nullptr && vertex->vertexType() != AcDb::k3dControlVertex) points.push_back(vertex->position());
      if (!kept && vertex != nullptr) vertex->close();
    }
    delete iterator;
    // A 3D polyline bounds a hatch when it lies in a plane parallel to the hatch's.
    outline.normal = mNormal;
    for (const AcGePoint3d& point : points) {
      const AcGePoint3d planar = worldToPlane(outline.normal, point);
      const double tolerance = kJoinTolerance * std::max(1.0, std::fabs(planar.z));
      // Each vertex is compared with the height of the one before it, and the tolerance grows with
      // that height: at 1000 a difference of up to 1e-5 passes. A 3D polyline has no bulges, so
      // each is 0.
      if (outline.vertices.length() > 0 && std::fabs(planar.z - outline.elevation) > tolerance) {
        return Acad::eNotPlanar;
      }
      outline.elevation = planar.z;
      outline.vertices.append(planar.convert2d());
      outline.bulges.append(0.0);
    }
  } else {
    return Acad::eInvalidInput;
  }
  // A circle has no vertices; any polyline needs at least two.
  if (!isCircle && outline.vertices.length() < 2) return Acad::eInvalidInput;
  if (takePlane) {
    mNormal = unitNormal(outline.normal);
    mElevation = outline.elevation;
  } else if (!unitNormal(outline.normal).isParallelTo(mNormal)) {
    return Acad::eNotPlanar;
  }
  // The identity transform makes this a change of plane only, from the curve's plane and elevation
  // into the hatch's.
  const PlaneMapping mapping(AcGeMatrix3d::kIdentity, outline.normal, outline.elevation, mNormal);
  loop.sources.push_back(curve.objectId());
  if (isCircle) {
    loop.type = loopType & ~kPolyline;
    // The center goes straight from world to hatch-plane coordinates without the mapping.
    loop.edges.push_back(std::make_unique<AcGeCircArc2d>(worldToPlane(mNormal, center).convert2d(), radius));
    return Acad::eOk;
  }
  loop.type = loopType | kPolyline;
  // Bulge signs give the turning sense, so a mirroring change of plane negates them: a bulge of 1
  // becomes -1.
  const double turn = mapping.reverses() ? -1.0 : 1.0;
  loop.vertices.reserve(static_cast<std::size_t>(outline.vertices.length()));
  for (int i = 0; i < outline.vertices.length(); ++i) {
    loop.vertices.push_back({mapping.map(outline.vertices[i]), outline.bulges[i] * turn});
  }
  return Acad::eOk;
}

// Builds every loop before adding any. Each id is opened for reading and closed after conversion.
// Only the first curve of a hatch with no loops sets the plane. On any failure no loop is added,
// and the normal and elevation that curve may have taken are restored.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds) {
  if (dbObjIds.length() == 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  const AcGeVector3d normal = mNormal;
  const double elevation = mElevation;
  std::vector<Loop> made;
  Acad::ErrorStatus status = Acad::eOk;
  for (int i = 0; i < dbObjIds.length() && status == Acad::eOk; ++i) {
    AcDbEntity* curve = nullptr;
    status = acdbOpenAcDbEntity(curve, dbObjIds[i], AcDb::kForRead);
    if (status != Acad::eOk) break;
    Loop loop;
    status = loopFromCurve(*curve, loopType, mLoops.empty() && made.empty(), loop);
    curve->close();
    if (status == Acad::eOk) made.push_back(std::move(loop));
  }
  if (status != Acad::eOk) {
    mNormal = normal;
    mElevation = elevation;
    return status;
  }
  mLoops.reserve(mLoops.size() + made.size());
  for (Loop& loop : made) mLoops.push_back(std::move(loop));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::removeLoopAt(int loopIndex) {
  // Later loops move down by one index.
  if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  mLoops.erase(mLoops.begin() + loopIndex);
  return Acad::eOk;
}

// Only validates that there is a loop and a named pattern; the flag is ignored and nothing is
// computed.
Acad::ErrorStatus AcDbHatch::evaluateHatch(bool) {
  assertReadEnabled();
  if (mLoops.empty() || nameOf(mPattern).empty()) return Acad::eInvalidInput;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  // A hatch without loops has no extents.
  if (mLoops.empty()) return Acad::eInvalidExtents;
  const AcGeMatrix3d toWorld = transform * planeMatrix(mNormal);
  // Every loop is taken into world space at the hatch elevation. Polyline loops add each bulge
  // segment, with the last vertex wrapping to the first; arc edges use their own helper; line
  // edges add their two end points.
  for (const Loop& loop : mLoops) {
    const std::size_t count = loop.vertices.size();
    for (std::size_t i = 0; i < count; ++i) {
      const LoopVertex& start = loop.vertices[i];
      addBulgeSegmentExtents(extents, toWorld, start.point, loop.vertices[(i + 1) % count].point, start.bulge,
                             mElevation);
    }
    for (const std::unique_ptr<AcGeCurve2d>& edge : loop.edges) {
      if (edge->isKindOf(AcGe::kCircArc2d)) {
        addArcExtents(extents, toWorld, static_cast<const AcGeCircArc2d&>(*edge), mElevation);
      } else {
        const auto& line = static_cast<const AcGeLineSeg2d&>(*edge);
        for (const AcGePoint2d& point : {line.startPoint(), line.endPoint()}) {
          extents.addPoint(toWorld * AcGePoint3d(point.x, point.y, mElevation));
        }
      }
    }
  }
  return Acad::eOk;
}

// Refused before write access when keepsShapes rejects the matrix. The pattern is undrawn first,
// so the new angle and scale apply to its stored lines. Example: rotating the hatch 30 degrees
// about its normal turns the mapped X axis to (cos 30, sin 30), which adds pi/6 to the pattern
// angle. A uniform scale of 2 doubles both the pattern scale and the spacing.
Acad::ErrorStatus AcDbHatch::transformBy(const AcGeMatrix3d& transform) {
  if (!keepsShapes(transform)) return Acad::eNotApplicable;
  assertWriteEnabled();
  undrawPattern();
  const AcGeVector3d normal = transformedNormal(transform, mNormal);
  const PlaneMapping mapping(transform, mNormal, mElevation, normal);
  for (Loop& loop : mLoops) {
    for (LoopVertex& vertex : loop.vertices) vertex.point = mapping.map(vertex.point);
    for (std::unique_ptr<AcGeCurve2d>& edge : loop.edges) edge = mappedEdge(*edge, mapping);
  }
  // The pattern turns as the hatch's X axis does and scales with it.
  const AcGeVector2d xAxis = mapping.map(AcGePoint2d(1, 0)) - mapping.map(AcGePoint2d(0, 0));
  mPatternAngle = normalizedAngle(mPatternAngle + std::atan2(xAxis.y, xAxis.x));
  mPatternScale *= mapping.scale();
  mPatternSpace *= mapping.scale();
  // The new elevation is the height of the old plane's origin in the new plane.
  mElevation = mapping.map3d(AcGePoint2d(0, 0)).z;
  mNormal = normal;
  return Acad::eOk;
}
