/*
 * Turns a hatch's loops into closed rings of 2D points in one shared array, then orients and
 * measures them. build accepts a loop read as typed edges only when all its edges are straight
 * lines, or read as a polyline only when no vertex has a bulge. appendRing stores each loop's
 * points, with ringStarts marking each ring's first point. orient sets the turn of each ring from
 * its nesting depth, and area relies on that turn to subtract holes.
 */
#include "HatchPolygon.h"

#include <tchar.h>

#include <utility>
#include <vector>

#include "DvCommandLine.h"
#include "RingNesting.h"
#include "acutads.h"
#include "dbhatch.h"
#include "gedblar.h"
#include "geintarr.h"
#include "gelnsg2d.h"
#include "gevptar.h"

namespace {

// The reason a person reads, and the command-line line, for an edge the polygon cannot take.
// The result of the build for it.
int refuseEdge(int edgeIndex, int edgeType, CString& errorText) {
  switch (edgeType) {
    case AcDbHatch::kCirArc:
      errorText = _T("arco (non supportato)");
      acutPrintf(_T("Edge %4d: Circular Arc (unsupported)\n"), edgeIndex);
      return HatchPolygon::kCurvedEdge;
    case AcDbHatch::kEllArc:
      errorText = _T("arco ellittico (non supportato)");
      acutPrintf(_T("Edge %4d: Elliptic Arc (unsupported)\n"), edgeIndex);
      return HatchPolygon::kCurvedEdge;
    case AcDbHatch::kSpline:
      errorText = _T("spline (non supportato)");
      acutPrintf(_T("Edge %4d: Spline (unsupported)\n"), edgeIndex);
      return HatchPolygon::kCurvedEdge;
    default:
      errorText = _T("tipo di segmento sconosciuto");
      acutPrintf(_T("Edge %4d: unknown edge type %d\n"), edgeIndex, edgeType);
      return HatchPolygon::kUnknownEdge;
  }
}

}  // namespace

void HatchPolygon::clear() {
  points.setLogicalLength(0);
  ringStarts.setLogicalLength(0);
}

int HatchPolygon::ringLast(int ring) const {
  // With ringStarts {0, 5} and 9 points, ring 0 ends at 4, just before ring 1 starts, and the last
  // ring, 1, ends at the array's last point, 8.
  return ring + 1 < ringStarts.length() ? ringStarts[ring + 1] - 1 : points.length() - 1;
}

void HatchPolygon::appendRing(const AcGePoint2dArray& ring) {
  // An empty ring records no start, so no ring has zero points.
  if (ring.isEmpty()) return;
  ringStarts.append(points.length());
  points.append(ring);
  // Host polyline loops do not repeat their first vertex: the closing side is part of the ring.
  if (!ring.last().isEqualTo(ring.first())) points.append(ring.first());
}

int HatchPolygon::build(const AcDbHatch* hatch, CString& errorText) {
  // Stays kNoLoops only for a hatch without loops; a loop whose ring comes out empty still counts
  // as built.
  int result = kNoLoops;
  const int loopCount = hatch->numLoops();
  for (int loop = 0; loop < loopCount; ++loop) {
    Adesk::Int32 loopType = 0;
    AcGeVoidPointerArray edges;
    AcGeIntArray edgeTypes;
    AcGePoint2dArray ring(0, 8);
    if (hatch->getLoopAt(loop, loopType, edges, edgeTypes) == Acad::eOk) {
      // All types are checked before any point is taken, so a refused loop appends nothing and the
      // static_cast below only ever sees lines.
      for (int edge = 0; edge < edgeTypes.length(); ++edge) {
        if (edgeTypes[edge] != AcDbHatch::kLine) return refuseEdge(edge, edgeTypes[edge], errorText);
      }
      for (int edge = 0; edge < edges.length(); ++edge) {
        const auto* segment = static_cast<const AcGeLineSeg2d*>(edges[edge]);
        // Chained sides give their first start and then every end: four sides make five points,
        // the last equal to the first.
        if (edge == 0) ring.append(segment->startPoint());
        ring.append(segment->endPoint());
      }
    } else {
      AcGeDoubleArray bulges;
      const Acad::ErrorStatus status = hatch->getLoopAt(loop, loopType, ring, bulges);
      if (status != Acad::eOk) {
        DvPrintErrorEs(status, _T("pHatch->getLoopAt() failed"));
        return status;
      }
      for (int vertex = 0; vertex < bulges.length(); ++vertex) {
        if (bulges[vertex] != 0.0) {
          errorText = _T("segmento curvo (non supportato)");
          acutPrintf(_T("Vertex %4d: bulge=%.3f (unsupported)\n"), vertex, bulges[vertex]);
          return kCurvedSegment;
        }
      }
    }
    appendRing(ring);
    result = kBuilt;
  }
  return result;
}

void HatchPolygon::orient() {
  std::vector<RingSpan> rings;
  rings.reserve(static_cast<std::size_t>(ringCount()));
  for (int ring = 0; ring < ringCount(); ++ring) rings.push_back({ringStarts[ring], ringLast(ring)});
  const std::vector<int> depths = ringNestingDepths(points, rings);
  for (std::size_t ring = 0; ring < rings.size(); ++ring) {
    const double signedArea = RingSignedArea(points, rings[ring].first, rings[ring].last);
    // A ring with zero signed area is reversed in neither case.
    const bool hole = depths[ring] % 2 != 0;
    // Counter-clockwise has a positive signed area.
    if (hole ? signedArea < 0.0 : signedArea > 0.0) reverseRing(points, rings[ring].first, rings[ring].last);
  }
}

double HatchPolygon::area() const {
  double sum = 0.0;
  // Negating turns clockwise outer rings positive and counter-clockwise holes negative: a 10 by 10
  // outer ring (signed -100) around a 2 by 2 hole (+4) gives 96.
  for (int ring = 0; ring < ringCount(); ++ring) sum -= RingSignedArea(points, ringStarts[ring], ringLast(ring));
  return sum;
}

double HatchPolygon::perimeter() const {
  double sum = 0.0;
  for (int ring = 0; ring < ringCount(); ++ring) {
    // Stopping one point short of ringLast still counts the closing side, as the last point
    // repeats the first.
    for (int at = ringStarts[ring]; at < ringLast(ring); ++at) sum += points[at].distanceTo(points[at + 1]);
  }
  return sum;
}

double RingSignedArea(const AcGePoint2dArray& points, int first, int last) {
  double sum = 0.0;
  for (int at = first; at < last; ++at) {
    // For the unit square (0,0),(1,0),(1,1),(0,1),(0,0) only the side from (1,0) to (1,1) adds:
    // (1+1)*(1-0)/2 = 1.
    sum += (points[at + 1].x + points[at].x) * (points[at + 1].y - points[at].y) / 2.0;
  }
  return sum;
}

void reverseRing(AcGePoint2dArray& points, int first, int last) {
  for (; first < last; ++first, --last) std::swap(points[first], points[last]);
}
