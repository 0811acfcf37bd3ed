// AcDbPolyline: the light-weight polyline, its vertices kept in the entity itself (2D points in
// its entity coordinates at its elevation, each with the bulge and widths of the segment that
// starts there).
//
// Segment i runs from vertex i to vertex i + 1, and the last one back to vertex 0 when the
// polyline is closed. A bulge is the tangent of a quarter of the segment's included angle,
// positive counter-clockwise about the normal.
#pragma once

#include <vector>

#include "dbcurve.h"
#include "duvrak/EntityExtents.h"
#include "gearc2d.h"
#include "gelnsg2d.h"

class AcDbPolyline : public AcDbCurve, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyline);
  DUVRAK_DB_COPYABLE(AcDbPolyline)

  enum SegType {
    kLine = 0,
    kArc = 1,
    kCoincident = 2,  // a segment whose ends are the same point
    kPoint = 3,       // the polyline is one vertex, or this is the end of an open one
    kEmpty = 4,       // no vertices
  };

  AcDbPolyline();
  // Room for this many vertices; the polyline starts empty.
  explicit AcDbPolyline(unsigned int reservedVertices);

  unsigned int numVerts() const;
  // Inserts before vertex `index` (numVerts() appends). A negative width takes the constant width
  // (0 when there is none). eInvalidIndex beyond numVerts().
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  // eInvalidIndex outside the vertices.
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
  // World coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  // eInvalidInput for a negative width.
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);

  // eInvalidInput while the widths differ; the width otherwise.
  Acad::ErrorStatus getConstantWidth(double& width) const;
  // Every segment takes this width at both ends.
  Acad::ErrorStatus setConstantWidth(double width);

  bool isClosed() const override;
  Acad::ErrorStatus setClosed(bool closed);
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  bool hasPlinegen() const;
  Acad::ErrorStatus setPlinegen(bool plinegen);
  // No segment has a bulge.
  bool isOnlyLines() const;

  SegType segType(unsigned int index) const;
  // The segment starting at vertex `index` in entity coordinates: eInvalidIndex outside the
  // segments, eNotApplicable when the segment is not of that kind.
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& segment) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;

  // Parameter: the vertex index, fractions along the segments.
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  // The area the (closed) outline encloses, arcs included.
  Acad::ErrorStatus getArea(double& area) const override;
  // The length of the whole polyline, arcs included.
  double length() const;

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  // Shape-keeping transformations only (eNotApplicable otherwise); widths scale.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 private:
  struct Vertex {
    AcGePoint2d point;
    double bulge = 0.0;
  };
  struct Widths {
    double start = 0.0;
    double end = 0.0;
  };

  unsigned int numSegments() const;
  const Vertex& segmentEnd(unsigned int index) const;
  double segmentLength(unsigned int index) const;
  AcGePoint2d pointOnSegment(unsigned int index, double fraction) const;
  bool isConstantWidth(double startWidth, double endWidth) const;
  // Gives each vertex its own widths (the constant width) when they have none yet.
  void keepOwnWidths();

  // Contiguous: a drawing holds many small polylines, so a vertex costs its own size and no more.
  std::vector<Vertex> mVertices;
  // One for each vertex, or none while every width is the constant width (nearly always).
  std::vector<Widths> mWidths;
  bool mClosed = false;
  bool mPlinegen = false;
  double mElevation = 0.0;
  double mThickness = 0.0;
  double mConstantWidth = 0.0;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
};
