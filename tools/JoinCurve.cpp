/*
 * Turns a line, arc or polyline into a record that can take other curves into itself. fill opens
 * the entity for read, refuses closed curves, stores its world end points and sorts it by arcs and
 * 3D. join sends a 3D record to join3D and any other record to join2D. Each path reads the other
 * curve's vertices, upgrades this curve to write, and turns a line or arc into a polyline where
 * needed. Between calls the record holds the curve open: settle returns it to read, and lose
 * erases a curve that has been merged.
 */
#include "JoinCurve.h"

#include <tchar.h>

#include <algorithm>
#include <cmath>

#include "DvCommandLine.h"
#include "DvCurvePoints.h"
#include "JoinConversions.h"
#include "acutads.h"
#include "dbents.h"
#include "dbpl.h"
#include "gegbl.h"

namespace {

// Two unit normals closer than this in direction are one plane's.
constexpr double kParallel = 1.0e-9;
// Distance from a plane that still counts as in it, relative to the size of the coordinates.
constexpr double kRelativePlaneTolerance = 1.0e-9;

// How two plane normals relate: Same or Opposite only when parallel within kParallel, else Across.
enum class Facing { Same, Opposite, Across };

Facing facingOf(const AcGeVector3d& normal, const AcGeVector3d& other) {
  // Cosine of the angle between the unit normals: (0,0,1) against (0,0,-1) gives -1, so Opposite;
  // a 60° tilt gives 0.5, so Across.
  const double cosine = normal.normal().dotProduct(other.normal());
  if (cosine > 1.0 - kParallel) return Facing::Same;
  if (cosine < -1.0 + kParallel) return Facing::Opposite;
  return Facing::Across;
}

// The normal of a curve that lies in a plane, and the elevation of that plane.
bool planeOf(const AcDbCurve* curve, AcGeVector3d& normal, double& elevation) {
  // Only these four kinds have a known plane; a 3D polyline, for one, has none, and the join is
  // refused.
  if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
    normal = polyline->normal();
    elevation = polyline->elevation();
  } else if (const AcDb2dPolyline* polyline2d = AcDb2dPolyline::cast(curve)) {
    normal = polyline2d->normal();
    elevation = polyline2d->elevation();
  } else if (const AcDbLine* line = AcDbLine::cast(curve)) {
    normal = line->normal();
    // A line's plane passes through its start point: the elevation is that point's z in the ECS of
    // the line's normal.
    elevation = wcsToEcs(line->startPoint(), normal).z;
  } else if (const AcDbArc* arc = AcDbArc::cast(curve)) {
    normal = arc->normal();
    elevation = wcsToEcs(arc->center(), normal).z;
  } else {
    return false;
  }
  return true;
}

bool isInPlane(const AcGePoint3d& point, const AcGeVector3d& normal, double elevation) {
  // The tolerance grows with the distance from the origin: at 1e6 units the relative part is about
  // 1e-3, and the larger of the two values is used.
  const double tolerance =
      std::max(AcGeContext::gTol.equalPoint(), kRelativePlaneTolerance * (1.0 + point.asVector().length()));
  return std::fabs(wcsToEcs(point, normal).z - elevation) <= tolerance;
}

// Brings the other curve's bulges to the normal of this curve's plane (negated for a plane seen
// from the other side); false when the other curve does not lie in that plane.
bool fitToPlane(const AcDbCurve* target, const AcDbCurve* other, const AcGePoint3dArray& points,
                AcGeDoubleArray& bulges) {
  AcGeVector3d normal, otherNormal;
  double elevation = 0.0, otherElevation = 0.0;
  if (!planeOf(target, normal, elevation)) return false;
  // Straight vertices need no normal from the other curve, only points in the plane; bulges have a
  // sign that depends on the normal, so then the other curve must have a plane.
  const bool curved = std::any_of(bulges.begin(), bulges.end(), [](double bulge) { return bulge != 0.0; });
  if (curved) {
    if (!planeOf(other, otherNormal, otherElevation)) return false;
    const Facing facing = facingOf(normal, otherNormal);
    if (facing == Facing::Across) return false;
    // A bulge's sign is read against the normal: an arc that turns anticlockwise seen from one
    // side turns clockwise seen from the other.
    if (facing == Facing::Opposite) {
      for (double& bulge : bulges) bulge = -bulge;
    }
  }
  // Every vertex must lie in the target plane, even when the normals match, because a parallel
  // plane at another elevation is a different plane.
  return std::all_of(points.begin(), points.end(),
                     [&](const AcGePoint3d& point) { return isInPlane(point, normal, elevation); });
}

void reverseVertices(AcGePoint3dArray& points, AcGeDoubleArray& bulges) {
  std::reverse(points.begin(), points.end());
  // bulges[k] belongs to the segment from vertex k to k+1. P0,P1,P2 with b0,b1,b2 become P2,P1,P0
  // with -b1,-b0,b2, and the last bulge stays, since it starts no segment of an open curve. One
  // vertex or none leaves the bulges as they are.
  const int segments = bulges.length() - 1;
  if (segments <= 0) return;
  std::reverse(bulges.begin(), bulges.begin() + segments);
  for (int k = 0; k < segments; ++k) bulges[k] = -bulges[k];
}

