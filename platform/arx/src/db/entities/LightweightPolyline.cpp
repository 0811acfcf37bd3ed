// AcDbPolyline: the light-weight polyline with its vertices, bulges and widths in itself.
#include <cmath>
#include <initializer_list>

#include "PlanarGeometry.h"
#include "dbpl.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, 0, 0, 0, LWPOLYLINE, DuvrakDb)

using namespace duvrak::db;

namespace {

// The included angle of a bulge, signed as the bulge.
double includedAngle(double bulge) { return 4.0 * std::atan(bulge); }

}  // namespace

AcDbPolyline::AcDbPolyline() = default;

// Only reserves capacity; the polyline still starts with no vertices.
AcDbPolyline::AcDbPolyline(unsigned int reservedVertices) { mVertices.reserve(reservedVertices); }

unsigned int AcDbPolyline::numVerts() const {
  assertReadEnabled();
  return static_cast<unsigned int>(mVertices.size());
}

// A negative width means the constant width, and an index equal to numVerts appends. mWidths runs
// parallel to mVertices but is filled only once some vertex differs from the constant; while it is
// empty, every vertex uses mConstantWidth.
Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth) {
  if (index > mVertices.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  const Widths widths{startWidth < 0.0 ? mConstantWidth : startWidth, endWidth < 0.0 ? mConstantWidth : endWidth};
  if (!mWidths.empty() || !isConstantWidth(widths.start, widths.end)) {
    // keepOwnWidths fills one entry per existing vertex before the inserts, so after both inserts
    // the two vectors have the same length.
    keepOwnWidths();
    mWidths.insert(mWidths.begin() + index, widths);
  }
  mVertices.insert(mVertices.begin() + index, Vertex{point, bulge});
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  if (index >= mVertices.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  mVertices.erase(mVertices.begin() + index);
  // mWidths is either empty or as long as mVertices, so erasing at the same index keeps them in
  // step.
  if (!mWidths.empty()) mWidths.erase(mWidths.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const {
  if (index >= mVertices.size()) return Acad::eInvalidIndex;
  assertReadEnabled();
  point = mVertices[index].point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const {
  AcGePoint2d planar;
  const Acad::ErrorStatus status = getPointAt(index, planar);
  // The 3D point lies at mElevation in the plane of the normal and is turned into world
  // coordinates.
  if (status == Acad::eOk) point = planeToWorld(mNormal, AcGePoint3d(planar.x, planar.y, mElevation));
  return status;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point) {
  if (index >= mVertices.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  mVertices[index].point = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (index >= mVertices.size()) return Acad::eInvalidIndex;
  assertReadEnabled();
  bulge = mVertices[index].bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (index >= mVertices.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  mVertices[index].bulge = bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  if (index >= mVertices.size()) return Acad::eInvalidIndex;
  assertReadEnabled();
  // With no per-vertex widths, each vertex reports the constant width at both ends.
  const Widths widths = mWidths.empty() ? Widths{mConstantWidth, mConstantWidth} : mWidths[index];
  startWidth = widths.start;
  endWidth = widths.end;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  if (index >= mVertices.size()) return Acad::eInvalidIndex;
  if (startWidth < 0.0 || endWidth < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  // A pair equal to the constant width is not stored while mWidths is empty, because it already
  // reads back that way.
  if (!isConstantWidth(startWidth, endWidth)) keepOwnWidths();
  if (!mWidths.empty()) mWidths[index] = Widths{startWidth, endWidth};
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  assertReadEnabled();
  // Fails with eInvalidInput, leaving width unchanged, when any vertex has its own width unlike
  // the constant one.
  for (const Widths& widths : mWidths) {
    if (!isConstantWidth(widths.start, widths.end)) return Acad::eInvalidInput;
  }
  width = mConstantWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  if (width < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  mConstantWidth = width;
  // Every vertex's own widths are dropped, so all vertices take the new constant width.
  mWidths = {};
  // A width unequal to itself (NaN) is not constant: each vertex keeps it as its own.
  if (!isConstantWidth(width, width)) keepOwnWidths();
  return Acad::eOk;
}

bool AcDbPolyline::isClosed() const {
  assertReadEnabled();
  return mClosed;
}

Acad::ErrorStatus AcDbPolyline::setClosed(bool closed) {
  assertWriteEnabled();
  mClosed = closed;
  return Acad::eOk;
}

double AcDbPolyline::elevation() const {
  assertReadEnabled();
  return mElevation;
}

Acad::ErrorStatus AcDbPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  mElevation = elevation;
  return Acad::eOk;
}

AcGeVector3d AcDbPolyline::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

double AcDbPolyline::thickness() const {
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

bool AcDbPolyline::hasPlinegen() const {
  assertReadEnabled();
  return mPlinegen;
}

Acad::ErrorStatus AcDbPolyline::setPlinegen(bool plinegen) {
  assertWriteEnabled();
  mPlinegen = plinegen;
  return Acad::eOk;
}

bool AcDbPolyline::isOnlyLines() const {
  assertReadEnabled();
  // Only the bulges that start a segment count, so on an open polyline the last vertex's bulge is
  // ignored.
  for (unsigned int i = 0; i < numSegments(); ++i) {
    if (mVertices[i].bulge != 0.0) return false;
  }
  return true;
}

// Two or more vertices give count - 1 segments when open, or count when closed, the extra one
// running back to vertex 0.
unsigned int AcDbPolyline::numSegments() const {
  const auto count = static_cast<unsigned int>(mVertices.size());
  if (count < 2) return 0;
  return mClosed ? count : count - 1;
}

// The comparison is exact, so a NaN constant width never matches, not even itself.
bool AcDbPolyline::isConstantWidth(double startWidth, double endWidth) const {
  return startWidth == mConstantWidth && endWidth == mConstantWidth;
}

void AcDbPolyline::keepOwnWidths() {
  if (mWidths.empty()) mWidths.assign(mVertices.size(), Widths{mConstantWidth, mConstantWidth});
}

// Wraps from the last vertex to vertex 0, which gives the closing segment of a closed polyline.
const AcDbPolyline::Vertex& AcDbPolyline::segmentEnd(unsigned int index) const {
  return mVertices[index + 1 == mVertices.size() ? 0 : index + 1];
}

// Indexes past the last segment report kPoint, including every index when there is only one
// vertex. A segment whose ends coincide is kCoincident whatever its bulge.
AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
  assertReadEnabled();
  if (mVertices.empty()) return kEmpty;
  if (index >= numSegments()) return kPoint;
  if (mVertices[index].point.isEqualTo(segmentEnd(index).point)) return kCoincident;
  return mVertices[index].bulge != 0.0 ? kArc : kLine;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& segment) const {
  if (index >= numSegments()) return Acad::eInvalidIndex;
  // A kCoincident segment is returned as a zero-length line.
  if (segType(index) == kArc) return Acad::eNotApplicable;
  segment.set(mVertices[index].point, segmentEnd(index).point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const {
  if (index >= numSegments()) return Acad::eInvalidIndex;
  if (segType(index) != kArc) return Acad::eNotApplicable;
  return arcOfBulge(mVertices[index].point, segmentEnd(index).point, mVertices[index].bulge, arc)
             ? Acad::eOk
             : Acad::eNotApplicable;
}

// The arc length is the radius, chord over 2 sin(half angle), times the angle. A bulge of 1 is a
// half circle with angle pi, so a chord of 2 gives 2 * pi / (2 * 1) = pi.
double AcDbPolyline::segmentLength(unsigned int index) const {
  const Vertex& start = mVertices[index];
  const double chord = start.point.distanceTo(segmentEnd(index).point);
  if (start.bulge == 0.0 || chord == 0.0) return chord;
  const double angle = std::fabs(includedAngle(start.bulge));
  return chord * angle / (2.0 * std::sin(angle / 2.0));
}

// When arcOfBulge gives an arc, the fraction runs evenly over its angle; otherwise it runs along
// the chord.
AcGePoint2d AcDbPolyline::pointOnSegment(unsigned int index, double fraction) const {
  const Vertex& start = mVertices[index];
  const AcGePoint2d& end = segmentEnd(index).point;
  AcGeCircArc2d arc;
  if (arcOfBulge(start.point, end, start.bulge, arc)) {
    return arc.pointAt(arc.startAng() + fraction * (arc.endAng() - arc.startAng()));
  }
  return start.point + (end - start.point) * fraction;
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const {
  assertReadEnabled();
  if (mVertices.empty()) return Acad::eDegenerateGeometry;
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const {
  assertReadEnabled();
  if (mVertices.empty()) return Acad::eDegenerateGeometry;
  // The parameter counts segments: each whole number is a vertex and the fraction is the way along
  // the next segment.
  param = numSegments();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& point) const {
  if (mVertices.empty()) return Acad::eDegenerateGeometry;
  return getPointAt(0u, point);
}

Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& point) const {
  if (mVertices.empty()) return Acad::eDegenerateGeometry;
  // A closed polyline ends where it starts.
  return getPointAt(mClosed ? 0u : static_cast<unsigned int>(mVertices.size() - 1), point);
}

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  if (mVertices.empty() || param < 0.0 || param > numSegments()) return Acad::eInvalidInput;
  // Truncation picks the segment. A parameter equal to numSegments lies past them all and takes
  // the end of the last segment, which is vertex 0 when closed. With one vertex, only parameter 0
  // is allowed, and it gives that vertex.
  const auto index = static_cast<unsigned int>(param);
  AcGePoint2d planar = mVertices[0].point;
  if (index < numSegments()) {
    planar = pointOnSegment(index, param - index);
  } else if (numSegments() > 0) {
    planar = segmentEnd(numSegments() - 1).point;
  }
  point = planeToWorld(mNormal, AcGePoint3d(planar.x, planar.y, mElevation));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  if (mVertices.empty() || param < 0.0 || param > numSegments()) return Acad::eInvalidInput;
  dist = 0.0;
  const auto whole = static_cast<unsigned int>(param);
  // Adds the whole segments, then the fraction of the next one's length; with lengths 3 and 4,
  // parameter 1.5 gives 3 + 0.5 * 4 = 5. On an arc this matches pointOnSegment, since arc length
  // grows evenly with angle.
  for (unsigned int i = 0; i < whole && i < numSegments(); ++i) dist += segmentLength(i);
  if (whole < numSegments()) dist += (param - whole) * segmentLength(whole);
  return Acad::eOk;
}

double AcDbPolyline::length() const {
  assertReadEnabled();
  double total = 0.0;
  for (unsigned int i = 0; i < numSegments(); ++i) total += segmentLength(i);
  return total;
}

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const {
  assertReadEnabled();
  double twice = 0.0;
  // This is a shoelace sum over the vertex points, with the index wrapping to 0 after the last.
  for (std::size_t i = 0; i < mVertices.size(); ++i) {
    const AcGePoint2d& a = mVertices[i].point;
    const AcGePoint2d& b = mVertices[(i + 1) % mVertices.size()].point;
    twice += a.x * b.y - b.x * a.y;
  }
  double signedArea = twice / 2.0;
  // Each arc adds (or takes away) the circular segment between its chord and itself.
  for (unsigned int i = 0; i < mVertices.size() && mVertices.size() > 1; ++i) {
    // The last vertex of an open polyline starts no segment, so its bulge is skipped.
    if (!mClosed && i + 1 == mVertices.size()) break;
    const double bulge = mVertices[i].bulge;
    const double chord = mVertices[i].point.distanceTo(segmentEnd(i).point);
    if (bulge == 0.0 || chord == 0.0) continue;
    const double angle = includedAngle(bulge);
    // The added area r squared times (angle minus sin angle) over 2 takes the sign of the bulge. A
    // bulge of 1 on a chord of 2 gives r = 1 and adds pi / 2, a half disc.
    const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
    signedArea += (angle - std::sin(angle)) * radius * radius / 2.0;
  }
  // The absolute value makes the result independent of the direction the vertices run.
  area = std::fabs(signedArea);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  if (mVertices.empty()) return Acad::eInvalidExtents;
  const AcGeMatrix3d toWorld = transform * planeMatrix(mNormal);
  // The outline is added at mElevation and again at mElevation plus the thickness; the break below
  // ends the loop after the first pass when there is no thickness.
  for (const double elevation : {mElevation, mElevation + mThickness}) {
    // The first vertex is added on its own, so a polyline with no segments still has extents.
    extents.addPoint(toWorld * AcGePoint3d(mVertices[0].point.x, mVertices[0].point.y, elevation));
    for (unsigned int i = 0; i < numSegments(); ++i) {
      addBulgeSegmentExtents(extents, toWorld, mVertices[i].point, segmentEnd(i).point, mVertices[i].bulge, elevation);
    }
    if (mThickness == 0.0) break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& transform) {
  // A matrix that keepsShapes refuses returns eNotApplicable before anything changes.
  if (!keepsShapes(transform)) return Acad::eNotApplicable;
  assertWriteEnabled();
  const AcGeVector3d normal = transformedNormal(transform, mNormal);
  const double scale = transform.scale();
  for (Vertex& vertex : mVertices) {
    // Each vertex goes from the old plane to the world, through the matrix, and into the plane of
    // the new normal. Its z there is dropped, because the elevation is set once below.
    const AcGePoint3d world =
        transform * planeToWorld(mNormal, AcGePoint3d(vertex.point.x, vertex.point.y, mElevation));
    const AcGePoint3d moved = worldToPlane(normal, world);
    vertex.point.set(moved.x, moved.y);
  }
  // All widths, the constant width too, grow by the matrix scale. The thickness is multiplied by
  // the old normal's image measured along the new normal.
  for (Widths& widths : mWidths) {
    widths.start *= scale;
    widths.end *= scale;
  }
  // The new elevation is the plane z of the old plane's point (0, 0, mElevation) after the move.
  mElevation = worldToPlane(normal, transform * planeToWorld(mNormal, AcGePoint3d(0, 0, mElevation))).z;
  mThickness *= (transform * mNormal).dotProduct(normal);
  mConstantWidth *= scale;
  mNormal = normal;
  return Acad::eOk;
}
