// Walks the vertices of an open curve entity, whatever its kind: lines, arcs, circles,
// light-weight polylines and 2D and 3D polylines. Each vertex comes with the bulge of the segment
// that starts there (0 for a straight one, else the tangent of a quarter of its included angle,
// positive counter-clockwise). A closed curve never ends: the walk goes round again, and the wrap
// flag is set each time the first vertex comes back; callers stop there.
//
// The caller opens the entity, keeps it open for the whole walk and closes it afterwards.
#pragma once

#include <memory>

#include "acadstrc.h"
#include "dbmain.h"
#include "gepnt3d.h"

class DvCurveIterator {
 public:
  DvCurveIterator();
  ~DvCurveIterator();
  DvCurveIterator(const DvCurveIterator&) = delete;
  DvCurveIterator& operator=(const DvCurveIterator&) = delete;

  // Prepares the walk of the entity (opened for read is enough). False, the entity released and
  // the status eIllegalEntityType, for a kind that is not handled.
  bool start(AcDbEntity* entity);
  // Moves to the next vertex: point and bulge. `wrapped` is set when the vertex is the first one
  // again after the last of a closed curve. False at the end of an open curve (status
  // eEndOfObject) or when a step failed (status of that step; a vertex that cannot be read is
  // reported on the command line); again false on every later call.
  bool next(bool& wrapped);
  // Forgets the entity (without closing it) and its vertex iterator.
  void release();

  // eOk while all is well; else why the walk ended or was refused.
  Acad::ErrorStatus status = Acad::eOk;
  // The current vertex, world coordinates, and the bulge of the segment that starts there.
  AcGePoint3d point;
  double bulge = 0.0;

 private:
  enum class Kind { None, Line, Arc, Circle, LightweightPolyline, Polyline2d, Polyline3d };

  bool nextOfTwo(bool& wrapped);
  bool nextLightweightVertex(bool& wrapped);
  template <class Polyline, class Vertex>
  bool nextPolylineVertex(bool& wrapped, const wchar_t* failure);

  AcDbEntity* m_entity = nullptr;
  Kind m_kind = Kind::None;
  std::unique_ptr<AcDbObjectIterator> m_vertices;  // 2D and 3D polylines only
  unsigned int m_index = 0;                        // the next vertex of a line, arc, circle or light-weight polyline
};