// The other curve's vertices into the light-weight polyline, before its start or after its end.
Acad::ErrorStatus addLwVertices(AcDbPolyline* polyline, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                bool atStart) {
  const AcGeVector3d normal = polyline->normal();
  const int count = points.length();
  Acad::ErrorStatus es = Acad::eOk;
  if (atStart) {
    // The other curve's last vertex is not added, because it coincides with this curve's start.
    // With Q0,Q1,Q2, Q0 goes in at 0 and Q1 at 1, and Q1's bulge b1 now bends the segment Q1 to
    // the old first vertex.
    for (int k = 0; k + 1 < count && es == Acad::eOk; ++k) {
      es = polyline->addVertexAt(static_cast<unsigned int>(k), planar(points[k], normal), bulges[k]);
    }
    return es;
  }
  // The other curve's first vertex coincides with this curve's last, so its bulge goes on that
  // existing vertex, bending the first new segment.
  if (polyline->numVerts() > 0 && count > 0) es = polyline->setBulgeAt(polyline->numVerts() - 1, bulges[0]);
  // Stops at the first failing status and returns it.
  for (int k = 1; k < count && es == Acad::eOk; ++k) {
    es = polyline->addVertexAt(polyline->numVerts(), planar(points[k], normal), bulges[k]);
  }
  return es;
}

// A polyline whose first and last vertices meet is closed, its last vertex dropped.
void closeWhenEndsMeet(AcDbPolyline* polyline) {
  const unsigned int count = polyline->numVerts();
  if (count < 2) return;
  AcGePoint2d first, last;
  polyline->getPointAt(0, first);
  polyline->getPointAt(count - 1, last);
  // The 2D points are compared with the global tolerance of point equality.
  if (!first.isEqualTo(last)) return;
  polyline->removeVertexAt(count - 1);
  polyline->setClosed(true);
}

}  // namespace

JoinCurve::~JoinCurve() { release(); }

void JoinCurve::release() {
  if (curve != nullptr) curve->close();
  curve = nullptr;
  m_lastVertex.setNull();
}

Acad::ErrorStatus JoinCurve::fill(const ads_name entity) {
  // A record that is filled again first closes the curve it held.
  release();
  AcDbObjectId id;
  Acad::ErrorStatus es = acdbGetObjectId(id, entity);
  AcDbCurve* opened = nullptr;
  if (es == Acad::eOk) es = acdbOpenObject(opened, id, AcDb::kForRead);
  if (es != Acad::eOk) {
    DvPrintErrorEs(es, _T("JoinCurve::fill -- acdbOpenObject() failed"));
    return es;
  }
  // A closed curve cannot take others at its ends, so it is closed again and the record stays
  // empty.
  if (opened->isClosed()) {
    opened->close();
    return Acad::eNotApplicable;
  }
  es = DvCurveEndPoints(opened, start, end);
  if (es != Acad::eOk) {
    DvPrintErrorEs(es, _T("JoinCurve::fill -- DvCurveEndPoints() failed"));
    opened->close();
    return es;
  }
  // join reads these flags to decide which curves may be joined.
  if (AcDbArc::cast(opened) != nullptr) {
    hasArcs = true;
    is3d = false;
  } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(opened)) {
    hasArcs = !polyline->isOnlyLines();
    is3d = false;
  } else if (AcDb2dPolyline::cast(opened) != nullptr) {
    hasArcs = false;
    is3d = false;
  } else if (AcDb3dPolyline::cast(opened) != nullptr) {
    hasArcs = false;
    is3d = true;
  } else if (AcDbLine::cast(opened) != nullptr) {
    hasArcs = false;
    // An exact z comparison: a line from (0,0,0) to (1,0,1e-12) counts as 3D.
    is3d = end.z != start.z;
  } else {
    // An unsupported kind is closed again, with its class name printed, and the record stays
    // empty.
    acutPrintf(_T("*** entità %s non supportata\n"), opened->isA()->name());
    opened->close();
    return Acad::eIllegalEntityType;
  }
  // The record now owns the open object until release or lose.
  curve = opened;
  return Acad::eOk;
}

Acad::ErrorStatus JoinCurve::join(JoinCurve& other, bool atStart, bool reverse) {
  // A 3D target takes only others without arcs; a 2D target refuses every 3D other.
  if (is3d) {
    if (other.hasArcs) {
      acutPrintf(_T("Impossibile unire curva con archi a curva 3D.\n"));
      return Acad::eNotApplicable;
    }
    return join3D(other, atStart, reverse);
  }
  if (other.is3d) {
    acutPrintf(_T("Impossibile unire curva 3D a curva 2D.\n"));
    return Acad::eNotApplicable;
  }
  return join2D(other, atStart, reverse);
}

