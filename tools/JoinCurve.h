// One curve of the polyline join: the curve held open for read (for write while it takes other
// curves in), its current end points in world coordinates and how it may join.
#pragma once

#include "acadstrc.h"
#include "adsdef.h"
#include "dbcurve.h"
#include "dbid.h"
#include "gepnt3d.h"

class JoinCurve {
 public:
  JoinCurve() = default;
  // Closes a curve still held.
  ~JoinCurve();
  JoinCurve(const JoinCurve&) = delete;
  JoinCurve& operator=(const JoinCurve&) = delete;

  // Takes the entity in: eNotApplicable for a closed curve; the open's or the end points' status
  // (printed); eIllegalEntityType for a kind that is not a line, arc or polyline (printed).
  Acad::ErrorStatus fill(const ads_name entity);
  // Merges the other record's curve into this one, at this curve's start or end, the other curve
  // reversed when asked: eOk when merged, else nothing changed (eNotApplicable when refused).
  // This record's end points are the caller's to update.
  Acad::ErrorStatus join(JoinCurve& other, bool atStart, bool reverse);
  // Erases the merged curve. The record lets the curve go in any case: a curve left in the
  // drawing must never be merged twice.
  Acad::ErrorStatus lose();
  // After this curve's joins: back to read.
  void settle();

  bool holds() const { return curve != nullptr; }
  bool isClosed() const { return curve != nullptr && curve->isClosed(); }

  AcDbCurve* curve = nullptr;
  bool hasArcs = false;  // an arc, or a light-weight polyline with curved segments
  bool is3d = false;     // a 3D polyline, or a line whose ends differ in z
  AcGePoint3d start;
  AcGePoint3d end;

 private:
  Acad::ErrorStatus join2D(JoinCurve& other, bool atStart, bool reverse);
  Acad::ErrorStatus join3D(JoinCurve& other, bool atStart, bool reverse);
  // Open for write from the first join of this curve's turn until settle().
  Acad::ErrorStatus makeWritable();
  // After a conversion: the old object goes, the record holds its successor.
  void replaceCurve(AcDbCurve* successor);
  void release();

  AcDbObjectId m_lastVertex;  // a 2D polyline's last vertex while it takes vertices at its end
};
