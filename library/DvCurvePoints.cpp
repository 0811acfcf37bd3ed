#include "DvCurvePoints.h"

#include <memory>

#include "DvCurveIterator.h"
#include "acedads.h"
#include "dbents.h"
#include "dbobjptr.h"

namespace {

// Gives every vertex up to, not including, the wrap-round one to `take`, which may stop the walk
// with a status; eOk when the walk came to the curve's end or back to its start, else the status
// of the step that failed.
template <class Take>
Acad::ErrorStatus walkVertices(AcDbEntity* entity, Take take) {
  DvCurveIterator iterator;
  if (!iterator.start(entity)) {
    acedPrompt(L"*** couldn't start iterator\n");
    return iterator.status;
  }
  bool wrapped = false;
  while (iterator.next(wrapped) && !wrapped) {
    const Acad::ErrorStatus taken = take(iterator.point, iterator.bulge);
    if (taken != Acad::eOk) return taken;
  }
  return iterator.status == Acad::eEndOfObject ? Acad::eOk : iterator.status;
}

}  // namespace

Acad::ErrorStatus DvCurveToPoints(AcDbEntity* entity, AcGePoint3dArray& points) {
  points.setLogicalLength(0);
  return walkVertices(entity, [&points](const AcGePoint3d& point, double bulge) {
    if (bulge != 0.0) return Acad::eInvalidInput;
    points.append(point);
    return Acad::eOk;
  });
}

Acad::ErrorStatus DvCurveToVertices(AcDbEntity* entity, AcGePoint3dArray& points, AcGeDoubleArray& bulges) {
  points.setLogicalLength(0);
  bulges.setLogicalLength(0);
  return walkVertices(entity, [&points, &bulges](const AcGePoint3d& point, double bulge) {
    points.append(point);
    bulges.append(bulge);
    return Acad::eOk;
  });
}

Acad::ErrorStatus DvCurveEndPoints(const AcDbCurve* curve, AcGePoint3d& start, AcGePoint3d& end) {
  Acad::ErrorStatus status = curve->getStartPoint(start);
  if (status == Acad::eOk) status = curve->getEndPoint(end);
  if (status == Acad::eOk) return status;
  const AcDb3dPolyline* polyline = AcDb3dPolyline::cast(curve);
  if (polyline == nullptr) {
    acedPrompt(L"*** Unhandled entity!\n");
    return status;
  }
  const std::unique_ptr<AcDbObjectIterator> vertices(polyline->vertexIterator());
  bool first = true;
  for (; !vertices->done(); vertices->step()) {
    AcDbObjectPointer<AcDb3dPolylineVertex> vertex(vertices->objectId(), AcDb::kForRead);
    status = vertex.openStatus();
    if (status != Acad::eOk) continue;
    end = vertex->position();
    if (first) {
      start = end;
      first = false;
      if (polyline->isClosed()) break;
    }
  }
  return status;
}