// Only the first join of a turn upgrades; later joins find the curve already open for write.
Acad::ErrorStatus JoinCurve::makeWritable() { return curve->isWriteEnabled() ? Acad::eOk : curve->upgradeOpen(); }

void JoinCurve::replaceCurve(AcDbCurve* successor) {
  delete curve;
  curve = successor;
}

void JoinCurve::settle() {
  if (curve != nullptr && curve->isWriteEnabled()) curve->downgradeOpen();
  // A new turn of joins must not reuse the last vertex of the previous one.
  m_lastVertex.setNull();
}

Acad::ErrorStatus JoinCurve::join2D(JoinCurve& other, bool atStart, bool reverse) {
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  Acad::ErrorStatus es = DvCurveToVertices(other.curve, points, bulges);
  // The other curve is read, reversed and checked against the plane before the upgrade, so a
  // refusal leaves this curve open for read.
  if (es != Acad::eOk) {
    acutPrintf(_T("Impossibile estrarre i vertici della seconda entità (es=%s)\n"), acadErrorStatusText(es));
    return es;
  }
  if (reverse) reverseVertices(points, bulges);
  if (!fitToPlane(curve, other.curve, points, bulges)) {
    acutPrintf(_T("Impossibile unire curve su piani diversi.\n"));
    return Acad::eNotApplicable;
  }
  es = makeWritable();
  if (es != Acad::eOk) {
    DvPrintErrorEs(es, _T("upgradeOpen() failed"));
    return es;
  }

  // A 2D polyline keeps its kind, and m_lastVertex follows its end across consecutive joins.
  if (AcDb2dPolyline* polyline2d = AcDb2dPolyline::cast(curve)) {
    return add2dPolyVertices(polyline2d, points, bulges, atStart, m_lastVertex);
  }
  AcDbPolyline* polyline = AcDbPolyline::cast(curve);
  if (polyline == nullptr) {
    const unsigned int reserve = static_cast<unsigned int>(points.length()) + 1;
    if (AcDbLine* line = AcDbLine::cast(curve)) {
      es = lineToLwPoly(line, polyline, reserve);
    } else if (AcDbArc* arc = AcDbArc::cast(curve)) {
      es = arcToLwPoly(arc, polyline, reserve);
    } else {
      return Acad::eNotApplicable;
    }
    // A successful conversion reports eObjectToBeDeleted, not eOk; any other status, eOk included,
    // is printed and returned.
    if (es != Acad::eObjectToBeDeleted) {
      DvPrintErrorEs(es, _T("Impossibile convertire in polilinea"));
      return es;
    }
    replaceCurve(polyline);
  }
  es = addLwVertices(polyline, points, bulges, atStart);
  // A join that brings the polyline back to its own start closes it.
  if (es == Acad::eOk) closeWhenEndsMeet(polyline);
  return es;
}

Acad::ErrorStatus JoinCurve::join3D(JoinCurve& other, bool atStart, bool reverse) {
  AcGePoint3dArray points;
  Acad::ErrorStatus es = DvCurveToPoints(other.curve, points);
  // eInvalidInput from the point extraction means the other curve has arcs, which a 3D polyline
  // cannot hold.
  if (es == Acad::eInvalidInput) {
    DvPrintError(_T("Impossibile unire curva con archi a curva 3D"));
    return Acad::eNotApplicable;
  }
  if (es != Acad::eOk) {
    DvPrintErrorEs(es, _T("Impossibile estrarre i vertici della seconda entità"));
    return es;
  }
  es = makeWritable();
  if (es != Acad::eOk) {
    DvPrintErrorEs(es, _T("JoinCurve::join3D -- upgradeOpen() failed"));
    return es;
  }
  AcDb3dPolyline* polyline = AcDb3dPolyline::cast(curve);
  if (polyline == nullptr) {
    if (AcDbLine* line = AcDbLine::cast(curve)) {
      es = lineTo3dPoly(line, polyline);
    } else if (AcDbPolyline* lightweight = AcDbPolyline::cast(curve)) {
      es = lwPolyTo3dPoly(lightweight, polyline);
    } else {
      return Acad::eNotApplicable;
    }
    if (es != Acad::eObjectToBeDeleted) {
      DvPrintErrorEs(es, _T("Impossibile convertire in polilinea 3D"));
      return es;
    }
    replaceCurve(polyline);
  }
  // 3D vertices carry no bulges, so reversing them only reverses their order.
  if (reverse) std::reverse(points.begin(), points.end());
  return add3dPolyVertices(polyline, points, atStart);
}

Acad::ErrorStatus JoinCurve::lose() {
  // The status returned is upgradeOpen's, not erase's.
  const Acad::ErrorStatus es = curve->upgradeOpen();
  if (es != Acad::eOk) {
    DvPrintErrorEs(es, _T("JoinCurve::lose -- upgradeOpen() failed"));
  } else {
    curve->erase();
  }
  release();
  return es;
}
