// The planar graph of a set of plan segments: the segments cut wherever they meet (with the point
// tolerance), overlapping and repeated pieces kept once, and the pieces that lead nowhere (ends
// that meet nothing, and what hangs from them) left out. Its faces are traced with each edge
// running both ways: at every vertex the leaving edges are ordered counter-clockwise by direction,
// then by curvature (a curve turning left lies counter-clockwise of one leaving the same way), and
// a face turns to the next edge clockwise of the one it came in by. So every face has its inside
// on the left: bounded faces run counter-clockwise (positive area), and the outline of each
// connected piece, its one outer face, clockwise (negative area).
#pragma once

#include <vector>

#include "cadhost/boundary/PlanSegment.h"

namespace duvrak::host::boundary {

class PlanarGraph {
 public:
  struct Face {
    std::vector<int> halfEdges;  // in the order of travel
    double area = 0.0;           // signed: positive counter-clockwise
    PlanBox box{};
    int component = 0;  // the connected piece it belongs to
  };

  PlanarGraph(const std::vector<PlanSegment>& segments, double tolerance);

  // Half-edge h runs along edge h / 2, forwards when h is even.
  const PlanSegment& halfEdgeShape(int halfEdge) const { return mHalfEdgeShapes[halfEdge]; }
  const std::vector<Face>& faces() const { return mFaces; }
  int componentCount() const { return mComponentCount; }
  // The component's outer face (the one of negative area).
  int outerFaceOf(int component) const { return mOuterFaces[component]; }

 private:
  struct Edge {
    int from, to;
    PlanSegment shape;
  };

  void cutSegments(const std::vector<PlanSegment>& segments, double tolerance);
  void dropRepeatedEdges(double tolerance);
  void dropDanglingEdges();
  void traceFaces();
  void findComponents();

  std::vector<AcGePoint2d> mPositions;
  std::vector<Edge> mEdges;
  std::vector<PlanSegment> mHalfEdgeShapes;
  std::vector<int> mHalfEdgeFrom;
  std::vector<Face> mFaces;
  std::vector<int> mOuterFaces;
  int mComponentCount = 0;
};

}  // namespace duvrak::host::boundary
